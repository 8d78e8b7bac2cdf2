// The main menu and the tray menu of the main window.

#include "TForm1.h"

#include "worldmap/Markers.h"
#include "worldmap/Schnellleiste.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace {

// The menu owns the new action, so the returned pointer only borrows it and goes bad when the menu
// is deleted.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut = {},
                 bool checkable = false)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works in whichever of the program's windows is active, not just the main
        // window. A key sequence given to two enabled actions becomes ambiguous and triggers
        // neither.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    action->setCheckable(checkable);
    return action;
}

void addSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    auto* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    // A menu hangs in its parent through this action, which is a separate object and so needs
    // naming too. Both carry the same name, so a lookup by name has to give the type as well to
    // tell them apart.
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* addSubmenu(QMenu* parent, const char* name, const QString& caption, const QIcon& icon)
{
    auto* menu = parent->addMenu(icon, caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Fills the menu bar, keeps the actions in the form's members and connects each command to its
// handler. The quick bar and its four buttons must exist before the call, because the last lines
// connect them. Run it once: menuBar() hands back the same bar, so a second run would append a
// second set of menus and connect every quick bar button twice.
void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();

    Datei1 = addMenu(bar, "Datei1", QStringLiteral("&File"));
    Neu1 = addItem(Datei1, "Neu1", QStringLiteral("&New"));
    addSeparator(Datei1, "N7");
    Beenden1 = addItem(Datei1, "Beenden1", QStringLiteral("&Close"));
    connect(Neu1, &QAction::triggered, this, &TForm1::Neu1Click);
    connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);

    Option1 = addMenu(bar, "Option1", QStringLiteral("&Option"));
    DropListe1 = addItem(Option1, "DropListe1", QStringLiteral("&Drop generator"), {}, true);
    QuestAnalyse1 = addItem(Option1, "QuestAnalyse1", QStringLiteral("&Quest analysis"), {}, true);
    ZORMacros1 = addItem(Option1, "ZORMacros1", QStringLiteral("ZOR &macros"), {}, true);
    // Check items mirror their window: the handlers set the mark themselves.
    for (QAction* item : {DropListe1, QuestAnalyse1, ZORMacros1})
        item->setProperty("mirrorsWindow", true);
    // Qt flips a checkable action before it emits triggered; toggle() flips it back, so the
    // handler starts from the mark as it was before the click. With the mark off, the click turns
    // it on, toggle() turns it off, and DropListe1Click runs with it off. toggle() emits toggled
    // but not triggered, so this lambda does not call itself.
    connect(DropListe1, &QAction::triggered, this, [this] {
        DropListe1->toggle();
        DropListe1Click();
    });
    connect(QuestAnalyse1, &QAction::triggered, this, [this] {
        QuestAnalyse1->toggle();
        QuestAnalyse1Click();
    });
    connect(ZORMacros1, &QAction::triggered, this, [this] {
        ZORMacros1->toggle();
        ZORMacros1Click();
    });

    // The mnemonic letters in this menu are G, Q, M, T, D and A, all different. A letter used
    // twice would only move the highlight between its entries instead of choosing one.
    Ansicht1 = addMenu(bar, "Ansicht1", QStringLiteral("&View"));
    Raster1 =
        addItem(Ansicht1, "Raster1", QStringLiteral("&Grid"), QKeySequence(QStringLiteral("Ctrl+R")), true);
    Schnellleiste1 = addItem(Ansicht1, "Schnellleiste1", QStringLiteral("&Quick bar"),
                             QKeySequence(QStringLiteral("Ctrl+L")), true);
    // Sets the starting mark only: setChecked() does not emit triggered, so Schnellleiste1Click
    // does not run here.
    Schnellleiste1->setChecked(true);
    kartemaximieren = addItem(Ansicht1, "kartemaximieren", QStringLiteral("&Map max/min"),
                              QKeySequence(QStringLiteral("Ctrl+M")), true);
    // Ctrl+R takes the same path as a click on the item: Qt flips the mark, toggle() undoes that,
    // then the command runs.
    connect(Raster1, &QAction::triggered, this, [this] {
        Raster1->toggle();
        Raster1Click();
    });
    connect(Schnellleiste1, &QAction::triggered, this, [this] {
        Schnellleiste1->toggle();
        Schnellleiste1Click();
    });
    connect(kartemaximieren, &QAction::triggered, this, [this] {
        kartemaximieren->toggle();
        schnellleisteSpeedButton1Click();
    });
    addSeparator(Ansicht1, "N1");

    Stdte1 = addSubmenu(Ansicht1, "Stdte1", QStringLiteral("&Towns"),
                        QIcon(QStringLiteral(":/assets/ui/pin-town.png")));
    menueallestaedte = addItem(Stdte1, "menueallestaedte", QStringLiteral("Show all towns"), {}, true);
    addSeparator(Stdte1, "N2");
    menuestadt1 = addItem(Stdte1, "menuestadt1", QStringLiteral("Narootuh"), {}, true);
    menuestadt2 = addItem(Stdte1, "menuestadt2", QStringLiteral("Jook-Suh Cargo Station"), {}, true);
    menuestadt3 = addItem(Stdte1, "menuestadt3", QStringLiteral("Geum Oh-Mine"), {}, true);
    menuestadt4 = addItem(Stdte1, "menuestadt4", QStringLiteral("Pub of the Giant Bird"), {}, true);
    menuestadt5 =
        addItem(Stdte1, "menuestadt5", QStringLiteral("Temporary Fort of Geum-Ohee Castle"), {}, true);
    menuestadt6 = addItem(Stdte1, "menuestadt6", QStringLiteral("City of Priest"), {}, true);

    Dungeon1 = addSubmenu(Ansicht1, "Dungeon1", QStringLiteral("&Dungeon"),
                          QIcon(QStringLiteral(":/assets/ui/pin-dungeon.png")));
    menuealledungeons = addItem(Dungeon1, "menuealledungeons", QStringLiteral("Show all Dungeons"), {}, true);
    addSeparator(Dungeon1, "N3");
    menuedung1 = addItem(Dungeon1, "menuedung1", QStringLiteral("Dungeon 1"), {}, true);
    menuedung2 = addItem(Dungeon1, "menuedung2", QStringLiteral("Dungeon 2"), {}, true);
    menuedung3 = addItem(Dungeon1, "menuedung3", QStringLiteral("Dungeon 3 - Doggebi Tower"), {}, true);
    menuedung4 =
        addItem(Dungeon1, "menuedung4", QStringLiteral("Dungeon 4 - The Demons Advance Base"), {}, true);

    // An item's position in this list is the number menuePlaceClick gets: 0 to 5 for the towns, 6
    // to 9 for the dungeons, so menuedung1 sends 6. Inserting or moving an entry renumbers those
    // behind it. The two items that show all places stay out of the list, as they have handlers of
    // their own.
    markerItems = {menuestadt1, menuestadt2, menuestadt3, menuestadt4, menuestadt5,
                   menuestadt6, menuedung1,  menuedung2,  menuedung3,  menuedung4};
    for (int i = 0; i < int(markerItems.size()); ++i) {
        QAction* item = markerItems[i];
        // item and i are captured by value, because both are gone long before the first click.
        connect(item, &QAction::triggered, this, [this, item, i] {
            item->toggle();
            menuePlaceClick(i);
        });
    }
    connect(menueallestaedte, &QAction::triggered, this, [this] {
        menueallestaedte->toggle();
        menueallestaedteClick();
    });
    connect(menuealledungeons, &QAction::triggered, this, [this] {
        menuealledungeons->toggle();
        menuealledungeonsClick();
    });

    addSeparator(Ansicht1, "N6");
    menuemap1 = addItem(Ansicht1, "menuemap1", QStringLiteral("M&aps"), {}, true);
    connect(menuemap1, &QAction::triggered, this, [this] {
        menuemap1->toggle();
        menuemap1Click();
    });

    Hilfe1 = addMenu(bar, "Hilfe1", QStringLiteral("&Help"));
    BeschreibungdesProgramms1 = addItem(Hilfe1, "BeschreibungdesProgramms1",
                                        QStringLiteral("&FAQ - Question?"), QKeySequence(Qt::Key_F1));
    Spenden1 = addItem(Hilfe1, "Spenden1", QStringLiteral("&Donation"));
    addSeparator(Hilfe1, "N4");
    Info1 = addItem(Hilfe1, "Info1", QStringLiteral("&Info..."), QKeySequence(QStringLiteral("Ctrl+I")));
    // The help items are not checkable, so there is no flip to undo and their handlers are
    // connected directly.
    connect(BeschreibungdesProgramms1, &QAction::triggered, this, &TForm1::BeschreibungdesProgramms1Click);
    connect(Spenden1, &QAction::triggered, this, &TForm1::Spenden1Click);
    connect(Info1, &QAction::triggered, this, &TForm1::Info1Click);

    // The quick bar's buttons share the commands of their menu items; like
    // the items, their down state is set by the command, not by the click.
    auto wire = [this](QToolButton* button, void (TForm1::*handler)()) {
        // The inner lambda copies button and handler, since the parameters of wire no longer exist
        // when a click comes. A checkable button has already flipped when clicked arrives, so it
        // is put back before the command runs.
        connect(button, &QToolButton::clicked, this, [this, button, handler] {
            button->toggle();
            (this->*handler)();
        });
    };
    wire(schnellleiste->stadt, &TForm1::menueallestaedteClick);
    wire(schnellleiste->dungeon, &TForm1::menuealledungeonsClick);
    // This button goes through a handler of its own; the other three call the very method that
    // their menu item calls.
    wire(schnellleiste->rastershow, &TForm1::schnellleisteSpeedButton2Click);
    wire(schnellleiste->kartemaxmin, &TForm1::schnellleisteSpeedButton1Click);
}
