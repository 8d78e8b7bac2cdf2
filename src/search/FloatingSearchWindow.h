#pragma once

#include "FindIndex.h"
#include "SearchCategory.h"
#include "common/ZorWindow.h"

class FindBox;
class GameData;
class SearchPanel;
class SpawnPresenter;

// The floating search window shown while the world map is maximised: a search
// panel of its own, sharing the category with the main window's, and a find
// box below it. Closing it ends the maximised layout: the main window listens
// to closed().
class FloatingSearchWindow : public ZorWindow {
    Q_OBJECT
public:
    FloatingSearchWindow(SearchCategory& category, const GameData& data, const FindIndex& findIndex,
                         SpawnPresenter& presenter, Prompts& prompts);

    // Puts the keyboard focus in the find box, its text selected.
    void focusFindBox();

signals:
    // A row of the find box was acted on; the main window shows it.
    void found(const FindEntry& entry);

private:
    SearchPanel* m_searchPanel = nullptr;
    FindBox* m_findBox = nullptr;
};
