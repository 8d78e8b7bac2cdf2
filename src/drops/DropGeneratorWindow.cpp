#include "drops/DropGeneratorWindow.h"

#include "DropLookup.h"
#include "ItemCatalogue.h"
#include "common/KeyboardList.h"
#include "common/Prompts.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameData.h"
#include "search/SpawnPresenter.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

const QString MonsterFileChanged = zor::changedFileMessage(QStringLiteral("data/monster.tbr"));

// The window never gets smaller than this (menu bar and client together), so
// the menu stays usable while no list is shown.
constexpr QSize MinimumWindow(260, 260);

// The geometry of the window layout, in client pixels.
constexpr QRect ItemListBox(0, 0, 337, 313);
constexpr QRect MonsterListBox(344, 24, 361, 289);
constexpr int MonsterListDropsHeight = 505; // reaches the bottom beside the drop list
constexpr QRect DropListBox(0, 336, 337, 193);
constexpr QRect MonsterLabelBox(344, 0, 62, 20);
constexpr QPoint MonsterCountPlace(416, 0);
constexpr int LabelHeight = 20;
constexpr QRect UpperRuleBox(0, 320, 337, 1);
constexpr QRect LowerRuleBox(0, 328, 337, 1);

// The fonts of the layout are Windows fonts; each names the free look-alikes
// that stand in for it elsewhere, so the lists keep their widths and rows.
QFont courierNew(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixels);
    return font;
}

QFont msSansSerif(int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// List rows of one fixed height, as the layout gives them.
class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height;
};

KeyboardList* makeList(QWidget* parent, const char* name, const QString& accessibleName, QRect box,
                       const QFont& font, int rowHeight)
{
    auto* list = new KeyboardList(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setGeometry(box);
    list->setFont(font);
    list->setItemDelegate(new FixedRowHeight(rowHeight, list));
    list->setTextElideMode(Qt::ElideNone);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    return list;
}

// The longest row of a list shows in full. Where the stand-in font runs wider
// than the Windows font, the list takes the largest smaller size that fits.
void fitRowsToWidth(QListWidget* list, const QStringList& texts)
{
    const QStyle* style = list->style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room = list->width() - 2 * list->frameWidth() -
                     style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 2 * textMargin;
    QFont font = list->font();
    const auto widest = [&texts](const QFont& f) {
        const QFontMetrics metrics(f);
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width;
    };
    while (font.pixelSize() > 9 && widest(font) > room)
        font.setPixelSize(font.pixelSize() - 1);
    list->setFont(font);
}

QFrame* makeRule(QWidget* parent, const char* name, QRect box)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(QLatin1String(name));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setLineWidth(1);
    rule->setGeometry(box);
    rule->hide();
    return rule;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* addSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

DropGeneratorWindow::DropGeneratorWindow(const GameData& data, SpawnPresenter& presenter, Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
    , m_data(data)
    , m_presenter(presenter)
{
    setObjectName(QStringLiteral("DropGenerator"));
    setWindowTitle(QStringLiteral("Drop generator"));
    setFont(msSansSerif(13));
    buildMenu();
    // Designed at 705 x 529 with every control shown; it starts with none, so
    // its size is the same before and after the controls are built.
    setClientSize(705, 529);
    fitToControls();
    // The lists and labels are built the first time they are needed.
    deferContents();
}

void DropGeneratorWindow::buildContents()
{
    buildControls();
}

DropGeneratorWindow::Contents& DropGeneratorWindow::contents()
{
    ensureBuilt();
    return *m_contents;
}

void DropGeneratorWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    m_dropMenu = bar->addMenu(QStringLiteral("&Drop information"));
    m_dropMenu->setObjectName(QStringLiteral("DropInformation1"));
    m_dropMenu->menuAction()->setObjectName(QStringLiteral("DropInformation1"));

    m_weaponsMenu = addSubmenu(m_dropMenu, "Waffen1", QStringLiteral("&Weapons"));
    m_archerWeaponsAction = addItem(m_weaponsMenu, "Archer1", QStringLiteral("&Archer"));
    m_knightWeaponsAction = addItem(m_weaponsMenu, "Knight1", QStringLiteral("&Knight"));
    m_mageWeaponsAction = addItem(m_weaponsMenu, "Mage1", QStringLiteral("&Mage"));
    m_armorsMenu = addSubmenu(m_dropMenu, "Rstungen1", QStringLiteral("A&rmors"));
    m_archerArmorsAction = addItem(m_armorsMenu, "Archer2", QStringLiteral("&Archer"));
    m_knightArmorsAction = addItem(m_armorsMenu, "Knight2", QStringLiteral("&Knight"));
    m_mageArmorsAction = addItem(m_armorsMenu, "Mage2", QStringLiteral("&Mage"));
    m_talismansAction = addItem(m_dropMenu, "Talismans1", QStringLiteral("&Talisman"));
    m_otherAction = addItem(m_dropMenu, "Sonstiges1", QStringLiteral("&Other"));
    m_itemSeparator = m_dropMenu->addSeparator();
    m_itemSeparator->setObjectName(QStringLiteral("N1"));
    m_monsterGroupsAction = addItem(m_dropMenu, "Monster1", QStringLiteral("&Monster"));
    m_closeSeparator = m_dropMenu->addSeparator();
    m_closeSeparator->setObjectName(QStringLiteral("N2"));
    m_closeAction = addItem(m_dropMenu, "Beenden1", QStringLiteral("&Close"));

    connect(m_archerWeaponsAction, &QAction::triggered, this, &DropGeneratorWindow::showArcherWeapons);
    connect(m_knightWeaponsAction, &QAction::triggered, this, &DropGeneratorWindow::showKnightWeapons);
    connect(m_mageWeaponsAction, &QAction::triggered, this, &DropGeneratorWindow::showMageWeapons);
    connect(m_archerArmorsAction, &QAction::triggered, this, &DropGeneratorWindow::showArcherArmors);
    connect(m_knightArmorsAction, &QAction::triggered, this, &DropGeneratorWindow::showKnightArmors);
    connect(m_mageArmorsAction, &QAction::triggered, this, &DropGeneratorWindow::showMageArmors);
    connect(m_talismansAction, &QAction::triggered, this, &DropGeneratorWindow::showTalismans);
    connect(m_otherAction, &QAction::triggered, this, &DropGeneratorWindow::showOther);
    connect(m_monsterGroupsAction, &QAction::triggered, this, &DropGeneratorWindow::showMonsterGroups);
    connect(m_closeAction, &QAction::triggered, this, &DropGeneratorWindow::closeGenerator);
}

void DropGeneratorWindow::buildControls()
{
    m_contents = std::make_unique<Contents>();
    Contents& c = *m_contents;
    QWidget* area = client();
    c.itemList = makeList(area, "ListBox1", QStringLiteral("Items"), ItemListBox, courierNew(11), 14);
    c.monsterList =
        makeList(area, "monsterlist", QStringLiteral("Monsters"), MonsterListBox, courierNew(11), 14);
    QStringList listRows = monsterGroupNames();
    for (ItemList list : AllItemLists)
        listRows << itemCatalogue(list);
    fitRowsToWidth(c.itemList, listRows);
    c.monsterList->setFont(c.itemList->font());
    c.dropList = makeList(area, "ListBox2", QStringLiteral("Drops"), DropListBox, msSansSerif(11, true), 13);
    // A drop leads to its droppers: double-click it, or Enter on it.
    c.dropList->setFocusPolicy(Qt::StrongFocus);
    c.dropList->setToolTip(QStringLiteral("Double-click an item to list the monsters that drop it"));

    c.monsterLabel = new QLabel(QStringLiteral("Monster:"), area);
    c.monsterLabel->setObjectName(QStringLiteral("Label1"));
    c.monsterLabel->setFont(msSansSerif(16));
    c.monsterLabel->setGeometry(MonsterLabelBox);
    c.monsterLabel->resize(std::max(MonsterLabelBox.width(), c.monsterLabel->sizeHint().width()),
                           MonsterLabelBox.height());
    c.monsterLabel->hide();
    c.monsterCountLabel = new QLabel(area);
    c.monsterCountLabel->setObjectName(QStringLiteral("Label2"));
    c.monsterCountLabel->setFont(msSansSerif(16));
    setCount(QString());
    c.monsterCountLabel->hide();

    c.upperRule = makeRule(area, "Shape1", UpperRuleBox);
    c.lowerRule = makeRule(area, "Shape2", LowerRuleBox);

    // A click picks a row; so do Enter and every key that moves the
    // current row, so the player can walk a list and watch what each row holds.
    connect(c.itemList, &KeyboardList::rowChosen, this, &DropGeneratorWindow::findMonsters);
    connect(c.monsterList, &KeyboardList::rowChosen, this, &DropGeneratorWindow::showMonster);
    // A double-click or Enter on a drop lists the monsters that drop it.
    connect(c.dropList, &QListWidget::itemDoubleClicked, this, [this] { showDroppers(); });
    connect(c.dropList, &KeyboardList::rowEntered, this, [this] { showDroppers(); });
}

void DropGeneratorWindow::setCount(const QString& text)
{
    Contents& c = contents();
    c.monsterCountLabel->setText(text);
    // The count keeps clear of the heading, which may run wider than designed
    // in a stand-in font.
    c.monsterCountLabel->setGeometry(std::max(MonsterCountPlace.x(), c.monsterLabel->geometry().right() + 7),
                                     MonsterCountPlace.y(),
                                     std::max(4, c.monsterCountLabel->sizeHint().width()), LabelHeight);
}

void DropGeneratorWindow::fitToControls()
{
    fitClientToChildren(QSize(MinimumWindow.width(), MinimumWindow.height() - menuBarHeight()));
    // The window grows to the right and down; on a small screen it moves back
    // so that the lists it grew for stay in view.
    const QScreen* screen = this->screen();
    if (!isVisible() || !screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QMargins border(geometry().left() - frame.left(), geometry().top() - frame.top(),
                          frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    const QRect outer = QRect(geometry().topLeft(), size()).marginsAdded(border); // the size just set
    QPoint shift;
    if (outer.right() > area.right()) shift.rx() = area.right() - outer.right();
    if (outer.bottom() > area.bottom()) shift.ry() = area.bottom() - outer.bottom();
    if (outer.left() + shift.x() < area.left()) shift.rx() = area.left() - outer.left();
    if (outer.top() + shift.y() < area.top()) shift.ry() = area.top() - outer.top();
    if (!shift.isNull()) move(pos() + shift);
}

// --- the lists -----------------------------------------------------------------

void DropGeneratorWindow::showList(const QStringList& rows, bool groupMode)
{
    Contents& c = contents();
    c.itemList->clear();
    c.itemList->show();
    c.monsterList->clear();
    c.monsterList->hide();
    c.monsterLabel->hide();
    c.monsterCountLabel->hide();
    setCount(QString());
    c.upperRule->hide();
    c.lowerRule->hide();
    c.dropList->clear();
    c.dropList->hide();
    m_monsterGroupMode = groupMode;
    c.itemList->setAccessibleName(groupMode ? QStringLiteral("Monster groups") : QStringLiteral("Items"));
    c.itemList->addItems(rows);
    fitToControls();
}

void DropGeneratorWindow::showArcherWeapons()
{
    showList(itemCatalogue(ItemList::ArcherWeapons), false);
}

void DropGeneratorWindow::showKnightWeapons()
{
    showList(itemCatalogue(ItemList::KnightWeapons), false);
}

void DropGeneratorWindow::showMageWeapons()
{
    showList(itemCatalogue(ItemList::MageWeapons), false);
}

void DropGeneratorWindow::showArcherArmors()
{
    showList(itemCatalogue(ItemList::ArcherArmors), false);
}

void DropGeneratorWindow::showKnightArmors()
{
    showList(itemCatalogue(ItemList::KnightArmors), false);
}

void DropGeneratorWindow::showMageArmors()
{
    showList(itemCatalogue(ItemList::MageArmors), false);
}

void DropGeneratorWindow::showTalismans()
{
    showList(itemCatalogue(ItemList::Talismans), false);
}

void DropGeneratorWindow::showOther()
{
    showList(itemCatalogue(ItemList::Other), false);
}

void DropGeneratorWindow::showMonsterGroups()
{
    showList(monsterGroupNames(), true);
}

bool DropGeneratorWindow::showItem(const QString& item, Focus focus)
{
    for (ItemList list : AllItemLists) {
        const QStringList& rows = itemCatalogue(list);
        const int row = rows.indexOf(item);
        if (row < 0 || (list == ItemList::KnightArmors && row == KnightArmorSeparatorRow)) continue;
        showList(rows, false);
        contents().itemList->setCurrentRow(row);
        findMonsters();
        showWindow(focus);
        return true;
    }
    return false;
}

// --- the monsters of a row -----------------------------------------------------

void DropGeneratorWindow::findMonsters()
{
    Contents& c = contents();
    const QListWidgetItem* row = c.itemList->currentItem();
    if (!row) return;
    // The old drop list stays filled behind the scenes until a monster is picked.
    c.upperRule->hide();
    c.lowerRule->hide();
    c.dropList->hide();
    c.monsterLabel->show();
    c.monsterCountLabel->show();
    c.monsterList->clear();
    c.monsterList->resize(MonsterListBox.size());
    c.monsterList->show();

    const QList<int> found = m_monsterGroupMode ? groupMembers(c.itemList->currentRow())
                                                : monstersDropping(m_data.monsters(), row->text());
    for (int n : found)
        c.monsterList->addItem(m_data.monster(n).name);
    setCount(QString::number(c.monsterList->count()));
    fitToControls();
}

// --- the drops and spawns of a monster -----------------------------------------

void DropGeneratorWindow::showMonster()
{
    Contents& c = contents();
    const QListWidgetItem* row = c.monsterList->currentItem();
    if (!row) return;
    const QString name = row->text();

    c.monsterList->resize(MonsterListBox.width(), MonsterListDropsHeight);
    c.dropList->clear();
    c.dropList->show();
    c.upperRule->show();
    c.lowerRule->show();
    fitToControls();

    m_presenter.clear();
    if (name == QLatin1String("Default")) {
        // The data file lacked this monster: say so and make the player list again.
        prompts().showMessage(this, applicationTitle(), MonsterFileChanged);
        c.monsterList->clear();
        setCount(QString());
        return;
    }
    for (int n : monstersNamed(m_data.monsters(), name)) {
        c.dropList->addItems(splitDropList(m_data.monster(n).drops));
        m_presenter.paintSpawnRow(n, this);
    }
}

void DropGeneratorWindow::showDroppers()
{
    const QListWidgetItem* row = contents().dropList->currentItem();
    if (!row) return;
    // The drop list keeps the blanks of the data file around each item.
    showItem(row->text().trimmed(), Focus::Keep);
}

// --- closing -------------------------------------------------------------------

void DropGeneratorWindow::closeGenerator()
{
    closeWindow();
}

void DropGeneratorWindow::handleClose()
{
    // Controls not built yet are built in the state set below.
    if (!isBuilt()) return;
    Contents& c = contents();
    c.itemList->clear();
    c.itemList->hide();
    c.monsterList->clear();
    c.monsterList->hide();
    c.dropList->hide();
    c.dropList->clear();
    c.upperRule->hide();
    c.lowerRule->hide();
    c.monsterLabel->hide();
    // The empty count is hidden too, so the window reopens at its smallest.
    setCount(QString());
    c.monsterCountLabel->hide();
    c.monsterList->resize(MonsterListBox.size());
    fitToControls();
}
