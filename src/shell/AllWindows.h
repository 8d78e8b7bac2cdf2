#pragma once

// Every window of the program with the pointer the window set keeps for it,
// for code that reaches them all: the window set itself, tests and benchmarks.
#include "areamaps/AreaWindows.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "shell/MainWindow.h"
