#pragma once

#include <QFrame>

#include <array>

class QToolButton;

// The quick bar above the world map: four toggle buttons, each switching
// independently between up and down. A click does not move a button: it asks
// for the button's command, and the command sets the button's state, as it
// sets the check mark of the button's menu item.
class QuickBar : public QFrame {
    Q_OBJECT
public:
    enum class Button {
        Towns,     // show or hide all town pins
        Dungeons,  // show or hide all dungeon pins
        Grid,      // grid
        MapMaxMin, // map maximise / restore
    };

    explicit QuickBar(QWidget* parent = nullptr);

    void setDown(Button button, bool down);
    bool isDown(Button button) const;

signals:
    void clicked(QuickBar::Button button);
    // The pointer moved over the bar itself (not over a button).
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QToolButton* button(Button which) const { return m_buttons[std::size_t(which)]; }

    std::array<QToolButton*, 4> m_buttons{};
};
