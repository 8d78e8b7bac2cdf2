/*
 * Builds the search form and fills its result list from the monster and NPC tables. A category
 * click sets SearchCategory and builds the group buttons; a group click or a text search then
 * lists names, and choosing one hands over to the spawn display. Category clicks only leave here
 * as a signal, so the owner has to route them to RadioGroup1Click(). SearchCategory is one
 * variable for all frames, not a member, and decides which table is read.
 */
#include "TFilterFrame.h"

#include "Groups.h"
#include "NameContains.h"
#include "SpawnDisplay.h"
#include "gamedata/GameTables.h"
#include "shell/LayoutFont.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// 0 reads the monster table, other values the NPC table. RadioGroup1Click() sets it;
// resetToStart() unchecks the category but leaves this value.
int SearchCategory = 0;

namespace {

void uncheckAll(QButtonGroup* group)
{
    // An exclusive group keeps one button checked; lift that for a moment.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    // Without this, several buttons of the group could be checked at once from here on.
    group->setExclusive(true);
}

} // namespace

TFilterFrame::TFilterFrame(Host host, QWidget* parent)
    : QFrame(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FilterFrame1"));
    setFixedSize(433, 390);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(0, 0, 137, 57);
    auto* layout1 = new QVBoxLayout(RadioGroup1);
    layout1->setContentsMargins(8, 4, 4, 4);
    layout1->setSpacing(0);
    m_categories = new QButtonGroup(this);
    const QStringList categories = {QStringLiteral("Monster"), QStringLiteral("NPC")};
    for (int i = 0; i < categories.size(); ++i) {
        auto* button = new QRadioButton(categories[i], RadioGroup1);
        button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        layout1->addWidget(button);
        // The id equals the caption's position, which is what radioGroup1Index() returns: 0 for
        // Monster, 1 for NPC.
        m_categories->addButton(button, i);
    }
    connect(m_categories, &QButtonGroup::idClicked, this, [this](int) { emit radioGroup1Clicked(); });

    RadioGroup2 = new QGroupBox(this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setGeometry(0, 61, 137, 329);
    // The layout's narrow face, so the longest group names fit the box.
    RadioGroup2->setFont(layoutFont(11));
    auto* layout2 = new QVBoxLayout(RadioGroup2);
    layout2->setContentsMargins(3, 4, 2, 4);
    layout2->setSpacing(0);
    // The stretch stays the last item and pushes the group buttons, which are inserted before it,
    // to the top.
    layout2->addStretch(1);
    m_groups = new QButtonGroup(this);
    connect(m_groups, &QButtonGroup::idClicked, this, [this](int) { emit radioGroup2Clicked(); });

    suchfeld = new QLineEdit(this);
    suchfeld->setObjectName(QStringLiteral("suchfeld"));
    suchfeld->setGeometry(144, 8, 137, 26);
    QFont big = suchfeld->font();
    big.setPointSize(12);
    suchfeld->setFont(big);
    suchfeld->setEnabled(false);
    suchfeld->setAccessibleName(QStringLiteral("Search text"));
    // The filter sees Enter here, and the arrow keys in the list below, without subclassing either
    // widget.
    suchfeld->installEventFilter(this);
    connect(suchfeld, &QLineEdit::textChanged, this, &TFilterFrame::suchfeldChange);

    suchbutton =
        new QPushButton(host == Host::MainWindow ? QStringLiteral("Search") : QStringLiteral("Suchen"), this);
    suchbutton->setObjectName(QStringLiteral("suchbutton"));
    suchbutton->setGeometry(288, 8, 73, 25);
    // A click on the button leaves the keyboard focus where it was, so typing can go on.
    suchbutton->setFocusPolicy(Qt::NoFocus);
    suchbutton->setEnabled(false);
    connect(suchbutton, &QPushButton::clicked, this, &TFilterFrame::suchbuttonClick);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(146, 41);
    Label1->setFont(big);
    Label1->hide();

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(136, 66, 297, 324);
    ListBox1->setFocusPolicy(Qt::ClickFocus);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setAccessibleName(QStringLiteral("Results"));
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });

    // The floating window routes both radio groups itself; the main window
    // routes the category and lets the groups go straight to the panel.
    if (host == Host::MainWindow)
        connect(this, &TFilterFrame::radioGroup2Clicked, this, &TFilterFrame::RadioGroup2Click);
}

// Gives -1 when no button is checked; passing -1 to the setter unchecks all.
int TFilterFrame::radioGroup1Index() const
{
    return m_categories->checkedId();
}

int TFilterFrame::radioGroup2Index() const
{
    return m_groups->checkedId();
}

// Checking a button from code does not raise idClicked, so the caller must run RadioGroup1Click()
// itself to get the matching groups.
void TFilterFrame::setRadioGroup1Index(int index)
{
    if (QAbstractButton* button = m_categories->button(index))
        button->setChecked(true);
    else
        uncheckAll(m_categories);
}

void TFilterFrame::setRadioGroup2Index(int index)
{
    if (QAbstractButton* button = m_groups->button(index))
        button->setChecked(true);
    else
        uncheckAll(m_groups);
}

QStringList TFilterFrame::radioGroup2Items() const
{
    QStringList items;
    for (QRadioButton* button : m_groupButtons)
        items << button->text();
    return items;
}

// Deletes the buttons at once, so it must not run from a click of one of them. The list is emptied
// afterwards because its pointers no longer lead anywhere.
void TFilterFrame::clearRadioGroup2()
{
    for (QRadioButton* button : m_groupButtons) {
        m_groups->removeButton(button);
        delete button;
    }
    m_groupButtons.clear();
}

void TFilterFrame::showLabel(const QString& text)
{
    Label1->setText(text);
    // The label is in no layout, so it has to be resized to each new text or a longer one would be
    // cut off.
    Label1->adjustSize();
    Label1->show();
}

void TFilterFrame::resetToStart()
{
    Label1->hide();
    suchfeld->clear();
    suchfeld->setEnabled(false);
    suchbutton->setEnabled(false);
    setRadioGroup1Index(-1);
    clearRadioGroup2();
    RadioGroup2->setTitle(QString());
    ListBox1->clear();
}

// Starts from an empty group box and result list, but keeps the search text. If no category is
// checked, no groups are built and SearchCategory keeps its value.
void TFilterFrame::RadioGroup1Click()
{
    Label1->hide();
    clearRadioGroup2();
    ListBox1->clear();
    RadioGroup2->setTitle(QString());
    QStringList captions;
    if (radioGroup1Index() == 0) {
        SearchCategory = 0;
        suchfeld->setEnabled(true);
        RadioGroup2->setTitle(QStringLiteral("Monster group"));
        for (const TableRun& run : MonsterGroups)
            captions << QLatin1String(run.caption);
    } else if (radioGroup1Index() == 1) {
        SearchCategory = 1;
        suchfeld->setEnabled(true);
        RadioGroup2->setTitle(QStringLiteral("NPC ambience"));
        for (const TableRun& run : NpcGroups)
            captions << QLatin1String(run.caption);
    }
    auto* layout = static_cast<QVBoxLayout*>(RadioGroup2->layout());
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], RadioGroup2);
        button->setObjectName(QStringLiteral("RadioGroup2Item%1").arg(i));
        // Inserts just before the stretch: with only the stretch there, count() is 1 and the first
        // button goes to 0, the next to 1, so the captions keep their order.
        layout->insertWidget(layout->count() - 1, button);
        m_groups->addButton(button, i);
        m_groupButtons << button;
    }
}

// Empties label and list first, so an index of -1 or one beyond the category's groups leaves both
// blank.
void TFilterFrame::RadioGroup2Click()
{
    Label1->setText(QString());
    Label1->show();
    ListBox1->clear();
    const int index = radioGroup2Index();
    if (SearchCategory == 0 && index >= 0 && index < int(MonsterGroups.size())) {
        // Runs count entries from 1 and include the last: first 5 and last 8 read table positions
        // 4 to 7 and list four names.
        const TableRun& run = MonsterGroups[std::size_t(index)];
        for (int n = run.first; n <= run.last(); ++n)
            ListBox1->addItem(MonsterTable[n - 1].Name);
        showLabel(QStringLiteral("Contains %1 Monster").arg(ListBox1->count()));
    } else if (SearchCategory == 1 && index >= 0 && index < int(NpcGroups.size())) {
        const TableRun& run = NpcGroups[std::size_t(index)];
        for (int n = run.first; n <= run.last(); ++n)
            ListBox1->addItem(NpcTable[n - 1].name);
        showLabel(QStringLiteral("Contains %1 NPCs").arg(ListBox1->count()));
    }
}

void TFilterFrame::suchfeldChange()
{
    suchbutton->setEnabled(!suchfeld->text().isEmpty());
}

void TFilterFrame::suchfeldKeyDown(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !suchfeld->text().isEmpty()) suchbuttonClick();
}

// Searches the whole table of the category, whatever group is checked. The old results go even
// when the text is empty.
void TFilterFrame::suchbuttonClick()
{
    ListBox1->clear();
    const QString text = suchfeld->text();
    if (text.isEmpty()) return;
    int hits = 0;
    QStringList names;
    if (SearchCategory == 0)
        for (const MonsterEntry& entry : MonsterTable)
            names << entry.Name;
    else
        for (const NpcEntry& entry : NpcTable)
            names << entry.name;
    for (const QString& name : names) {
        // Nameless entries are passed over. Entries that share a name are each listed and counted,
        // so the number shown matches the rows.
        if (name.isEmpty() || !NameContains(name, text)) continue;
        ++hits;
        ListBox1->addItem(name);
    }
    showLabel(hits > 0 ? QStringLiteral("Search successful - Results: %1").arg(hits)
                       : QStringLiteral("Search failed"));
}

// Needs a current item, and reads the category at the time of the click, not the one the list was
// filled with.
void TFilterFrame::ListBox1Click()
{
    if (!ListBox1->currentItem()) return;
    if (SearchCategory == 0)
        showMonsterSpawns(this);
    else
        showNpcSpawn(this);
}

// Only watches the keys: the event goes on to the base class, so the field and the list still
// handle it themselves.
bool TFilterFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == suchfeld) {
            suchfeldKeyDown(key->key());
        } else if (watched == ListBox1) {
            // Moving through the results with the keyboard shows each one, as a
            // click does: look once the list has moved its current row.
            const int before = ListBox1->currentRow();
            // The filter runs before the list handles the key, so the check is queued until the
            // row has moved. Down from row 3 gives 4 and shows it; Up on row 0 stays at 0 and does
            // nothing. With this frame as context, the call is dropped if the frame is destroyed
            // first.
            QMetaObject::invokeMethod(
                this,
                [this, before] {
                    if (ListBox1->currentRow() != before && ListBox1->currentItem()) ListBox1Click();
                },
                Qt::QueuedConnection);
        }
    }
    return QFrame::eventFilter(watched, event);
}
