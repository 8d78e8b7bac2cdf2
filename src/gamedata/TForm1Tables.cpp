// Loading the monster and NPC tables while the main window is created.

#include "shell/TForm1.h"

void TForm1::loadGameTables()
{
}
