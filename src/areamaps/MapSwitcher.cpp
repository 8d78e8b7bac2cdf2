#include "MapSwitcher.h"

#include "AreaWindows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace {

const QString IdleDungeons = QStringLiteral("Dungeons");
const QString IdleTowns = QStringLiteral("Towns");

// The windows each box leads to, in item order.
std::array<AreaMapWindow*, 5> dungeonBoxWindows()
{
    return {dungeon1Window, dungeon2Window, dungeon3Window, dungeon4Window, islandWindow};
}

std::array<AreaMapWindow*, 6> townBoxWindows()
{
    return {townWindows[0], townWindows[1], townWindows[2], townWindows[3], townWindows[4], townWindows[5]};
}

template <std::size_t N> void closeAll(const std::array<AreaMapWindow*, N>& windows)
{
    for (AreaMapWindow* window : windows)
        if (window) window->closeWindow();
}

// Shows the window at `position` of `windows`, then closes the others. A
// position that names no item (typed text) opens and closes nothing.
template <std::size_t N> void switchTo(const std::array<AreaMapWindow*, N>& windows, int position)
{
    if (position < 0 || position >= int(N)) return;
    AreaMapWindow* chosen = windows[std::size_t(position)];
    if (chosen) chosen->showWindow();
    for (AreaMapWindow* window : windows)
        if (window && window != chosen) window->closeWindow();
}

void setIdleText(QComboBox* box, const QString& text)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

MapSwitcher::MapSwitcher(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("switchframe1"));
    setFixedSize(257, 21);

    m_dungeonBoxRoute = connect(this, &MapSwitcher::dungeonBoxChanged, this, &MapSwitcher::switchToDungeon);
    connect(this, &MapSwitcher::townBoxChanged, this, &MapSwitcher::switchToTown);
}

void MapSwitcher::ensureBuilt()
{
    if (m_dungeonBox) return;
    const auto makeBox = [this](const char* name, int left, const QStringList& items) {
        auto* box = new QComboBox(this);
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
        makeBox("ComboBox1", 0,
                {QStringLiteral("Dungeon 1"), QStringLiteral("Dungeon 2"), QStringLiteral("Dungeon 3"),
                 QStringLiteral("Dungeon 4"), QStringLiteral("E-Mok Island")});
    m_townBox = makeBox("ComboBox2", 128,
                        {QStringLiteral("Narootuh"), QStringLiteral("Jook-Suh Cargo Station"),
                         QStringLiteral("Geum Oh-Mine"), QStringLiteral("Pub of the Giant Bird"),
                         QStringLiteral("Temporary Fort"), QStringLiteral("City of Priest")});
    resetTexts();

    watchUserChanges(m_dungeonBox, &MapSwitcher::dungeonBoxChanged);
    watchUserChanges(m_townBox, &MapSwitcher::townBoxChanged);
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

void MapSwitcher::watchUserChanges(QComboBox* box, void (MapSwitcher::*changed)())
{
    // A choice from the list: the box has already made the item current.
    connect(box, &QComboBox::activated, this, [this, changed] { emit(this->*changed)(); });
    // Typing: the item whose text the box now shows exactly becomes the
    // current one; any other text leaves no item chosen.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box, changed](const QString& text) {
        const int position = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position != box->currentIndex()) {
            QLineEdit* edit = box->lineEdit();
            const int cursor = edit->cursorPosition();
            const QSignalBlocker block(box);
            box->setCurrentIndex(position);
            box->setEditText(text);
            edit->setCursorPosition(cursor);
        }
        emit(this->*changed)();
    });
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

void MapSwitcher::detachDungeonBoxChange()
{
    disconnect(m_dungeonBoxRoute);
}

void MapSwitcher::switchToDungeon()
{
    closeAll(townBoxWindows());
    switchTo(dungeonBoxWindows(), dungeonBox()->currentIndex());
}

void MapSwitcher::switchToTown()
{
    closeAll(dungeonBoxWindows());
    switchTo(townBoxWindows(), townBox()->currentIndex());
}
