/*
 * Runs a window that leads from a list to a monster's drops in three steps. A menu entry calls
 * showList, which fills ListBox1 and sets MonsterGroupMode; picking a row there calls
 * ListBox1Click, which lists the matching monsters; picking a monster calls monsterlistClick,
 * which lists its drops and paints its spawns. Going back to an earlier step hides the controls of
 * the later ones. Each step calls fitToControls once its controls are shown or hidden, so the
 * window follows what is visible.
 */
#include "TDropGenerator.h"

#include "DropLookup.h"
#include "ItemCatalogue.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameTables.h"
#include "search/SpawnDisplay.h"
#include "shell/Forms.h"
#include "shell/Prompts.h"
#include "shell/TForm1.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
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
constexpr QRect ListBox1Box(0, 0, 337, 313);
// Ends at 24 + 289 = 313, level with ListBox1; with the taller height below it ends at 24 + 505 =
// 529, level with ListBox2 at 336 + 193.
constexpr QRect MonsterlistBox(344, 24, 361, 289);
constexpr int MonsterlistDropsHeight = 505; // reaches the bottom beside the drop list
constexpr QRect ListBox2Box(0, 336, 337, 193);
constexpr QRect Label1Box(344, 0, 62, 20);
constexpr QPoint Label2Place(416, 0);
constexpr int LabelHeight = 20;
constexpr QRect Shape1Box(0, 320, 337, 1);
constexpr QRect Shape2Box(0, 328, 337, 1);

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
        // The width stays as the base class works it out; only the height is replaced, so it no
        // longer depends on the font.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height;
};

QListWidget* makeList(QWidget* parent, const char* name, const QString& accessibleName, QRect box,
                      const QFont& font, int rowHeight)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setGeometry(box);
    list->setFont(font);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new FixedRowHeight(rowHeight, list));
    list->setTextElideMode(Qt::ElideNone);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A child hidden explicitly stays hidden when its window is shown, so the list waits for the
    // step that needs it.
    list->hide();
    return list;
}

// The longest row of a list shows in full. Where the stand-in font runs wider
// than the Windows font, the list takes the largest smaller size that fits.
void fitRowsToWidth(QListWidget* list, const QStringList& texts)
{
    const QStyle* style = list->style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // The space left for text: the width less both frame edges, a scroll bar, counted even when
    // none shows, and both margins. With a frame of 1, a bar of 16 and a margin of 3, a width of
    // 337 leaves 337 - 2 - 16 - 6 = 313.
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
    // Goes down one pixel at a time and stops at 9 even if the widest row is still too wide, so a
    // list that starts at 11 drops by two sizes at most.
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

TDropGenerator::TDropGenerator()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("DropGenerator"));
    setWindowTitle(QStringLiteral("Drop generator"));
    setFont(msSansSerif(13));
    buildMenu();
    buildControls();
    // Designed at 705 x 529 with every control shown; it starts with none.
    setClientSize(705, 529);
    fitToControls();
}

void TDropGenerator::buildMenu()
{
    QMenuBar* bar = menuBar();
    DropInformation1 = bar->addMenu(QStringLiteral("&Drop information"));
    DropInformation1->setObjectName(QStringLiteral("DropInformation1"));
    DropInformation1->menuAction()->setObjectName(QStringLiteral("DropInformation1"));

    Waffen1 = addSubmenu(DropInformation1, "Waffen1", QStringLiteral("&Weapons"));
    Archer1 = addItem(Waffen1, "Archer1", QStringLiteral("&Archer"));
    Knight1 = addItem(Waffen1, "Knight1", QStringLiteral("&Knight"));
    Mage1 = addItem(Waffen1, "Mage1", QStringLiteral("&Mage"));
    Rstungen1 = addSubmenu(DropInformation1, "Rstungen1", QStringLiteral("A&rmors"));
    Archer2 = addItem(Rstungen1, "Archer2", QStringLiteral("&Archer"));
    Knight2 = addItem(Rstungen1, "Knight2", QStringLiteral("&Knight"));
    Mage2 = addItem(Rstungen1, "Mage2", QStringLiteral("&Mage"));
    Talismans1 = addItem(DropInformation1, "Talismans1", QStringLiteral("&Talisman"));
    Sonstiges1 = addItem(DropInformation1, "Sonstiges1", QStringLiteral("&Other"));
    N1 = DropInformation1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Monster1 = addItem(DropInformation1, "Monster1", QStringLiteral("&Monster"));
    N2 = DropInformation1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    Beenden1 = addItem(DropInformation1, "Beenden1", QStringLiteral("&Close"));

    connect(Archer1, &QAction::triggered, this, &TDropGenerator::Archer1Click);
    connect(Knight1, &QAction::triggered, this, &TDropGenerator::Knight1Click);
    connect(Mage1, &QAction::triggered, this, &TDropGenerator::Mage1Click);
    connect(Archer2, &QAction::triggered, this, &TDropGenerator::Archer2Click);
    connect(Knight2, &QAction::triggered, this, &TDropGenerator::Knight2Click);
    connect(Mage2, &QAction::triggered, this, &TDropGenerator::Mage2Click);
    connect(Talismans1, &QAction::triggered, this, &TDropGenerator::Talismans1Click);
    connect(Sonstiges1, &QAction::triggered, this, &TDropGenerator::Sonstiges1Click);
    connect(Monster1, &QAction::triggered, this, &TDropGenerator::Monster1Click);
    connect(Beenden1, &QAction::triggered, this, &TDropGenerator::Beenden1Click);
}

void TDropGenerator::buildControls()
{
    QWidget* area = client();
    ListBox1 = makeList(area, "ListBox1", QStringLiteral("Items"), ListBox1Box, courierNew(11), 14);
    monsterlist =
        makeList(area, "monsterlist", QStringLiteral("Monsters"), MonsterlistBox, courierNew(11), 14);
    // ListBox1 shows group names as well as items, so the font is measured against all of them
    // together and stays the same whichever list is chosen.
    QStringList listRows = monsterGroupNames();
    for (ItemList list : AllItemLists)
        listRows << itemCatalogue(list);
    fitRowsToWidth(ListBox1, listRows);
    monsterlist->setFont(ListBox1->font());
    ListBox2 = makeList(area, "ListBox2", QStringLiteral("Drops"), ListBox2Box, msSansSerif(11, true), 13);
    // Drops are read, not picked.
    ListBox2->setSelectionMode(QAbstractItemView::NoSelection);
    ListBox2->setFocusPolicy(Qt::NoFocus);

    Label1 = new QLabel(QStringLiteral("Monster:"), area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(msSansSerif(16));
    Label1->setGeometry(Label1Box);
    Label1->resize(std::max(Label1Box.width(), Label1->sizeHint().width()), Label1Box.height());
    Label1->hide();
    Label2 = new QLabel(area);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(msSansSerif(16));
    // Places Label2 to the right of Label1, so Label1 must have its final width by now.
    setCount(QString());
    Label2->hide();

    Shape1 = makeRule(area, "Shape1", Shape1Box);
    Shape2 = makeRule(area, "Shape2", Shape2Box);

    // A click picks a row; so does Enter on the row under the cursor.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(monsterlist, &QListWidget::itemClicked, this, [this] { monsterlistClick(); });
    ListBox1->installEventFilter(this);
    monsterlist->installEventFilter(this);
}

// Enter or Return on a list with a current row is used up here; returning true keeps the list from
// handling the key as well. Everything else, Enter without a current row included, goes on to the
// base class.
bool TDropGenerator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ListBox1 && ListBox1->currentItem()) {
                ListBox1Click();
                return true;
            }
            if (watched == monsterlist && monsterlist->currentItem()) {
                monsterlistClick();
                return true;
            }
        }
    }
    return ZorWindow::eventFilter(watched, event);
}

// Has to run before fitToControls for the window to take in the new width. A heading 62 wide ends
// at 344 + 62 - 1 = 405, and 405 + 7 = 412 leaves the count at 416; a heading 80 wide ends at 423
// and pushes the count to 430. An empty text still gets 4 pixels.
void TDropGenerator::setCount(const QString& text)
{
    Label2->setText(text);
    // The count keeps clear of the heading, which may run wider than designed
    // in a stand-in font.
    Label2->setGeometry(std::max(Label2Place.x(), Label1->geometry().right() + 7), Label2Place.y(),
                        std::max(4, Label2->sizeHint().width()), LabelHeight);
}

void TDropGenerator::fitToControls()
{
    // The minimum includes the menu bar, but this call sizes the client alone: with a bar 22 high,
    // 260 becomes 238.
    fitClientToChildren(QSize(MinimumWindow.width(), MinimumWindow.height() - menuBarHeight()));
    // The window grows to the right and down; on a small screen it moves back
    // so that the lists it grew for stay in view.
    const QScreen* screen = this->screen();
    // A window not yet shown has no settled frame or place on the screen to correct.
    if (!isVisible() || !screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // The thickness of the window frame on each side. It is added to the client rectangle because
    // the outer edge decides whether the window is fully in view.
    const QMargins border(geometry().left() - frame.left(), geometry().top() - frame.top(),
                          frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    const QRect outer = QRect(geometry().topLeft(), size()).marginsAdded(border); // the size just set
    QPoint shift;
    // QRect edges are inclusive. On a screen area from 0 to 1919, a window reaching from 1500 to
    // 2219 gets a shift of 1919 - 2219 = -300.
    if (outer.right() > area.right()) shift.rx() = area.right() - outer.right();
    if (outer.bottom() > area.bottom()) shift.ry() = area.bottom() - outer.bottom();
    // Checked after the right and bottom, so left and top win when the window is larger than the
    // screen: one from 100 to 2099 is first given -180, which would put its left edge at -80, and
    // then -100, which puts it at 0.
    if (outer.left() + shift.x() < area.left()) shift.rx() = area.left() - outer.left();
    if (outer.top() + shift.y() < area.top()) shift.ry() = area.top() - outer.top();
    // pos() and move() both count the frame, so the shift found for the outer rectangle applies
    // unchanged.
    if (!shift.isNull()) move(pos() + shift);
}

// --- the lists -----------------------------------------------------------------

void TDropGenerator::showList(const QStringList& rows, bool groupMode)
{
    ListBox1->clear();
    ListBox1->show();
    monsterlist->clear();
    monsterlist->hide();
    Label1->hide();
    Label2->hide();
    setCount(QString());
    Shape1->hide();
    Shape2->hide();
    ListBox2->clear();
    ListBox2->hide();
    // ListBox1Click reads the rows by this flag, so the mode and the rows have to change together.
    MonsterGroupMode = groupMode;
    ListBox1->setAccessibleName(groupMode ? QStringLiteral("Monster groups") : QStringLiteral("Items"));
    ListBox1->addItems(rows);
    fitToControls();
}

void TDropGenerator::Archer1Click()
{
    showList(itemCatalogue(ItemList::ArcherWeapons), false);
}

void TDropGenerator::Knight1Click()
{
    showList(itemCatalogue(ItemList::KnightWeapons), false);
}

void TDropGenerator::Mage1Click()
{
    showList(itemCatalogue(ItemList::MageWeapons), false);
}

void TDropGenerator::Archer2Click()
{
    showList(itemCatalogue(ItemList::ArcherArmors), false);
}

void TDropGenerator::Knight2Click()
{
    showList(itemCatalogue(ItemList::KnightArmors), false);
}

void TDropGenerator::Mage2Click()
{
    showList(itemCatalogue(ItemList::MageArmors), false);
}

void TDropGenerator::Talismans1Click()
{
    showList(itemCatalogue(ItemList::Talismans), false);
}

void TDropGenerator::Sonstiges1Click()
{
    showList(itemCatalogue(ItemList::Other), false);
}

void TDropGenerator::Monster1Click()
{
    // The rows must keep the order groupMembers counts by, since a click passes on the row's
    // number and not its name.
    showList(monsterGroupNames(), true);
}

// --- the monsters of a row -----------------------------------------------------

void TDropGenerator::ListBox1Click()
{
    const QListWidgetItem* row = ListBox1->currentItem();
    if (!row) return;
    // The old drop list stays filled behind the scenes until a monster is picked.
    Shape1->hide();
    Shape2->hide();
    ListBox2->hide();
    Label1->show();
    Label2->show();
    monsterlist->clear();
    // Takes back the height of 505 that monsterlistClick may have left, so the window can shrink
    // again.
    monsterlist->resize(MonsterlistBox.size());
    monsterlist->show();

    const QList<int> found =
        MonsterGroupMode ? groupMembers(ListBox1->currentRow()) : monstersDropping(MonsterTable, row->text());
    // Monster numbers start at 1 and the table at 0: monster 1 is MonsterTable[0].
    for (int n : found)
        monsterlist->addItem(MonsterTable[n - 1].Name);
    setCount(QString::number(monsterlist->count()));
    fitToControls();
}

// --- the drops and spawns of a monster -----------------------------------------

void TDropGenerator::monsterlistClick()
{
    const QListWidgetItem* row = monsterlist->currentItem();
    if (!row) return;
    const QString name = row->text();

    monsterlist->resize(MonsterlistBox.width(), MonsterlistDropsHeight);
    ListBox2->clear();
    ListBox2->show();
    Shape1->show();
    Shape2->show();
    fitToControls();

    // Called once ahead of the loop, not inside it, so that monsters sharing a name can each add
    // their spawns without clearing the others'.
    clearSpawnDisplay();
    if (name == QLatin1String("Default")) {
        // The data file lacked this monster: say so and make the player list again.
        prompts().showMessage(this, applicationTitle(), MonsterFileChanged);
        // Deletes the item that row points to, so row must not be used after this.
        monsterlist->clear();
        setCount(QString());
        return;
    }
    // The list holds names, not numbers, so every monster of this name up to DropDisplayLast is
    // taken: if 12 and 40 share it, the drops of 12 come first, then those of 40. Numbers from 161
    // on, which the item search can list, are not looked up here.
    for (int n : monstersNamed(MonsterTable, name)) {
        ListBox2->addItems(splitDropList(MonsterTable[n - 1].Drop));
        PaintSpawnRow(n);
    }
}

// --- closing -------------------------------------------------------------------

void TDropGenerator::Beenden1Click()
{
    Close();
}

// Brings the controls back to their starting state for the next opening. MonsterGroupMode keeps
// its value, as showList sets it before there are rows to pick again.
void TDropGenerator::FormClose()
{
    if (Form1) Form1->DropListe1->setChecked(false);
    ListBox1->clear();
    ListBox1->hide();
    monsterlist->clear();
    monsterlist->hide();
    ListBox2->hide();
    ListBox2->clear();
    Shape1->hide();
    Shape2->hide();
    Label1->hide();
    // The empty count is hidden too, so the window reopens at its smallest.
    setCount(QString());
    Label2->hide();
    monsterlist->resize(MonsterlistBox.size());
    fitToControls();
}
