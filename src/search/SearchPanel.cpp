#include "search/SearchPanel.h"

#include "Groups.h"
#include "NameContains.h"
#include "SpawnDisplay.h"
#include "common/LayoutFont.h"
#include "gamedata/GameTables.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int searchCategory = 0;

namespace {

void uncheckAll(QButtonGroup* group)
{
    // An exclusive group keeps one button checked; lift that for a moment.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace

SearchPanel::SearchPanel(Host host, QWidget* parent)
    : QFrame(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FilterFrame1"));
    setFixedSize(433, 390);

    categoryBox = new QGroupBox(this);
    categoryBox->setObjectName(QStringLiteral("RadioGroup1"));
    categoryBox->setGeometry(0, 0, 137, 57);
    auto* layout1 = new QVBoxLayout(categoryBox);
    layout1->setContentsMargins(8, 4, 4, 4);
    layout1->setSpacing(0);
    m_categories = new QButtonGroup(this);
    const QStringList categories = {QStringLiteral("Monster"), QStringLiteral("NPC")};
    for (int i = 0; i < categories.size(); ++i) {
        auto* button = new QRadioButton(categories[i], categoryBox);
        button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        layout1->addWidget(button);
        m_categories->addButton(button, i);
    }
    connect(m_categories, &QButtonGroup::idClicked, this, [this](int) { emit categoryClicked(); });

    groupsBox = new QGroupBox(this);
    groupsBox->setObjectName(QStringLiteral("RadioGroup2"));
    groupsBox->setGeometry(0, 61, 137, 329);
    auto* layout2 = new QVBoxLayout(groupsBox);
    layout2->setContentsMargins(3, 4, 2, 4);
    layout2->setSpacing(0);
    layout2->addStretch(1);
    m_groups = new QButtonGroup(this);
    connect(m_groups, &QButtonGroup::idClicked, this, [this](int) { emit groupClicked(); });

    searchField = new QLineEdit(this);
    searchField->setObjectName(QStringLiteral("suchfeld"));
    searchField->setGeometry(144, 8, 137, 26);
    QFont big = searchField->font();
    big.setPointSize(12);
    searchField->setFont(big);
    searchField->setEnabled(false);
    searchField->setAccessibleName(QStringLiteral("Search text"));
    searchField->installEventFilter(this);
    connect(searchField, &QLineEdit::textChanged, this, &SearchPanel::enableSearchButton);

    searchButton =
        new QPushButton(host == Host::MainWindow ? QStringLiteral("Search") : QStringLiteral("Suchen"), this);
    searchButton->setObjectName(QStringLiteral("suchbutton"));
    searchButton->setGeometry(288, 8, 73, 25);
    searchButton->setFocusPolicy(Qt::NoFocus);
    searchButton->setEnabled(false);
    connect(searchButton, &QPushButton::clicked, this, &SearchPanel::searchNames);

    resultCountLabel = new QLabel(this);
    resultCountLabel->setObjectName(QStringLiteral("Label1"));
    resultCountLabel->move(146, 41);
    resultCountLabel->setFont(big);
    resultCountLabel->hide();

    resultList = new QListWidget(this);
    resultList->setObjectName(QStringLiteral("ListBox1"));
    resultList->setGeometry(136, 66, 297, 324);
    resultList->setFocusPolicy(Qt::ClickFocus);
    resultList->setUniformItemSizes(true);
    resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    resultList->setAccessibleName(QStringLiteral("Results"));
    resultList->installEventFilter(this);
    connect(resultList, &QListWidget::itemClicked, this, [this] { showResult(); });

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
    resultCountLabel->setText(text);
    resultCountLabel->adjustSize();
    resultCountLabel->show();
}

void SearchPanel::resetToStart()
{
    resultCountLabel->hide();
    searchField->clear();
    searchField->setEnabled(false);
    searchButton->setEnabled(false);
    setCategoryIndex(-1);
    clearGroups();
    groupsBox->setTitle(QString());
    resultList->clear();
}

void SearchPanel::chooseCategory()
{
    // The layout's narrow face, so the longest group names fit the box. The
    // box stays empty until a category is chosen: its face is looked up then,
    // not while the window is built for its first frame.
    if (!groupsBox->testAttribute(Qt::WA_SetFont)) groupsBox->setFont(layoutFont(11));
    resultCountLabel->hide();
    clearGroups();
    resultList->clear();
    groupsBox->setTitle(QString());
    QStringList captions;
    if (categoryIndex() == 0) {
        searchCategory = 0;
        searchField->setEnabled(true);
        groupsBox->setTitle(QStringLiteral("Monster group"));
        for (const TableRun& run : monsterGroups)
            captions << QLatin1String(run.caption);
    } else if (categoryIndex() == 1) {
        searchCategory = 1;
        searchField->setEnabled(true);
        groupsBox->setTitle(QStringLiteral("NPC ambience"));
        for (const TableRun& run : npcGroups)
            captions << QLatin1String(run.caption);
    }
    auto* layout = static_cast<QVBoxLayout*>(groupsBox->layout());
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], groupsBox);
        button->setObjectName(QStringLiteral("RadioGroup2Item%1").arg(i));
        layout->insertWidget(layout->count() - 1, button);
        m_groups->addButton(button, i);
        m_groupButtons << button;
    }
}

void SearchPanel::listGroup()
{
    resultCountLabel->setText(QString());
    resultCountLabel->show();
    resultList->clear();
    const int index = groupIndex();
    if (searchCategory == 0 && index >= 0 && index < int(monsterGroups.size())) {
        const TableRun& run = monsterGroups[std::size_t(index)];
        for (int n = run.first; n <= run.last(); ++n)
            resultList->addItem(monsterTable[n - 1].name);
        showLabel(QStringLiteral("Contains %1 Monster").arg(resultList->count()));
    } else if (searchCategory == 1 && index >= 0 && index < int(npcGroups.size())) {
        const TableRun& run = npcGroups[std::size_t(index)];
        for (int n = run.first; n <= run.last(); ++n)
            resultList->addItem(npcTable[n - 1].name);
        showLabel(QStringLiteral("Contains %1 NPCs").arg(resultList->count()));
    }
}

void SearchPanel::enableSearchButton()
{
    searchButton->setEnabled(!searchField->text().isEmpty());
}

void SearchPanel::searchOnEnter(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !searchField->text().isEmpty()) searchNames();
}

void SearchPanel::searchNames()
{
    resultList->clear();
    const QString text = searchField->text();
    if (text.isEmpty()) return;
    int hits = 0;
    QStringList names;
    if (searchCategory == 0)
        for (const MonsterEntry& entry : monsterTable)
            names << entry.name;
    else
        for (const NpcEntry& entry : npcTable)
            names << entry.name;
    for (const QString& name : names) {
        if (name.isEmpty() || !nameContains(name, text)) continue;
        ++hits;
        resultList->addItem(name);
    }
    showLabel(hits > 0 ? QStringLiteral("Search successful - Results: %1").arg(hits)
                       : QStringLiteral("Search failed"));
}

void SearchPanel::showResult()
{
    if (!resultList->currentItem()) return;
    if (searchCategory == 0)
        showMonsterSpawns(this);
    else
        showNpcSpawn(this);
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == searchField) {
            searchOnEnter(key->key());
        } else if (watched == resultList) {
            // Moving through the results with the keyboard shows each one, as a
            // click does: look once the list has moved its current row.
            const int before = resultList->currentRow();
            QMetaObject::invokeMethod(
                this,
                [this, before] {
                    if (resultList->currentRow() != before && resultList->currentItem()) showResult();
                },
                Qt::QueuedConnection);
        }
    }
    return QFrame::eventFilter(watched, event);
}
