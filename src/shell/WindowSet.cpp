#include "WindowSet.h"

#include "Forms.h"
#include "StartAbort.h"
#include "TForm1.h"
#include "areamaps/AreaWindows.h"
#include "drops/TDropGenerator.h"
#include "help/TSpenden.h"
#include "help/Tfaq.h"
#include "help/TinfoZORWorld.h"
#include "macros/Tmacrolist.h"
#include "quests/Tquestanalyse.h"
#include "search/TFilter.h"

TForm1* Form1 = nullptr;
TSpenden* Spenden = nullptr;
TinfoZORWorld* infoZORWorld = nullptr;
Tfaq* faq = nullptr;
Tdungeon1map* dungeon1map = nullptr;
TFilter* Filter = nullptr;
Tdungeon2map* dungeon2map = nullptr;
Tdungeon3map* dungeon3map = nullptr;
Tdungeon4map* dungeon4map = nullptr;
Tstadt1map* stadt1map = nullptr;
Tstadt2map* stadt2map = nullptr;
Tstadt3map* stadt3map = nullptr;
Tstadt4map* stadt4map = nullptr;
Tstadt5map* stadt5map = nullptr;
Tstadt6map* stadt6map = nullptr;
Tquestanalyse* questanalyse = nullptr;
TDropGenerator* DropGenerator = nullptr;
Tmacrolist* macrolist = nullptr;
Temokisland* emokisland = nullptr;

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
    FatalStartFlag = false;
    complete = false;

    Form1 = new TForm1;
    Form1->FormCreate();
}

void WindowSet::createOthers()
{
    if (complete) return;
    Spenden = new TSpenden;
    Spenden->FormCreate();
    infoZORWorld = new TinfoZORWorld;
    faq = new Tfaq;
    dungeon1map = new Tdungeon1map;
    Filter = new TFilter;
    dungeon2map = new Tdungeon2map;
    dungeon3map = new Tdungeon3map;
    dungeon4map = new Tdungeon4map;
    stadt1map = new Tstadt1map;
    stadt2map = new Tstadt2map;
    stadt3map = new Tstadt3map;
    stadt4map = new Tstadt4map;
    stadt5map = new Tstadt5map;
    stadt6map = new Tstadt6map;
    questanalyse = new Tquestanalyse;
    questanalyse->FormCreate();
    DropGenerator = new TDropGenerator;
    macrolist = new Tmacrolist;
    emokisland = new Temokisland;
    complete = true;
}

WindowSet::~WindowSet()
{
    complete = false;
    // Last created, first destroyed; the main window goes last.
    destroy(emokisland);
    destroy(macrolist);
    destroy(DropGenerator);
    destroy(questanalyse);
    destroy(stadt6map);
    destroy(stadt5map);
    destroy(stadt4map);
    destroy(stadt3map);
    destroy(stadt2map);
    destroy(stadt1map);
    destroy(dungeon4map);
    destroy(dungeon3map);
    destroy(dungeon2map);
    destroy(Filter);
    destroy(dungeon1map);
    destroy(faq);
    destroy(infoZORWorld);
    destroy(Spenden);
    destroy(Form1);
}
