#include "WindowSet.h"

#include "MainWindow.h"
#include "areamaps/AreaWindows.h"
#include "common/StartAbort.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"

MainWindow* mainWindow = nullptr;

namespace {

bool complete = false;

template <typename T> void destroy(T*& window)
{
    delete window;
    window = nullptr;
}

} // namespace

bool windowSetComplete()
{
    return complete;
}

WindowSet::WindowSet()
    : WindowSet(MainWindowFirst::Yes)
{
    createOthers();
}

WindowSet::WindowSet(MainWindowFirst)
{
    startAborted = false;
    complete = false;

    mainWindow = new MainWindow;
    mainWindow->initialise();
}

void WindowSet::createOthers()
{
    if (complete) return;
    mainWindow->showTrayIcon();
    donationWindow = new DonationWindow;
    donationWindow->initialise();
    aboutWindow = new AboutWindow;
    faqWindow = new FaqWindow;
    dungeon1Window = new Dungeon1MapWindow;
    floatingSearchWindow = new FloatingSearchWindow;
    dungeon2Window = new Dungeon2MapWindow;
    dungeon3Window = new Dungeon3MapWindow;
    dungeon4Window = new Dungeon4MapWindow;
    for (int town = 0; town < TownMapWindow::TownCount; ++town)
        townWindows[std::size_t(town)] = new TownMapWindow(town);
    questWindow = new QuestWindow;
    questWindow->initialise();
    dropGeneratorWindow = new DropGeneratorWindow;
    macroEditorWindow = new MacroEditorWindow;
    islandWindow = new IslandMapWindow;
    mainWindow->connectWindows();
    complete = true;
}

WindowSet::~WindowSet()
{
    complete = false;
    // Last created, first destroyed; the main window goes last.
    destroy(islandWindow);
    destroy(macroEditorWindow);
    destroy(dropGeneratorWindow);
    destroy(questWindow);
    for (auto town = townWindows.rbegin(); town != townWindows.rend(); ++town)
        destroy(*town);
    destroy(dungeon4Window);
    destroy(dungeon3Window);
    destroy(dungeon2Window);
    destroy(floatingSearchWindow);
    destroy(dungeon1Window);
    destroy(faqWindow);
    destroy(aboutWindow);
    destroy(donationWindow);
    destroy(mainWindow);
}
