#pragma once

#include <QFrame>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The category the search panels work on: 0 = Monster, 1 = NPC. One value for
// the whole program, shared by the main window's panel and the floating one.
extern int SearchCategory;

// The search panel: pick a category (monsters or NPCs), list a group or search
// the names, and click a result to see where it spawns. The main window and the
// floating search window each hold one; they share only SearchCategory.
class TFilterFrame : public QFrame {
    Q_OBJECT
public:
    enum class Host { MainWindow, FloatingWindow };
    explicit TFilterFrame(Host host, QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr; // "Monster", "NPC"
    QGroupBox* RadioGroup2 = nullptr; // the groups of the chosen category
    QLineEdit* suchfeld = nullptr;
    QPushButton* suchbutton = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;

    // Selected item of a radio group, -1 when none.
    int radioGroup1Index() const;
    int radioGroup2Index() const;
    void setRadioGroup1Index(int index);
    void setRadioGroup2Index(int index);
    // The captions of the group items now offered.
    QStringList radioGroup2Items() const;

    // Back to the first state (no category, empty lists), as New does.
    void resetToStart();

signals:
    // A radio group item was clicked; the host window routes these to the
    // panel's handlers.
    void radioGroup1Clicked();
    void radioGroup2Clicked();

public slots:
    void RadioGroup1Click();
    void RadioGroup2Click();
    void suchfeldChange();
    void suchfeldKeyDown(int key);
    void suchbuttonClick();
    void ListBox1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearRadioGroup2();
    void showLabel(const QString& text);

    Host m_host;
    QButtonGroup* m_categories = nullptr;
    QButtonGroup* m_groups = nullptr;
    QList<QRadioButton*> m_groupButtons;
};
