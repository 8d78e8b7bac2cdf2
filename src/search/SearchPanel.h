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
extern int searchCategory;

// The search panel: pick a category (monsters or NPCs), list a group or search
// the names, and click a result to see where it spawns. The main window and the
// floating search window each hold one; they share only searchCategory.
class SearchPanel : public QFrame {
    Q_OBJECT
public:
    enum class Host { MainWindow, FloatingWindow };
    explicit SearchPanel(Host host, QWidget* parent = nullptr);

    QGroupBox* categoryBox = nullptr; // "Monster", "NPC"
    QGroupBox* groupsBox = nullptr;   // the groups of the chosen category
    QLineEdit* searchField = nullptr;
    QPushButton* searchButton = nullptr;
    QLabel* resultCountLabel = nullptr;
    QListWidget* resultList = nullptr;

    // Selected item of a radio group, -1 when none.
    int categoryIndex() const;
    int groupIndex() const;
    void setCategoryIndex(int index);
    void setGroupIndex(int index);
    // The captions of the group items now offered.
    QStringList groupItems() const;

    // Back to the first state (no category, empty lists), as New does.
    void resetToStart();

signals:
    // A radio group item was clicked; the host window routes these to the
    // panel's handlers.
    void categoryClicked();
    void groupClicked();

public slots:
    void chooseCategory();
    void listGroup();
    void enableSearchButton();
    void searchOnEnter(int key);
    void searchNames();
    void showResult();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearGroups();
    void showLabel(const QString& text);

    Host m_host;
    QButtonGroup* m_categories = nullptr;
    QButtonGroup* m_groups = nullptr;
    QList<QRadioButton*> m_groupButtons;
};
