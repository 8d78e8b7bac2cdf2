#include "MapSwitcher.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString IdleDungeons = QStringLiteral("Dungeons");
const QString IdleTowns = QStringLiteral("Towns");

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
