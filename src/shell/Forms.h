#pragma once

// The window set: one instance of every window class, created at start-up in
// a fixed order and reachable program-wide by the window's name. The pointers
// are set by WindowSet while it creates the windows and cleared when it
// destroys them.

class TForm1;
class TSpenden;
class TinfoZORWorld;
class Tfaq;
class Tdungeon1map;
class TFilter;
class Tdungeon2map;
class Tdungeon3map;
class Tdungeon4map;
class Tstadt1map;
class Tstadt2map;
class Tstadt3map;
class Tstadt4map;
class Tstadt5map;
class Tstadt6map;
class Tquestanalyse;
class TDropGenerator;
class Tmacrolist;
class Temokisland;

extern TForm1* Form1;
extern TSpenden* Spenden;
extern TinfoZORWorld* infoZORWorld;
extern Tfaq* faq;
extern Tdungeon1map* dungeon1map;
extern TFilter* Filter;
extern Tdungeon2map* dungeon2map;
extern Tdungeon3map* dungeon3map;
extern Tdungeon4map* dungeon4map;
extern Tstadt1map* stadt1map;
extern Tstadt2map* stadt2map;
extern Tstadt3map* stadt3map;
extern Tstadt4map* stadt4map;
extern Tstadt5map* stadt5map;
extern Tstadt6map* stadt6map;
extern Tquestanalyse* questanalyse;
extern TDropGenerator* DropGenerator;
extern Tmacrolist* macrolist;
extern Temokisland* emokisland;
