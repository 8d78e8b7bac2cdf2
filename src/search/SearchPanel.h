#pragma once

#include "SearchCategory.h"

#include <QFrame>

class GameData;
class KeyboardList;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search panel: pick a category (monsters or NPCs), list a group or search
// the names, and click a result to see where it spawns. The main window and the
// floating search window each hold one. They share the category: a category
// picked in one panel is shown at once in the other, which lists its groups
// anew; texts and results are each panel's own.
//
// The keyboard reaches everything: Tab goes from the category to the search
// field, the groups and the results; arrow keys on a radio group choose; Down
// in the search field, or after a group is clicked, enters the results.
class SearchPanel : public QFrame {
    Q_OBJECT
public:
    enum class Host { MainWindow, FloatingWindow };
    SearchPanel(Host host, SearchCategory& category, const GameData& data, QWidget* parent = nullptr);

    // Selected item of a radio group, -1 when none.
    int categoryIndex() const;
    int groupIndex() const;
    void setCategoryIndex(int index);
    void setGroupIndex(int index);
    // The captions of the group items now offered.
    QStringList groupItems() const;

    // Back to the first state (no category, empty lists), as New does.
    void resetToStart();
    // Empties the result list and the count above it (a result that named
    // no entry of the data file: the player lists again).
    void clearResults();
    // Lists the names of that kind that hold `name`, as a search for it does,
    // and makes its row current without showing it again (it was shown
    // elsewhere). The category follows the kind.
    void selectResult(SearchCategory::Kind kind, const QString& name);

signals:
    // A radio group item was clicked; the host window routes these to the
    // panel's handlers.
    void categoryClicked();
    void groupClicked();
    // A result was clicked (or reached with the keyboard): show where the
    // monster or NPC of that name is.
    void resultChosen(SearchCategory::Kind kind, const QString& name);

public slots:
    void chooseCategory();
    void listGroup();
    void enableSearchButton();
    void searchOnEnter(int key);
    // Shows the shared category when it was picked elsewhere.
    void followCategory(SearchCategory::Kind kind);
    void searchNames();
    void showResult();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearGroups();
    void showLabel(const QString& text);
    // The search text without the blanks at either end.
    QString searchText() const;
    // An arrow key on a radio button of `group` chooses the neighbour it
    // points to. True when the key was an arrow key.
    bool chooseWithArrow(QButtonGroup* group, QAbstractButton* from, int key);

    Host m_host;
    SearchCategory& m_category;
    const GameData& m_data;
    QGroupBox* m_categoryBox = nullptr; // "Monster", "NPC"
    QGroupBox* m_groupsBox = nullptr;   // the groups of the chosen category
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_resultCountLabel = nullptr;
    KeyboardList* m_resultList = nullptr;
    QButtonGroup* m_categories = nullptr;
    QButtonGroup* m_groups = nullptr;
    QList<QRadioButton*> m_groupButtons;
};
