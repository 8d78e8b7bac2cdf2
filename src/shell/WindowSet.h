#pragma once

#include "gamedata/GameData.h"
#include "gamedata/Installation.h"
#include "quests/QuestLinks.h"
#include "search/FindIndex.h"
#include "search/SearchCategory.h"
#include "worldmap/MarkBook.h"
#include "worldmap/MarkStore.h"
#include "worldmap/WorldMapView.h"

#include <memory>
#include <optional>

class AboutWindow;
class AreaWindows;
class DonationWindow;
class DropGeneratorWindow;
class FaqWindow;
class FloatingSearchWindow;
class MacroEditorWindow;
class MainWindow;
class MapMarks;
class MarksWindow;
class Prompts;
class QuestWindow;
class SpawnPresenter;

// The program's windows, its game data and what the windows share: created in
// a fixed order at start-up, each window hidden, and owned here until the
// program ends. The set loads the game data (a data file that fails to load
// is reported, and the start stops: the main window closes as soon as the
// program runs), hands every window the references it needs and wires them
// together. Destroying the set destroys the windows, last created first.
class WindowSet {
public:
    struct Options {
        // Where the data files and the quest profiles are.
        zor::Installation installation;
        // Tables of one's own (tests): nothing is loaded.
        std::optional<GameData> gameData;
        // Create the main window only; the others follow with createOthers().
        // The program uses this to show its map before it builds the hidden
        // windows.
        bool mainWindowFirst = false;
        // The file the player's marks are kept in (read at once, written
        // after every change); empty: the marks live only while the set does.
        QString marksFile;
        // The map's first tiles, decoded ahead.
        MapTiles::DecodesAhead mapTiles;
    };

    // Every window, with the game data of the working directory.
    explicit WindowSet(Prompts& prompts);
    WindowSet(Prompts& prompts, Options options);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Creates every window after the main window, in their fixed order, and
    // loads the quest database once the area windows exist. Runs once.
    void createOthers();
    // True once every window exists.
    bool isComplete() const { return m_complete; }
    // True when a data file failed to load: the start stops.
    bool startStopped() const { return m_startStopped; }

    const GameData& gameData() const { return m_gameData; }
    SearchCategory& searchCategory() { return m_searchCategory; }
    // Every name the find boxes search: the game data's monsters and NPCs,
    // the drop generator's items, the places; read when first searched.
    const FindIndex& findIndex() const { return m_findIndex; }
    // The player's own marks, drawn on the maps and listed by the marks window.
    MarkBook& markBook() { return m_markBook; }
    MainWindow& mainWindow() { return *m_mainWindow; }
    // The windows created by createOthers().
    DonationWindow& donationWindow() { return *m_donationWindow; }
    AboutWindow& aboutWindow() { return *m_aboutWindow; }
    FaqWindow& faqWindow() { return *m_faqWindow; }
    AreaWindows& areaWindows() { return *m_areaWindows; }
    SpawnPresenter& spawnPresenter() { return *m_spawnPresenter; }
    FloatingSearchWindow& floatingSearchWindow() { return *m_floatingSearchWindow; }
    QuestWindow& questWindow() { return *m_questWindow; }
    DropGeneratorWindow& dropGenerator() { return *m_dropGenerator; }
    MacroEditorWindow& macroEditor() { return *m_macroEditor; }
    MarksWindow& marksWindow() { return *m_marksWindow; }

private:
    // Shows a loader's message (with `parent` as its window) and stops the start.
    void reportFailedLoad(QWidget* parent, const QString& message);
    void stopStart();
    // Shows what a quest step's name leads to.
    void followQuestLink(QuestLinkKind kind, const QString& name);
    // Reads the marks file into the book; what went wrong with it is told
    // once every window exists.
    void loadMarks(const QString& marksFile);

    Prompts& m_prompts;
    const zor::Installation m_installation;
    const bool m_loadsData;
    bool m_complete = false;
    bool m_startStopped = false;
    // Declared in the order of creation: destroyed last created first.
    GameData m_gameData;
    SearchCategory m_searchCategory;
    FindIndex m_findIndex;
    MarkBook m_markBook;
    // Goes before the book, writing a change that still waits.
    std::unique_ptr<MarkStore> m_markStore;
    QString m_marksMessage;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<DonationWindow> m_donationWindow;
    std::unique_ptr<AboutWindow> m_aboutWindow;
    std::unique_ptr<FaqWindow> m_faqWindow;
    std::unique_ptr<AreaWindows> m_areaWindows;
    std::unique_ptr<SpawnPresenter> m_spawnPresenter;
    std::unique_ptr<MapMarks> m_mapMarks;
    std::unique_ptr<FloatingSearchWindow> m_floatingSearchWindow;
    std::unique_ptr<QuestWindow> m_questWindow;
    std::unique_ptr<DropGeneratorWindow> m_dropGenerator;
    std::unique_ptr<MacroEditorWindow> m_macroEditor;
    std::unique_ptr<MarksWindow> m_marksWindow;
};
