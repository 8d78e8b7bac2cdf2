// The main menu and the tray menu of the main window.

#include "MainWindow.h"

#include "QuickBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut = {},
                 bool checkable = false)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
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

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    // A check item's mark is set by its command, not by the click: the click's
    // own toggle is undone before the command runs.
    auto connectCheckCommand = [this](QAction* item, void (MainWindow::*command)()) {
        connect(item, &QAction::triggered, this, [this, item, command] {
            item->toggle();
            (this->*command)();
        });
    };

    fileMenu = addMenu(bar, "Datei1", QStringLiteral("&File"));
    newAction = addItem(fileMenu, "Neu1", QStringLiteral("&New"));
    addSeparator(fileMenu, "N7");
    quitAction = addItem(fileMenu, "Beenden1", QStringLiteral("&Close"));
    connect(newAction, &QAction::triggered, this, &MainWindow::startOver);
    connect(quitAction, &QAction::triggered, this, &MainWindow::closeProgram);

    optionMenu = addMenu(bar, "Option1", QStringLiteral("&Option"));
    dropGeneratorAction = addItem(optionMenu, "DropListe1", QStringLiteral("&Drop generator"), {}, true);
    questAnalysisAction = addItem(optionMenu, "QuestAnalyse1", QStringLiteral("&Quest analysis"), {}, true);
    macrosAction = addItem(optionMenu, "ZORMacros1", QStringLiteral("ZOR &macros"), {}, true);
    // Check items mirror their window: the handlers set the mark themselves.
    for (QAction* item : {dropGeneratorAction, questAnalysisAction, macrosAction})
        item->setProperty("mirrorsWindow", true);
    connectCheckCommand(dropGeneratorAction, &MainWindow::toggleDropGenerator);
    connectCheckCommand(questAnalysisAction, &MainWindow::toggleQuestAnalysis);
    connectCheckCommand(macrosAction, &MainWindow::toggleMacroEditor);

    viewMenu = addMenu(bar, "Ansicht1", QStringLiteral("&View"));
    gridAction =
        addItem(viewMenu, "Raster1", QStringLiteral("&Grid"), QKeySequence(QStringLiteral("Ctrl+R")), true);
    quickBarAction = addItem(viewMenu, "Schnellleiste1", QStringLiteral("&Quick bar"),
                             QKeySequence(QStringLiteral("Ctrl+L")), true);
    quickBarAction->setChecked(true);
    mapMaxMinAction = addItem(viewMenu, "kartemaximieren", QStringLiteral("&Map max/min"),
                              QKeySequence(QStringLiteral("Ctrl+M")), true);
    connectCheckCommand(gridAction, &MainWindow::toggleGrid);
    connectCheckCommand(quickBarAction, &MainWindow::toggleQuickBar);
    connectCheckCommand(mapMaxMinAction, &MainWindow::toggleMapMaximised);
    addSeparator(viewMenu, "zoomSeparator");
    zoomInAction =
        addItem(viewMenu, "zoomIn", QStringLiteral("Zoom &in"), QKeySequence(QStringLiteral("Ctrl++")));
    // Ctrl with the = key as well: the plus shares that key on many keyboards.
    zoomInAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    zoomOutAction =
        addItem(viewMenu, "zoomOut", QStringLiteral("Zoom &out"), QKeySequence(QStringLiteral("Ctrl+-")));
    zoomResetAction =
        addItem(viewMenu, "zoomReset", QStringLiteral("Zoom &100%"), QKeySequence(QStringLiteral("Ctrl+0")));
    zoomWholeAction = addItem(viewMenu, "zoomWhole", QStringLiteral("&Whole map"));
    connect(zoomInAction, &QAction::triggered, m_worldMap, &WorldMapView::zoomIn);
    connect(zoomOutAction, &QAction::triggered, m_worldMap, &WorldMapView::zoomOut);
    connect(zoomResetAction, &QAction::triggered, m_worldMap, &WorldMapView::resetZoom);
    connect(zoomWholeAction, &QAction::triggered, m_worldMap, &WorldMapView::showWholeMap);
    addSeparator(viewMenu, "N1");

    townsMenu = addSubmenu(viewMenu, "Stdte1", QStringLiteral("&Towns"),
                           QIcon(QStringLiteral(":/assets/ui/pin-town.png")));
    allTownsAction = addItem(townsMenu, "menueallestaedte", QStringLiteral("Show all towns"), {}, true);
    addSeparator(townsMenu, "N2");
    placeActions[0] = addItem(townsMenu, "menuestadt1", QStringLiteral("Narootuh"), {}, true);
    placeActions[1] = addItem(townsMenu, "menuestadt2", QStringLiteral("Jook-Suh Cargo Station"), {}, true);
    placeActions[2] = addItem(townsMenu, "menuestadt3", QStringLiteral("Geum Oh-Mine"), {}, true);
    placeActions[3] = addItem(townsMenu, "menuestadt4", QStringLiteral("Pub of the Giant Bird"), {}, true);
    placeActions[4] =
        addItem(townsMenu, "menuestadt5", QStringLiteral("Temporary Fort of Geum-Ohee Castle"), {}, true);
    placeActions[5] = addItem(townsMenu, "menuestadt6", QStringLiteral("City of Priest"), {}, true);

    dungeonsMenu = addSubmenu(viewMenu, "Dungeon1", QStringLiteral("&Dungeon"),
                              QIcon(QStringLiteral(":/assets/ui/pin-dungeon.png")));
    allDungeonsAction =
        addItem(dungeonsMenu, "menuealledungeons", QStringLiteral("Show all Dungeons"), {}, true);
    addSeparator(dungeonsMenu, "N3");
    placeActions[6] = addItem(dungeonsMenu, "menuedung1", QStringLiteral("Dungeon 1"), {}, true);
    placeActions[7] = addItem(dungeonsMenu, "menuedung2", QStringLiteral("Dungeon 2"), {}, true);
    placeActions[8] =
        addItem(dungeonsMenu, "menuedung3", QStringLiteral("Dungeon 3 - Doggebi Tower"), {}, true);
    placeActions[9] =
        addItem(dungeonsMenu, "menuedung4", QStringLiteral("Dungeon 4 - The Demons Advance Base"), {}, true);

    for (int i = 0; i < int(placeActions.size()); ++i) {
        QAction* item = placeActions[i];
        connect(item, &QAction::triggered, this, [this, item, i] {
            item->toggle();
            togglePlace(i);
        });
    }
    connectCheckCommand(allTownsAction, &MainWindow::toggleAllTowns);
    connectCheckCommand(allDungeonsAction, &MainWindow::toggleAllDungeons);

    addSeparator(viewMenu, "N6");
    mapsAction = addItem(viewMenu, "menuemap1", QStringLiteral("M&aps"), {}, true);
    connectCheckCommand(mapsAction, &MainWindow::toggleMaps);

    helpMenu = addMenu(bar, "Hilfe1", QStringLiteral("&Help"));
    faqAction = addItem(helpMenu, "BeschreibungdesProgramms1", QStringLiteral("&FAQ - Question?"),
                        QKeySequence(Qt::Key_F1));
    donationAction = addItem(helpMenu, "Spenden1", QStringLiteral("&Donation"));
    addSeparator(helpMenu, "N4");
    aboutAction =
        addItem(helpMenu, "Info1", QStringLiteral("&Info..."), QKeySequence(QStringLiteral("Ctrl+I")));
    connect(faqAction, &QAction::triggered, this, &MainWindow::showFaq);
    connect(donationAction, &QAction::triggered, this, &MainWindow::showDonation);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    // The quick bar's buttons share the commands of their menu items; like
    // the items, their down state is set by the command, not by the click.
    auto wire = [this](QToolButton* button, void (MainWindow::*handler)()) {
        connect(button, &QToolButton::clicked, this, [this, button, handler] {
            button->toggle();
            (this->*handler)();
        });
    };
    wire(quickBar->townsButton, &MainWindow::toggleAllTowns);
    wire(quickBar->dungeonsButton, &MainWindow::toggleAllDungeons);
    wire(quickBar->gridButton, &MainWindow::toggleGrid);
    wire(quickBar->mapMaxMinButton, &MainWindow::toggleMapMaximised);
}
