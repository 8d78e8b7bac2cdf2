#pragma once

#include "SearchCategory.h"
#include "common/ZorWindow.h"

class GameData;
class SearchPanel;
class SpawnPresenter;

// The floating search window shown while the world map is maximised: a search
// panel of its own, sharing the category with the main window's. Closing it
// ends the maximised layout: the main window listens to closed().
class FloatingSearchWindow : public ZorWindow {
    Q_OBJECT
public:
    FloatingSearchWindow(SearchCategory& category, const GameData& data, SpawnPresenter& presenter,
                         Prompts& prompts);

private:
    SearchPanel* m_searchPanel = nullptr;
};
