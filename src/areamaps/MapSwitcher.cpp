#include "MapSwitcher.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace {

const QString IdleDungeons = QStringLiteral("Dungeons");
const QString IdleTowns = QStringLiteral("Towns");

// A switcher box. Its list opens at least as wide as its widest name, and
// with the entry of the map on show highlighted rather than the first one.
class SwitcherBox : public QComboBox {
public:
    SwitcherBox(int shownRow, QWidget* parent)
        : QComboBox(parent)
        , m_shownRow(shownRow)
    {}

    void showPopup() override
    {
        QComboBox::showPopup();
        QAbstractItemView* list = view();
        QWidget* popup = list->window();
        // What the popup holds beside the names: frames, margins, a scroll bar.
        const int around = popup->width() - list->viewport()->width();
        const int wanted = list->sizeHintForColumn(modelColumn()) + around;
        if (popup->width() < wanted) {
            QRect place = popup->geometry();
            place.setWidth(wanted);
            // Widened to the right; moved back left where the screen ends.
            if (const QScreen* screen = popup->screen()) {
                const QRect room = screen->availableGeometry();
                if (place.right() > room.right()) place.moveRight(room.right());
                if (place.left() < room.left()) place.moveLeft(room.left());
            }
            popup->setGeometry(place);
        }
        const QModelIndex shown = model()->index(m_shownRow, modelColumn(), rootModelIndex());
        if (shown.isValid()) {
            list->setCurrentIndex(shown);
            list->scrollTo(shown);
        } else {
            list->selectionModel()->clear();
        }
    }

private:
    int m_shownRow; // -1: the map on show is of the other box
};

int rowOf(std::span<const Area> areas, Area area)
{
    const auto found = std::find(areas.begin(), areas.end(), area);
    return found == areas.end() ? -1 : int(found - areas.begin());
}

void setIdleText(QComboBox* box, const QString& text)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

MapSwitcher::MapSwitcher(Area shownArea, QWidget* parent)
    : QFrame(parent)
    , m_shownArea(shownArea)
{
    setObjectName(QStringLiteral("switchframe1"));
    setFixedSize(257, 21);
}

void MapSwitcher::ensureBuilt()
{
    if (m_dungeonBox) return;
    const auto makeBox = [this](const char* name, Box which, int left, const QStringList& items) {
        auto* box = new SwitcherBox(rowOf(areasOf(which), m_shownArea), this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(left, 0, 129, 21);
        box->setEditable(true);
        // Typed text is looked up as it stands; it never becomes an item and
        // is never completed to one behind the user's back.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        box->addItems(items);
        return box;
    };
    m_dungeonBox =
        makeBox("ComboBox1", Box::Dungeons, 0,
                {QStringLiteral("Dungeon 1"), QStringLiteral("Dungeon 2"), QStringLiteral("Dungeon 3"),
                 QStringLiteral("Dungeon 4"), QStringLiteral("E-Mok Island")});
    m_townBox = makeBox("ComboBox2", Box::Towns, 128,
                        {QStringLiteral("Narootuh"), QStringLiteral("Jook-Suh Cargo Station"),
                         QStringLiteral("Geum Oh-Mine"), QStringLiteral("Pub of the Giant Bird"),
                         QStringLiteral("Temporary Fort"), QStringLiteral("City of Priest")});
    resetTexts();

    watchUserChanges(m_dungeonBox, Box::Dungeons);
    watchUserChanges(m_townBox, Box::Towns);
}

QComboBox* MapSwitcher::dungeonBox()
{
    ensureBuilt();
    return m_dungeonBox;
}

QComboBox* MapSwitcher::townBox()
{
    ensureBuilt();
    return m_townBox;
}

QString MapSwitcher::dungeonBoxText()
{
    return dungeonBox()->currentText();
}

QString MapSwitcher::townBoxText()
{
    return townBox()->currentText();
}

void MapSwitcher::watchUserChanges(QComboBox* box, Box which)
{
    // A choice from the list: the box has already made the item current.
    connect(box, &QComboBox::activated, this, [this, which] { reportChange(which); });
    // Typing: the item whose text the box now shows exactly becomes the
    // current one; any other text leaves no item chosen.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box, which](const QString& text) {
        const int position = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position != box->currentIndex()) {
            QLineEdit* edit = box->lineEdit();
            const int cursor = edit->cursorPosition();
            const QSignalBlocker block(box);
            box->setCurrentIndex(position);
            box->setEditText(text);
            edit->setCursorPosition(cursor);
        }
        reportChange(which);
    });
}

void MapSwitcher::reportChange(Box which)
{
    const int position = (which == Box::Dungeons ? m_dungeonBox : m_townBox)->currentIndex();
    const std::span<const Area> areas = areasOf(which);
    std::optional<Area> chosen;
    if (position >= 0 && position < int(areas.size())) chosen = areas[std::size_t(position)];
    emit boxChanged(which, chosen);
    if (which == Box::Dungeons && m_resetsDungeonBox) resetDungeonBoxText();
}

void MapSwitcher::resetTexts()
{
    setIdleText(dungeonBox(), IdleDungeons);
    setIdleText(townBox(), IdleTowns);
}

void MapSwitcher::resetDungeonBoxText()
{
    setIdleText(dungeonBox(), IdleDungeons);
}
