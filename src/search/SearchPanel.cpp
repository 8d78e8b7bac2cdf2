/*
 * Lists monsters or NPCs by group or by a search in their names, and reports the row that is
 * picked. A category click leaves the panel as a signal and comes back to chooseCategory(), which
 * rebuilds the group buttons and then sets the shared SearchCategory; its signal brings the other
 * panel into line through followCategory(). Listing and searching take the kind from that shared
 * category rather than from the radio buttons, and the names from the game data. The keyboard
 * takes the same paths: eventFilter() turns arrow keys into choices and Enter into a search.
 */
#include "search/SearchPanel.h"

#include "Groups.h"
#include "NameContains.h"
#include "common/KeyboardList.h"
#include "common/LayoutFont.h"
#include "gamedata/GameData.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// The buttons are unchecked without a click, so no idClicked follows and neither categoryClicked()
// nor groupClicked() is emitted.
void uncheckAll(QButtonGroup* group)
{
    // An exclusive group keeps one button checked; lift that for a moment.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace

SearchPanel::SearchPanel(Host host, SearchCategory& category, const GameData& data, QWidget* parent)
    : QFrame(parent)
    , m_host(host)
    , m_category(category)
    , m_data(data)
{
    setObjectName(QStringLiteral("FilterFrame1"));
    setFixedSize(433, 390);

    m_categoryBox = new QGroupBox(this);
    m_categoryBox->setObjectName(QStringLiteral("RadioGroup1"));
    m_categoryBox->setGeometry(0, 0, 137, 57);
    auto* layout1 = new QVBoxLayout(m_categoryBox);
    layout1->setContentsMargins(8, 4, 4, 4);
    layout1->setSpacing(0);
    m_categories = new QButtonGroup(this);
    const QStringList categories = {QStringLiteral("Monster"), QStringLiteral("NPC")};
    for (int i = 0; i < categories.size(); ++i) {
        auto* button = new QRadioButton(categories[i], m_categoryBox);
        button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        layout1->addWidget(button);
        // The ids follow the order of the captions: 0 is Monster and 1 is NPC, which
        // chooseCategory(), followCategory() and selectResult() rely on.
        m_categories->addButton(button, i);
    }
    // idClicked comes from clicks, not from setChecked(), so setCategoryIndex() can mark a button
    // without starting this.
    connect(m_categories, &QButtonGroup::idClicked, this, [this](int) { emit categoryClicked(); });
    for (QAbstractButton* button : m_categories->buttons())
        button->installEventFilter(this);

    m_groupsBox = new QGroupBox(this);
    m_groupsBox->setObjectName(QStringLiteral("RadioGroup2"));
    m_groupsBox->setGeometry(0, 61, 137, 329);
    auto* layout2 = new QVBoxLayout(m_groupsBox);
    layout2->setContentsMargins(3, 4, 2, 4);
    layout2->setSpacing(0);
    // This stretch stays the last item and keeps the groups at the top; chooseCategory() inserts
    // its buttons before it.
    layout2->addStretch(1);
    m_groups = new QButtonGroup(this);
    connect(m_groups, &QButtonGroup::idClicked, this, [this](int) {
        emit groupClicked();
        // A group is chosen to see its members: the keyboard goes on in
        // the results (arrow keys on the groups keep choosing groups).
        m_resultList->setFocus(Qt::OtherFocusReason);
    });

    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("suchfeld"));
    m_searchField->setGeometry(144, 8, 137, 26);
    QFont big = m_searchField->font();
    big.setPointSize(12);
    m_searchField->setFont(big);
    // Stays off until a category is chosen, as a search needs to know which names to go through.
    m_searchField->setEnabled(false);
    m_searchField->setAccessibleName(QStringLiteral("Search text"));
    m_searchField->installEventFilter(this);
    // textChanged also fires for setText() and clear(), so the button follows changes made by the
    // code as well as typing.
    connect(m_searchField, &QLineEdit::textChanged, this, &SearchPanel::enableSearchButton);

    m_searchButton =
        new QPushButton(host == Host::MainWindow ? QStringLiteral("Search") : QStringLiteral("Suchen"), this);
    m_searchButton->setObjectName(QStringLiteral("suchbutton"));
    m_searchButton->setGeometry(288, 8, 73, 25);
    // A click on the button leaves the keyboard focus where it was.
    m_searchButton->setFocusPolicy(Qt::NoFocus);
    m_searchButton->setEnabled(false);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchPanel::searchNames);

    m_resultCountLabel = new QLabel(this);
    m_resultCountLabel->setObjectName(QStringLiteral("Label1"));
    m_resultCountLabel->move(146, 41);
    m_resultCountLabel->setFont(big);
    m_resultCountLabel->hide();

    m_resultList = new KeyboardList(this);
    m_resultList->setObjectName(QStringLiteral("ListBox1"));
    m_resultList->setGeometry(136, 66, 297, 324);
    m_resultList->setFocusPolicy(Qt::StrongFocus);
    m_resultList->setUniformItemSizes(true);
    m_resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultList->setAccessibleName(QStringLiteral("Results"));
    connect(m_resultList, &KeyboardList::rowChosen, this, &SearchPanel::showResult);
    // The results come right after the search controls; the groups, built
    // with the category, go in between.
    setTabOrder(m_searchField, m_resultList);

    // This also arrives after the panel's own choice; followCategory() then finds the category
    // already shown and returns.
    connect(&m_category, &SearchCategory::chosen, this, &SearchPanel::followCategory);

    // The floating window routes both radio groups itself; the main window
    // routes the category and lets the groups go straight to the panel.
    if (host == Host::MainWindow) connect(this, &SearchPanel::groupClicked, this, &SearchPanel::listGroup);
}

int SearchPanel::categoryIndex() const
{
    return m_categories->checkedId();
}

int SearchPanel::groupIndex() const
{
    return m_groups->checkedId();
}

// Only marks the button: the groups stay as they are until chooseCategory() runs. An index without
// a button, such as -1, leaves none checked.
void SearchPanel::setCategoryIndex(int index)
{
    if (QAbstractButton* button = m_categories->button(index))
        button->setChecked(true);
    else
        uncheckAll(m_categories);
}

void SearchPanel::setGroupIndex(int index)
{
    if (QAbstractButton* button = m_groups->button(index))
        button->setChecked(true);
    else
        uncheckAll(m_groups);
}

QStringList SearchPanel::groupItems() const
{
    QStringList items;
    for (QRadioButton* button : m_groupButtons)
        items << button->text();
    return items;
}

// The buttons are deleted at once, not later, so this must not be called from a signal of one of
// them. Deleting a button also takes it out of the layout.
void SearchPanel::clearGroups()
{
    for (QRadioButton* button : m_groupButtons) {
        m_groups->removeButton(button);
        delete button;
    }
    m_groupButtons.clear();
}

void SearchPanel::showLabel(const QString& text)
{
    m_resultCountLabel->setText(text);
    // The label is in no layout, so its size would not follow the new text by itself.
    m_resultCountLabel->adjustSize();
    m_resultCountLabel->show();
}

// Resets this panel alone: the shared category keeps its value and nothing is announced, so the
// other panel stays as it is. Choosing the same category again still works, as set() emits even
// when the value does not change.
void SearchPanel::resetToStart()
{
    m_resultCountLabel->hide();
    m_searchField->clear();
    m_searchField->setEnabled(false);
    m_searchButton->setEnabled(false);
    setCategoryIndex(-1);
    clearGroups();
    m_groupsBox->setTitle(QString());
    m_resultList->clear();
}

// Reads the checked category button, so that has to be set first. With none checked, the groups
// and results are emptied and the shared category is left alone.
void SearchPanel::chooseCategory()
{
    // The layout's narrow face, so the longest group names fit the box. The
    // box stays empty until a category is chosen: its face is looked up then,
    // not while the window is built for its first frame.
    if (!m_groupsBox->testAttribute(Qt::WA_SetFont)) m_groupsBox->setFont(layoutFont(11));
    m_resultCountLabel->hide();
    clearGroups();
    m_resultList->clear();
    m_groupsBox->setTitle(QString());
    QStringList captions;
    std::optional<SearchCategory::Kind> chosen;
    if (categoryIndex() == 0) {
        chosen = SearchCategory::Kind::Monster;
        m_searchField->setEnabled(true);
        m_groupsBox->setTitle(QStringLiteral("Monster group"));
        for (const TableRun& run : monsterGroups)
            captions << QLatin1String(run.caption);
    } else if (categoryIndex() == 1) {
        chosen = SearchCategory::Kind::Npc;
        m_searchField->setEnabled(true);
        m_groupsBox->setTitle(QStringLiteral("NPC ambience"));
        for (const TableRun& run : npcGroups)
            captions << QLatin1String(run.caption);
    }
    auto* layout = static_cast<QVBoxLayout*>(m_groupsBox->layout());
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], m_groupsBox);
        button->setObjectName(QStringLiteral("RadioGroup2Item%1").arg(i));
        // The count includes the stretch at the end, so count() - 1 is the place just before it: 0
        // for the first button, 1 for the second.
        layout->insertWidget(layout->count() - 1, button);
        // The id is the index into monsterGroups or npcGroups, which listGroup() uses to find the
        // run.
        m_groups->addButton(button, i);
        // Shown now rather than when the layout gets to it, so the keyboard
        // can move onto the groups right away.
        button->show();
        button->installEventFilter(this);
        // Links each button behind the one before it, the first behind the search field; after the
        // loop the results are linked behind the last.
        setTabOrder(m_groupButtons.isEmpty() ? static_cast<QWidget*>(m_searchField) : m_groupButtons.last(),
                    button);
        m_groupButtons << button;
    }
    if (!m_groupButtons.isEmpty()) setTabOrder(m_groupButtons.last(), m_resultList);
    // The other panel follows once this one shows the new category.
    if (chosen) m_category.set(*chosen);
}

void SearchPanel::followCategory(SearchCategory::Kind kind)
{
    const int index = kind == SearchCategory::Kind::Monster ? 0 : 1;
    // Ends the round between the panels. When NPC is picked in one, the other gets here, checks
    // its button and calls chooseCategory(), which sets the category again; by then both show
    // index 1 and return here.
    if (categoryIndex() == index) return;
    setCategoryIndex(index);
    chooseCategory();
}

void SearchPanel::listGroup()
{
    // Clears the old count first, so that the label is blank if no group is checked.
    m_resultCountLabel->setText(QString());
    m_resultCountLabel->show();
    m_resultList->clear();
    const int index = groupIndex();
    const bool monsters = m_category.value() == SearchCategory::Kind::Monster;
    if (monsters && index >= 0 && index < int(monsterGroups.size())) {
        const TableRun& run = monsterGroups[std::size_t(index)];
        // Entry numbers start at 1, and the size check stops at the end of the loaded table. With
        // 158 monsters, the run 155 to 160 lists four names, and the label says 4 because it
        // counts the rows added.
        for (int n = run.first; n <= run.last() && n <= m_data.monsters().size(); ++n)
            m_resultList->addItem(m_data.monster(n).name);
        showLabel(QStringLiteral("Contains %1 Monster").arg(m_resultList->count()));
    } else if (!monsters && index >= 0 && index < int(npcGroups.size())) {
        const TableRun& run = npcGroups[std::size_t(index)];
        for (int n = run.first; n <= run.last() && n <= m_data.npcs().size(); ++n)
            m_resultList->addItem(m_data.npc(n).name);
        showLabel(QStringLiteral("Contains %1 NPCs").arg(m_resultList->count()));
    }
}

QString SearchPanel::searchText() const
{
    // Blanks typed or pasted around a name are no part of it.
    return m_searchField->text().trimmed();
}

void SearchPanel::enableSearchButton()
{
    // Blanks alone do not count as text, so they leave the button off.
    m_searchButton->setEnabled(!searchText().isEmpty());
}

// Gets each key pressed in the search field. Enter does not go through the button, so the test for
// empty text is made here too.
void SearchPanel::searchOnEnter(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !searchText().isEmpty()) searchNames();
}

// Searches all names of the shared category, whichever group is checked. Entries that share a name
// each get a row.
void SearchPanel::searchNames()
{
    m_resultList->clear();
    const QString text = searchText();
    if (text.isEmpty()) return;
    int hits = 0;
    QStringList names;
    if (m_category.value() == SearchCategory::Kind::Monster)
        for (const MonsterEntry& entry : m_data.monsters())
            names << entry.name;
    else
        for (const NpcEntry& entry : m_data.npcs())
            names << entry.name;
    for (const QString& name : names) {
        if (name.isEmpty() || !nameContains(name, text)) continue;
        ++hits;
        m_resultList->addItem(name);
    }
    showLabel(hits > 0 ? QStringLiteral("Search successful - Results: %1").arg(hits)
                       : QStringLiteral("Search failed"));
}

// A row holds just its text, so the name and the kind are all that goes out; no entry number is
// known here.
void SearchPanel::showResult()
{
    const QListWidgetItem* item = m_resultList->currentItem();
    if (!item) return;
    emit resultChosen(m_category.value(), item->text());
}

void SearchPanel::clearResults()
{
    m_resultList->clear();
    m_resultCountLabel->setText(QString());
}

void SearchPanel::selectResult(SearchCategory::Kind kind, const QString& name)
{
    const int index = kind == SearchCategory::Kind::Monster ? 0 : 1;
    // Both are compared because they can differ: after resetToStart() no button is checked while
    // the shared category still has its last value.
    if (categoryIndex() != index || m_category.value() != kind) {
        setCategoryIndex(index);
        chooseCategory();
    }
    m_searchField->setText(name);
    searchNames();
    // The search also finds names that merely contain this one: for "Wolf", "Dire Wolf" may come
    // first. The exact match picks the right row.
    const QList<QListWidgetItem*> rows = m_resultList->findItems(name, Qt::MatchExactly);
    if (!rows.isEmpty()) {
        // Keeps rowChosen from reaching showResult(), which would emit resultChosen() for an entry
        // already shown. The blocker ends with this block.
        const QSignalBlocker quiet(m_resultList);
        m_resultList->setCurrentItem(rows.first());
        m_resultList->scrollToItem(rows.first());
    }
}

bool SearchPanel::chooseWithArrow(QButtonGroup* group, QAbstractButton* from, int key)
{
    int step = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    if (step == 0) return false;
    // A radio button reached by Tab may not be chosen yet: at the ends of the
    // group the arrow chooses the one it is on.
    QAbstractButton* target = group->button(group->id(from) + step);
    if (!target && !from->isChecked()) target = from;
    // Nothing to move to, but the key still counts as handled, so Qt's own arrow handling for
    // radio buttons does not run.
    if (!target) return true;
    target->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    target->setChecked(true);
    // setChecked() emits no idClicked, so the signal is sent by hand. The step that moves the
    // focus to the results after a click is thereby skipped, and the arrows can go on choosing
    // groups.
    if (group == m_categories)
        emit categoryClicked();
    else
        emit groupClicked();
    return true;
}

// Watches the search field and the radio buttons of both groups. Returning true keeps the key from
// the widget.
bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (watched == m_searchField) {
        // Down goes on from the search to its results.
        if (key == Qt::Key_Down && m_resultList->count() > 0) {
            m_resultList->setFocus(Qt::TabFocusReason);
            m_resultList->enterFromOutside();
            return true;
        }
        // Enter starts the search but is not swallowed; the field still gets the key.
        searchOnEnter(key);
    } else if (keyEvent->modifiers() == Qt::NoModifier) {
        // Only keys without modifiers get here, so combinations such as Ctrl with an arrow are
        // left to Qt.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        QButtonGroup* group = button ? button->group() : nullptr;
        if (group && chooseWithArrow(group, button, key)) return true;
    }
    return QFrame::eventFilter(watched, event);
}
