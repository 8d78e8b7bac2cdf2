#include "Tswitchframe.h"

#include "AreaWindows.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"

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
    return {dungeon1map, dungeon2map, dungeon3map, dungeon4map, emokisland};
}

std::array<AreaMapWindow*, 6> townBoxWindows()
{
    return {stadt1map, stadt2map, stadt3map, stadt4map, stadt5map, stadt6map};
}

template <std::size_t N> void closeAll(const std::array<AreaMapWindow*, N>& windows)
{
    for (AreaMapWindow* window : windows)
        if (window) window->Close();
}

// Shows the window at `position` of `windows`, then closes the others. A
// position that names no item (typed text) opens and closes nothing.
template <std::size_t N> void switchTo(const std::array<AreaMapWindow*, N>& windows, int position)
{
    if (position < 0 || position >= int(N)) return;
    AreaMapWindow* chosen = windows[std::size_t(position)];
    if (chosen) chosen->Show();
    for (AreaMapWindow* window : windows)
        if (window && window != chosen) window->Close();
}

void setIdleText(QComboBox* box, const QString& text)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

Tswitchframe::Tswitchframe(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("switchframe1"));
    setFixedSize(257, 21);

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
    ComboBox1 =
        makeBox("ComboBox1", 0,
                {QStringLiteral("Dungeon 1"), QStringLiteral("Dungeon 2"), QStringLiteral("Dungeon 3"),
                 QStringLiteral("Dungeon 4"), QStringLiteral("E-Mok Island")});
    ComboBox2 = makeBox("ComboBox2", 128,
                        {QStringLiteral("Narootuh"), QStringLiteral("Jook-Suh Cargo Station"),
                         QStringLiteral("Geum Oh-Mine"), QStringLiteral("Pub of the Giant Bird"),
                         QStringLiteral("Temporary Fort"), QStringLiteral("City of Priest")});
    resetTexts();

    watchUserChanges(ComboBox1, &Tswitchframe::comboBox1Changed);
    watchUserChanges(ComboBox2, &Tswitchframe::comboBox2Changed);
    m_comboBox1Route = connect(this, &Tswitchframe::comboBox1Changed, this, &Tswitchframe::ComboBox1Change);
    connect(this, &Tswitchframe::comboBox2Changed, this, &Tswitchframe::ComboBox2Change);
}

void Tswitchframe::watchUserChanges(QComboBox* box, void (Tswitchframe::*changed)())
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

void Tswitchframe::resetTexts()
{
    setIdleText(ComboBox1, IdleDungeons);
    setIdleText(ComboBox2, IdleTowns);
}

void Tswitchframe::resetComboBox1Text()
{
    setIdleText(ComboBox1, IdleDungeons);
}

void Tswitchframe::detachComboBox1Change()
{
    disconnect(m_comboBox1Route);
}

void Tswitchframe::ComboBox1Change()
{
    // The host window is usually among the closed ones; its close handling
    // unchecks "Maps", so the item is checked again at the end.
    closeAll(townBoxWindows());
    switchTo(dungeonBoxWindows(), ComboBox1->currentIndex());
    if (Form1) Form1->menuemap1->setChecked(true);
}

void Tswitchframe::ComboBox2Change()
{
    closeAll(dungeonBoxWindows());
    switchTo(townBoxWindows(), ComboBox2->currentIndex());
    if (Form1) Form1->menuemap1->setChecked(true);
}
