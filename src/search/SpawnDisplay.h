#pragma once

class AreaMapWindow;
class SearchPanel;
class WorldMapView;
enum class SpawnTarget;

// Showing where monsters and NPCs spawn: on the world map's overlay or on the
// overlays of the area map windows.

// The world map to paint on; the main window sets it while it exists.
void setSpawnDisplayWorldMap(WorldMapView* view);

// Closes the eleven area map windows (each runs its close handling, also when
// hidden), unchecks "Maps" and clears the world map's overlay.
void clearSpawnDisplay();

// Runs spawn row n (1..170): scrolls the world map to the row's view and paints
// its dots on the world map, or shows the row's area window on its front floor
// and paints the dots there. Expects clearSpawnDisplay() to have run.
void paintSpawnRow(int n);

// The area window a row targets, or nullptr for the world map.
AreaMapWindow* spawnTargetWindow(SpawnTarget target);

// A click in a panel's result list, for the monster and the NPC category.
void showMonsterSpawns(SearchPanel* panel);
void showNpcSpawn(SearchPanel* panel);
