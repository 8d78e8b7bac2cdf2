/*
 * Lists the marks of the MarkBook and lets the player find, delete, export and import them. The
 * book holds the data; the list is a copy that refill() rebuilds whole, with each row carrying its
 * mark's id as the way back to the book. The widgets are built late, so code that may run before
 * then tests isBuilt() or m_contents, while contents() forces the build. Changes to the book come
 * back through its signals and refresh the list and the check box.
 */
#include "MarksWindow.h"

#include "AreaWindows.h"
#include "MapWindows.h"
#include "common/Prompts.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MarkFile.h"
#include "worldmap/Markers.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { NoteColumn, PlaceColumn, CellColumn };

const QString FileFilter = QStringLiteral("ZOR-World marks (*.json);;All files (*)");

// The mark's colour as a small swatch beside its note.
QIcon swatch(const QColor& colour)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(colour);
    painter.drawRect(QRect(0, 0, 11, 11));
    return QIcon(picture);
}

// For messages alone; files are read and written with the path as the dialog gave it.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// "1 mark" or "3 marks".
QString marksCount(int count)
{
    return count == 1 ? QStringLiteral("1 mark") : QStringLiteral("%1 marks").arg(count);
}

} // namespace

struct MarksWindow::Contents {
    QTreeWidget* list = nullptr;
    QLabel* emptyHint = nullptr;
    QCheckBox* showMarks = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* deleteButton = nullptr;
};

MarksWindow::MarksWindow(MarkBook& book, WorldMapView& worldMap, AreaWindows& areas, Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
    , m_book(book)
    , m_worldMap(worldMap)
    , m_areas(areas)
{
    setObjectName(QStringLiteral("marks"));
    setWindowTitle(QStringLiteral("Marks"));
    setClientSize(580, 300);
    setSizeable(true, QSize(340, 180));
    m_lastFolder = QDir::homePath();
    deferContents();
    connect(&m_book, &MarkBook::changed, this, [this] {
        // The selection is carried over by id, since rows may have moved. During deleteSelected()
        // this stays quiet, as that method refills the list itself.
        if (isBuilt() && !m_deleting) refill(selectedIds());
    });
    connect(&m_book, &MarkBook::shownChanged, this, [this](bool shown) {
        // This does not go round in circles with the toggled connection: setChecked() with the
        // state the box already has emits nothing.
        if (isBuilt()) contents().showMarks->setChecked(shown);
    });
}

// Defined here, where Contents is a complete type, as deleting it requires.
MarksWindow::~MarksWindow() = default;

MarksWindow::Contents& MarksWindow::contents()
{
    ensureBuilt();
    return *m_contents;
}

void MarksWindow::buildContents()
{
    // m_contents is set before anything else, since refill() at the end comes back through
    // contents(). For the same reason ensureBuilt() must not start a second build from inside this
    // one.
    m_contents = std::make_unique<Contents>();
    Contents& c = *m_contents;

    c.list = new QTreeWidget(client());
    c.list->setObjectName(QStringLiteral("markList"));
    c.list->setColumnCount(3);
    c.list->setHeaderLabels({QStringLiteral("Note"), QStringLiteral("Map"), QStringLiteral("Cell")});
    c.list->setRootIsDecorated(false);
    c.list->setUniformRowHeights(true);
    c.list->setAlternatingRowColors(true);
    c.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.list->setAllColumnsShowFocus(true);
    c.list->header()->setStretchLastSection(false);
    c.list->header()->setSectionResizeMode(NoteColumn, QHeaderView::Stretch);
    c.list->header()->setSectionResizeMode(PlaceColumn, QHeaderView::Interactive);
    c.list->header()->setSectionResizeMode(CellColumn, QHeaderView::ResizeToContents);
    c.list->setColumnWidth(PlaceColumn, 250);

    // Said inside the empty list, where the marks will be.
    c.emptyHint = new QLabel(QStringLiteral("No marks yet.\nRight-click a map and choose \"Mark here…\"."),
                             c.list->viewport());
    c.emptyHint->setObjectName(QStringLiteral("emptyHint"));
    c.emptyHint->setAlignment(Qt::AlignCenter);
    c.emptyHint->setWordWrap(true);
    c.emptyHint->setEnabled(false);
    // The label lies over the list's viewport and would otherwise take the mouse from it.
    c.emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* hintLayout = new QVBoxLayout(c.list->viewport());
    hintLayout->addWidget(c.emptyHint);

    c.showMarks = new QCheckBox(QStringLiteral("&Show marks"), client());
    c.showMarks->setObjectName(QStringLiteral("showMarksBox"));
    // Set before toggled is connected below, so building the window does not write back to the
    // book.
    c.showMarks->setChecked(m_book.isShown());
    c.importButton = new QPushButton(QStringLiteral("&Import…"), client());
    c.importButton->setObjectName(QStringLiteral("importButton"));
    c.exportButton = new QPushButton(QStringLiteral("&Export…"), client());
    c.exportButton->setObjectName(QStringLiteral("exportButton"));
    c.deleteButton = new QPushButton(QStringLiteral("&Delete"), client());
    c.deleteButton->setObjectName(QStringLiteral("deleteButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c.showMarks);
    buttons->addStretch(1);
    buttons->addWidget(c.importButton);
    buttons->addWidget(c.exportButton);
    buttons->addWidget(c.deleteButton);
    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(c.list, 1);
    layout->addLayout(buttons);

    // The Delete key deletes what is selected in the list.
    auto* deleteKey = new QAction(c.list);
    deleteKey->setShortcut(QKeySequence::Delete);
    // Works while the list itself has the focus, so Delete pressed elsewhere in the window removes
    // no marks.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    c.list->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &MarksWindow::deleteSelected);

    // Double-click and Enter show the mark.
    connect(c.list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showMark(item->data(NoteColumn, Qt::UserRole).toInt()); });
    connect(c.list, &QTreeWidget::itemSelectionChanged, this, &MarksWindow::updateButtons);
    connect(c.showMarks, &QCheckBox::toggled, &m_book, &MarkBook::setShown);
    connect(c.importButton, &QPushButton::clicked, this, &MarksWindow::importMarks);
    connect(c.exportButton, &QPushButton::clicked, this, &MarksWindow::exportMarks);
    connect(c.deleteButton, &QPushButton::clicked, this, &MarksWindow::deleteSelected);

    refill();
}

// An area mark takes its name from the area's window, whose virtual levelName() adds the floor or
// cave in a multi-level window. Without such a window the text is empty.
QString MarksWindow::placeName(const MarkPlace& place) const
{
    if (!place.area) return QStringLiteral("World map");
    if (const AreaMapWindow* window = m_areas.window(*place.area)) return window->levelName(place.level);
    return {};
}

QString MarksWindow::cellName(const MarkPlace& place)
{
    if (!place.area) return zor::gridCellText(place.point.x(), place.point.y());
    // An area map lies in one cell of the world map, where its pin stands.
    const int pin = markerIndex(*place.area);
    if (pin < 0) return {};
    // The offset moves the pin's position to its centre: (100, 200) becomes (116, 216). The mark's
    // own point plays no part, so all marks of one area show the same cell.
    const QPoint centre = markerPlaces[std::size_t(pin)].position + QPoint(16, 16);
    return zor::gridCellText(centre.x(), centre.y());
}

// Rebuilds the rows in the book's order. Ids in `select` that the book does not hold are passed
// over. A currentRow of 0 or more picks the current row by position; a negative one leaves it to
// the selection.
void MarksWindow::refill(const QList<int>& select, int currentRow)
{
    Contents& c = contents();
    QTreeWidget* list = c.list;
    // Keeps itemSelectionChanged from running updateButtons() at each step; it is called once at
    // the end instead.
    const QSignalBlocker quiet(list);
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_book.marks().size());
    for (const Mark& mark : m_book.marks()) {
        auto* item = new QTreeWidgetItem;
        item->setData(NoteColumn, Qt::UserRole, mark.id);
        item->setIcon(NoteColumn, swatch(mark.colour));
        if (mark.note.isEmpty()) {
            item->setText(NoteColumn, QStringLiteral("(no note)"));
            item->setForeground(NoteColumn, list->palette().brush(QPalette::Disabled, QPalette::Text));
        } else {
            item->setText(NoteColumn, mark.note);
            item->setToolTip(NoteColumn, mark.note);
        }
        item->setText(PlaceColumn, placeName(mark.place));
        item->setToolTip(PlaceColumn, item->text(PlaceColumn));
        item->setText(CellColumn, cellName(mark.place));
        items.append(item);
    }
    list->addTopLevelItems(items);
    // The view keeps the selection, so the items must be in the list before they can be selected.
    for (QTreeWidgetItem* item : items) {
        if (!select.contains(item->data(NoteColumn, Qt::UserRole).toInt())) continue;
        item->setSelected(true);
        // The first selected row becomes current. NoUpdate keeps this from altering the selection
        // being built up.
        if (!list->currentItem()) list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    if (currentRow >= 0 && !items.isEmpty()) {
        // After a delete the row that took the deleted one's place is next.
        QTreeWidgetItem* next = items.at(std::min<qsizetype>(currentRow, items.size() - 1));
        list->setCurrentItem(next);
    }
    if (QTreeWidgetItem* current = list->currentItem()) list->scrollToItem(current);
    c.emptyHint->setVisible(items.isEmpty());
    updateButtons();
}

void MarksWindow::updateButtons()
{
    Contents& c = contents();
    c.deleteButton->setEnabled(!c.list->selectedItems().isEmpty());
    // Export writes the whole book, so it depends on the book and not on the selection.
    c.exportButton->setEnabled(!m_book.marks().isEmpty());
}

QList<int> MarksWindow::selectedIds() const
{
    QList<int> ids;
    // Asks m_contents directly, so that a mere question does not build the window. Nothing built
    // means nothing selected.
    if (!m_contents) return ids;
    QTreeWidget* list = m_contents->list;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->isSelected()) ids << item->data(NoteColumn, Qt::UserRole).toInt();
    }
    return ids;
}

void MarksWindow::showMark(int id)
{
    const std::optional<Mark> mark = m_book.mark(id);
    if (!mark) return;
    const MarkPlace& place = mark->place;
    // The mark's spot is ringed: a box around the foot of its flag.
    const QRect spot(place.point - QPoint(8, 8), QSize(17, 17));
    if (!place.area) {
        m_worldMap.showArea(spot);
        // The map's window comes up beside this one, which keeps the focus.
        QWidget* mapWindow = m_worldMap.window();
        // Clears the minimised bit alone, so a maximised window comes back maximised. A hidden map
        // window is not shown by this.
        if (mapWindow->isMinimized())
            mapWindow->setWindowState(mapWindow->windowState() & ~Qt::WindowMinimized);
        if (mapWindow->isVisible()) mapWindow->raise();
        return;
    }
    AreaMapWindow* window = m_areas.window(*place.area);
    if (!window) return;
    window->showClearOf(this, Focus::Keep);
    if (auto* levels = qobject_cast<MultiLevelMapWindow*>(window)) levels->selectFloor(place.level);
    window->pulseDots(place.level, {spot});
}

void MarksWindow::deleteSelected()
{
    const QList<int> ids = selectedIds();
    if (ids.isEmpty()) return;
    // One mark goes at once, as its flag's own "Delete mark" does; several
    // are asked about, since a slip of the selection could cost many notes.
    if (ids.size() > 1 &&
        !prompts().askYesNo(this, QStringLiteral("Delete marks"),
                            QStringLiteral("Delete the %1 selected marks?").arg(ids.size())))
        return;
    QTreeWidget* list = contents().list;
    const int row = list->indexOfTopLevelItem(list->currentItem());
    // The topmost selected row is where the list closes up: with rows 1 and 3 deleted, row 1 then
    // holds the former row 2. The current row is the fallback.
    int firstRow = row;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->isSelected()) {
            firstRow = r;
            break;
        }
    // Without the flag each removal the book reports would rebuild the list, 50 times for 50
    // marks.
    m_deleting = true;
    for (int id : ids)
        m_book.remove(id);
    m_deleting = false;
    refill({}, firstRow);
}

QString MarksWindow::askedFolder() const
{
    // A folder that is gone by now gives way to the home folder; m_lastFolder itself keeps its
    // value.
    return QFileInfo(m_lastFolder).isDir() ? m_lastFolder : QDir::homePath();
}

void MarksWindow::exportMarks()
{
    Prompts::FileDialog dialog;
    dialog.caption = QStringLiteral("Export marks");
    dialog.folder = askedFolder();
    dialog.fileName = QStringLiteral("zor-world-marks.json");
    dialog.filter = FileFilter;
    dialog.defaultSuffix = QStringLiteral("json");
    const QString path = prompts().saveFile(this, dialog);
    if (path.isEmpty()) return;
    m_lastFolder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(path) &&
        !prompts().askYesNo(this, QStringLiteral("Export marks"),
                            QStringLiteral("\"%1\" already exists. Replace it?").arg(shown(path))))
        return;
    const QString error = writeMarksFile(path, m_book.marks());
    // An empty text means the file was written; otherwise it is the reason shown to the player.
    if (!error.isEmpty())
        prompts().showError(
            this, applicationTitle(),
            QStringLiteral("The marks cannot be exported to \"%1\" (%2).").arg(shown(path), error));
}

void MarksWindow::importMarks()
{
    Prompts::FileDialog dialog;
    dialog.caption = QStringLiteral("Import marks");
    dialog.folder = askedFolder();
    dialog.filter = FileFilter;
    const QString path = prompts().openFile(this, dialog);
    if (path.isEmpty()) return;
    m_lastFolder = QFileInfo(path).absolutePath();
    const MarksRead read = readMarksFile(path);
    // Used before the book is touched, so a refused file changes nothing. Path and reason go in
    // with one arg() call, so a path that contains "%2" is not filled with the reason.
    auto refuse = [this, &path](const QString& why) {
        prompts().showError(this, applicationTitle(),
                            QStringLiteral("\"%1\" %2. No marks were added.").arg(shown(path), why));
    };
    switch (read.status) {
    case MarksRead::Status::Missing:
        return refuse(QStringLiteral("does not exist"));
    case MarksRead::Status::Unreadable:
        return refuse(QStringLiteral("cannot be opened (%1)").arg(read.detail));
    case MarksRead::Status::Damaged:
        return refuse(QStringLiteral("is not a ZOR-World marks file (%1)").arg(read.detail));
    case MarksRead::Status::Newer:
        return refuse(
            QStringLiteral("was written by a newer version of ZOR-World and cannot be read by this one"));
    case MarksRead::Status::Read:
        break;
    }
    // A file with no marks at all is not refused: with nothing skipped it goes on to its own
    // message below.
    if (read.marks.isEmpty() && read.skipped > 0)
        return refuse(read.skipped == 1
                          ? QStringLiteral("holds one mark, which cannot be read")
                          : QStringLiteral("holds %1 marks, none of which can be read").arg(read.skipped));

    const QList<Mark> added = marksToAdd(m_book.marks(), read.marks);
    // The count before adding tells the new marks apart: with 10 held and 3 added, indexes 10 to
    // 12 are new. This relies on addAll() putting them at the end. Their ids are read back from
    // the book, where refill() gets its ids too.
    const int before = int(m_book.marks().size());
    m_book.addAll(added);
    // The new marks are selected, so the player sees what came in.
    QList<int> newIds;
    for (qsizetype i = before; i < m_book.marks().size(); ++i)
        newIds << m_book.marks().at(i).id;
    // Selects the new marks in place of the old selection. A window not yet built gets its rows in
    // buildContents().
    if (isBuilt()) refill(newIds);

    QString text;
    if (read.marks.isEmpty())
        text = QStringLiteral("\"%1\" holds no marks. No marks were added.").arg(shown(path));
    else if (added.isEmpty())
        text = QStringLiteral("Every mark in \"%1\" is already in your marks. No marks were added.")
                   .arg(shown(path));
    else
        text = QStringLiteral("%1 added from \"%2\".").arg(marksCount(int(added.size())), shown(path));
    // Five readable marks with three added leave two already held. With two more unreadable, the
    // text says "3 marks added", "2 were already there" and "2 marks could not be read". If none
    // was added, the first sentence has already said why.
    const int alreadyHeld = int(read.marks.size() - added.size());
    if (!added.isEmpty() && alreadyHeld > 0)
        text += alreadyHeld == 1 ? QStringLiteral(" 1 was already there.")
                                 : QStringLiteral(" %1 were already there.").arg(alreadyHeld);
    if (read.skipped > 0)
        text += QStringLiteral(" %1 could not be read and %2 left out.")
                    .arg(marksCount(read.skipped),
                         read.skipped == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    prompts().showMessage(this, QStringLiteral("Import marks"), text);
}
