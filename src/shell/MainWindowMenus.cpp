// The main menu and the tray menu of the main window.

#include "MainWindow.h"

#include "QuickBar.h"
#include "worldmap/Markers.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>

namespace {

// An item's shortcut works while the main window is active (the main window
// also lends it to the floating search window, see useWindows()), so that in
// the program's other windows their own keys win.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut = {},
                 bool checkable = false)
{
    // The menu owns the new action, so the returned pointer stays valid as long as the menu does
    // and needs no delete.
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // An omitted shortcut leaves the item without a key. The zoom items rely on this and get
    // theirs through setShortcuts after this call.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    action->setCheckable(checkable);
    return action;
}

// QMenu::addSeparator returns an action like any other, which is why a separator can carry an
// object name too.
void addSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    // The menu bar holds a menu through its menuAction, a separate object. Both get the name, so a
    // lookup by name finds the QMenu as well as the QAction that shows or disables its title.
    auto* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* addSubmenu(QMenu* parent, const char* name, const QString& caption, const QIcon& icon)
{
    // As in addMenu, the submenu and the action that stands for it in the parent share one name.
    // The parent menu owns the submenu.
    auto* menu = parent->addMenu(icon, caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Needs m_worldMap and m_quickBar to exist, since their slots and signals are connected here. The
// toggle commands read the check marks of the actions made here, so they must not run before this
// has finished. A second call would add all the menus again.
void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    // A check item's mark is set by its command, not by the click: the click's
    // own toggle is undone before the command runs.
    auto connectCheckCommand = [this](QAction* item, void (MainWindow::*command)()) {
        // Qt flips a checkable action before it emits triggered, while the commands take the mark
        // as the state before the click. Example: the grid is off and its item is clicked, so Qt
        // sets the mark; toggle() clears it again, toggleGrid reads false, shows the grid and sets
        // the mark. Without the toggle() it would read true and hide a grid that is already
        // hidden. toggle() emits toggled but not triggered, so the handler does not call itself.
        connect(item, &QAction::triggered, this, [this, item, command] {
            item->toggle();
            (this->*command)();
        });
    };

    QMenu* fileMenu = addMenu(bar, "Datei1", QStringLiteral("&File"));
    m_newAction = addItem(fileMenu, "Neu1", QStringLiteral("&New"));
    addSeparator(fileMenu, "N7");
    m_quitAction = addItem(fileMenu, "Beenden1", QStringLiteral("&Close"));
    // Items without a check mark have no toggle to undo, so they connect straight to their
    // command.
    connect(m_newAction, &QAction::triggered, this, &MainWindow::startOver);
    connect(m_quitAction, &QAction::triggered, this, &MainWindow::closeProgram);

    QMenu* optionMenu = addMenu(bar, "Option1", QStringLiteral("&Option"));
    m_dropGeneratorAction = addItem(optionMenu, "DropListe1", QStringLiteral("&Drop generator"), {}, true);
    m_questAnalysisAction = addItem(optionMenu, "QuestAnalyse1", QStringLiteral("&Quest analysis"), {}, true);
    m_macrosAction = addItem(optionMenu, "ZORMacros1", QStringLiteral("ZOR &macros"), {}, true);
    // Check items mirror their window: the handlers set the mark themselves.
    for (QAction* item : {m_dropGeneratorAction, m_questAnalysisAction, m_macrosAction})
        item->setProperty("mirrorsWindow", true);
    connectCheckCommand(m_dropGeneratorAction, &MainWindow::toggleDropGenerator);
    connectCheckCommand(m_questAnalysisAction, &MainWindow::toggleQuestAnalysis);
    connectCheckCommand(m_macrosAction, &MainWindow::toggleMacroEditor);

    QMenu* viewMenu = addMenu(bar, "Ansicht1", QStringLiteral("&View"));
    m_gridAction =
        addItem(viewMenu, "Raster1", QStringLiteral("&Grid"), QKeySequence(QStringLiteral("Ctrl+R")), true);
    m_quickBarAction = addItem(viewMenu, "Schnellleiste1", QStringLiteral("&Quick bar"),
                               QKeySequence(QStringLiteral("Ctrl+L")), true);
    // The mark must agree with the bar from the start, because toggleQuickBar chooses its branch
    // by it. Starting unchecked, the first call would take the showing branch and push the map and
    // the search panel down by 36 pixels under a bar that is already there. setChecked does not
    // emit triggered, so no command runs here.
    m_quickBarAction->setChecked(true);
    m_mapMaxMinAction = addItem(viewMenu, "kartemaximieren", QStringLiteral("&Map max/min"),
                                QKeySequence(QStringLiteral("Ctrl+M")), true);
    // These three commands are also called from code, such as restoreView and focusFindBox. They
    // therefore work from the mark alone and set it themselves, whoever calls them.
    connectCheckCommand(m_gridAction, &MainWindow::toggleGrid);
    connectCheckCommand(m_quickBarAction, &MainWindow::toggleQuickBar);
    connectCheckCommand(m_mapMaxMinAction, &MainWindow::toggleMapMaximised);
    addSeparator(viewMenu, "zoomSeparator");
    m_zoomInAction = addItem(viewMenu, "zoomIn", QStringLiteral("Zoom &in"));
    // setShortcuts takes a whole list of keys for one item, where addItem passes one at most.
    m_zoomInAction->setShortcuts(Zoom::inKeys());
    m_zoomOutAction = addItem(viewMenu, "zoomOut", QStringLiteral("Zoom &out"));
    m_zoomOutAction->setShortcuts(Zoom::outKeys());
    m_zoomResetAction = addItem(viewMenu, "zoomReset", QStringLiteral("Zoom &100%"));
    m_zoomResetAction->setShortcuts(Zoom::resetKeys());
    m_zoomWholeAction = addItem(viewMenu, "zoomWhole", QStringLiteral("&Whole map"));
    connect(m_zoomInAction, &QAction::triggered, m_worldMap, &WorldMapView::zoomIn);
    connect(m_zoomOutAction, &QAction::triggered, m_worldMap, &WorldMapView::zoomOut);
    connect(m_zoomResetAction, &QAction::triggered, m_worldMap, &WorldMapView::resetZoom);
    connect(m_zoomWholeAction, &QAction::triggered, m_worldMap, &WorldMapView::showWholeMap);
    addSeparator(viewMenu, "N1");

    // A check item per pin, kept in the order of the pins.
    auto addPlaceItem = [this](Area area, QMenu* menu, const char* name, const QString& caption) {
        // The slot comes from markerIndex, not from the order of the calls below, so reordering
        // those changes the menu and nothing else. The area must have a pin: a negative index
        // would turn into a huge one in the cast. A pin left without an item would leave a null
        // slot, which togglePlace and togglePlaceGroup dereference.
        m_placeActions[std::size_t(markerIndex(area))] = addItem(menu, name, caption, {}, true);
    };
    QMenu* townsMenu = addSubmenu(viewMenu, "Stdte1", QStringLiteral("&Towns"),
                                  QIcon(QStringLiteral(":/assets/ui/pin-town.png")));
    // The "show all" item stands for the group and not for a pin, so it stays out of
    // m_placeActions and has its own member.
    m_allTownsAction = addItem(townsMenu, "menueallestaedte", QStringLiteral("Show all towns"), {}, true);
    addSeparator(townsMenu, "N2");
    addPlaceItem(Area::Narootuh, townsMenu, "menuestadt1", QStringLiteral("Narootuh"));
    addPlaceItem(Area::JookSuhCargoStation, townsMenu, "menuestadt2",
                 QStringLiteral("Jook-Suh Cargo Station"));
    addPlaceItem(Area::GeumOhMine, townsMenu, "menuestadt3", QStringLiteral("Geum Oh-Mine"));
    addPlaceItem(Area::PubOfTheGiantBird, townsMenu, "menuestadt4", QStringLiteral("Pub of the Giant Bird"));
    addPlaceItem(Area::TemporaryFort, townsMenu, "menuestadt5",
                 QStringLiteral("Temporary Fort of Geum-Ohee Castle"));
    addPlaceItem(Area::CityOfPriest, townsMenu, "menuestadt6", QStringLiteral("City of Priest"));

    QMenu* dungeonsMenu = addSubmenu(viewMenu, "Dungeon1", QStringLiteral("&Dungeon"),
                                     QIcon(QStringLiteral(":/assets/ui/pin-dungeon.png")));
    m_allDungeonsAction =
        addItem(dungeonsMenu, "menuealledungeons", QStringLiteral("Show all Dungeons"), {}, true);
    addSeparator(dungeonsMenu, "N3");
    addPlaceItem(Area::Dungeon1, dungeonsMenu, "menuedung1", QStringLiteral("Dungeon 1"));
    addPlaceItem(Area::Dungeon2, dungeonsMenu, "menuedung2", QStringLiteral("Dungeon 2"));
    addPlaceItem(Area::Dungeon3, dungeonsMenu, "menuedung3", QStringLiteral("Dungeon 3 - Doggebi Tower"));
    addPlaceItem(Area::Dungeon4, dungeonsMenu, "menuedung4",
                 QStringLiteral("Dungeon 4 - The Demons Advance Base"));

    // Runs after both submenus are filled, as it needs the finished actions. Slot i of
    // m_placeActions and entry i of markerPlaces must mean the same place, or a click would toggle
    // another pin.
    for (std::size_t i = 0; i < m_placeActions.size(); ++i) {
        QAction* item = m_placeActions[i];
        const Area area = markerPlaces[i].area;
        // togglePlace needs the area, so connectCheckCommand, which takes commands without
        // arguments, does not fit; the click's toggle is undone here in the same way. item and
        // area are captured by value because both are locals of the loop.
        connect(item, &QAction::triggered, this, [this, item, area] {
            item->toggle();
            togglePlace(area);
        });
    }
    connectCheckCommand(m_allTownsAction, &MainWindow::toggleAllTowns);
    connectCheckCommand(m_allDungeonsAction, &MainWindow::toggleAllDungeons);

    addSeparator(viewMenu, "N6");
    m_mapsAction = addItem(viewMenu, "menuemap1", QStringLiteral("M&aps"), {}, true);
    connectCheckCommand(m_mapsAction, &MainWindow::toggleMaps);
    m_marksAction = addItem(viewMenu, "marksItem", QStringLiteral("Mar&ks"), {}, true);
    m_marksAction->setProperty("mirrorsWindow", true);
    connectCheckCommand(m_marksAction, &MainWindow::toggleMarks);
    addSeparator(viewMenu, "resetLayoutSeparator");
    m_resetLayoutAction = addItem(viewMenu, "resetLayout", QStringLiteral("&Reset layout"));
    connect(m_resetLayoutAction, &QAction::triggered, this, &MainWindow::resetLayout);

    QMenu* helpMenu = addMenu(bar, "Hilfe1", QStringLiteral("&Help"));
    m_faqAction = addItem(helpMenu, "BeschreibungdesProgramms1", QStringLiteral("&FAQ - Question?"),
                          QKeySequence(Qt::Key_F1));
    m_donationAction = addItem(helpMenu, "Spenden1", QStringLiteral("&Donation"));
    addSeparator(helpMenu, "N4");
    m_aboutAction =
        addItem(helpMenu, "Info1", QStringLiteral("&Info..."), QKeySequence(QStringLiteral("Ctrl+I")));
    // Help is at hand in every window of the program.
    for (QAction* item : {m_faqAction, m_aboutAction})
        item->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_faqAction, &QAction::triggered, this, &MainWindow::showFaq);
    connect(m_donationAction, &QAction::triggered, this, &MainWindow::showDonation);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    // The quick bar's buttons share the commands of their menu items; like
    // the items, their down state is set by the command, not by the click.
    connect(m_quickBar, &QuickBar::clicked, this, [this](QuickBar::Button button) {
        // A click on a button leaves the menu item's mark alone, so there is no toggle to undo and
        // the command is called directly. Example: with the grid shown the mark is set, so
        // toggleGrid hides the grid, raises the button and clears the mark.
        switch (button) {
        case QuickBar::Button::Towns:
            toggleAllTowns();
            break;
        case QuickBar::Button::Dungeons:
            toggleAllDungeons();
            break;
        case QuickBar::Button::Grid:
            toggleGrid();
            break;
        case QuickBar::Button::MapMaxMin:
            toggleMapMaximised();
            break;
        }
    });
}
