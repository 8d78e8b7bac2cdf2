#pragma once

#include <QFrame>

// The search panel: pick a category (monsters or NPCs), list a group or search
// the names, and click a result to see where it spawns. The main window and the
// floating search window each hold one; they share only SearchCategory.
class TFilterFrame : public QFrame {
    Q_OBJECT
public:
    enum class Host { MainWindow, FloatingWindow };
    explicit TFilterFrame(Host host, QWidget* parent = nullptr);

    // Back to the first state (no category, empty lists), as New does.
    void resetToStart();

public slots:
    void RadioGroup1Click();

private:
    Host m_host;
};
