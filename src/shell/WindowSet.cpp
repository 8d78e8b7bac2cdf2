#include "WindowSet.h"

#include "MainWindow.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapMarks.h"
#include "areamaps/MarksWindow.h"
#include "common/Prompts.h"
#include "drops/DropGeneratorWindow.h"
#include "drops/ItemFinding.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FindEntries.h"
#include "search/FloatingSearchWindow.h"
#include "search/SpawnPresenter.h"

#include <QDir>
#include <QTimer>

WindowSet::WindowSet(Prompts& prompts)
    : WindowSet(prompts, Options())
{}

WindowSet::WindowSet(Prompts& prompts, Options options)
    : m_prompts(prompts)
    , m_installation(std::move(options.installation))
    , m_loadsData(!options.gameData)
    , m_gameData(options.gameData ? std::move(*options.gameData) : GameData())
    , m_findIndex([this] {
        return monsterFindEntries(m_gameData) + npcFindEntries(m_gameData) + itemFindEntries(m_gameData) +
               placeFindEntries();
    })
{
    m_mainWindow = std::make_unique<MainWindow>(m_gameData, m_searchCategory, m_findIndex, prompts,
                                                std::move(options.mapTiles));
    // The profile folder of the installation is never a folder of the system
    // or of someone else (gamedata/Installation.h).
    QDir().mkpath(m_installation.questProfileFolder());
    if (m_loadsData) {
        // The NPC table loads whatever became of the monster table, so a
        // broken installation reports every broken file, monster first.
        const QString monsterMessage = m_gameData.loadMonsters(m_installation);
        if (!monsterMessage.isEmpty()) {
            reportFailedLoad(m_mainWindow.get(), monsterMessage);
            stopStart();
        }
        const QString npcMessage = m_gameData.loadNpcs(m_installation);
        if (!npcMessage.isEmpty()) {
            reportFailedLoad(m_mainWindow.get(), npcMessage);
            stopStart();
        }
    }
    loadMarks(options.marksFile);
    if (!options.mainWindowFirst) createOthers();
}

WindowSet::~WindowSet() = default;

void WindowSet::loadMarks(const QString& marksFile)
{
    if (marksFile.isEmpty()) return;
    m_markStore = std::make_unique<MarkStore>(m_markBook, marksFile);
    m_marksMessage = m_markStore->load();
    // A write that fails is told once, over the window the player works in.
    QObject::connect(m_markStore.get(), &MarkStore::saveFailed, m_mainWindow.get(),
                     [this](const QString& message) {
                         QWidget* parent = m_marksWindow && m_marksWindow->isVisible()
                                               ? static_cast<QWidget*>(m_marksWindow.get())
                                               : m_mainWindow.get();
                         m_prompts.showError(parent, applicationTitle(), message);
                     });
}

void WindowSet::reportFailedLoad(QWidget* parent, const QString& message)
{
    // A message box shows the program's icon, though the start has not set
    // it yet.
    MainWindow::useProgramIcon();
    m_prompts.showError(parent, QLatin1String(zor::DataErrorCaption), message);
}

void WindowSet::stopStart()
{
    m_startStopped = true;
    m_mainWindow->stopAfterFailedStart();
}

void WindowSet::createOthers()
{
    if (m_donationWindow) return;
    m_mainWindow->showTrayIcon();
    m_donationWindow = std::make_unique<DonationWindow>(m_prompts);
    m_donationWindow->initialise();
    m_aboutWindow = std::make_unique<AboutWindow>(m_prompts);
    m_faqWindow = std::make_unique<FaqWindow>(m_prompts);
    m_areaWindows = std::make_unique<AreaWindows>(m_prompts);
    m_spawnPresenter =
        std::make_unique<SpawnPresenter>(m_mainWindow->worldMap(), *m_areaWindows, m_gameData, m_prompts);
    m_mapMarks = std::make_unique<MapMarks>(m_mainWindow->worldMap(), *m_areaWindows, m_markBook);
    m_floatingSearchWindow = std::make_unique<FloatingSearchWindow>(m_searchCategory, m_gameData, m_findIndex,
                                                                    *m_spawnPresenter, m_prompts);
    m_questWindow = std::make_unique<QuestWindow>(m_gameData, m_installation.questProfileFolder(),
                                                  m_installation.settingsPath(), m_prompts);
    if (m_loadsData) {
        // The quest database loads once the town and dungeon windows exist.
        const QString message = m_gameData.loadQuests(m_installation);
        if (!message.isEmpty()) {
            reportFailedLoad(m_questWindow.get(), message);
            // The window is still hidden; closing it runs its close handling.
            m_questWindow->closeWindow();
            stopStart();
        }
    }
    m_dropGenerator = std::make_unique<DropGeneratorWindow>(m_gameData, *m_spawnPresenter, m_prompts);
    m_macroEditor = std::make_unique<MacroEditorWindow>(m_prompts);
    m_marksWindow =
        std::make_unique<MarksWindow>(m_markBook, m_mainWindow->worldMap(), *m_areaWindows, m_prompts);

    // A name in a quest step leads to the monster's spawns, the NPC's place
    // or the item's droppers; the quest window keeps the focus.
    QObject::connect(m_questWindow.get(), &QuestWindow::linkFollowed, m_questWindow.get(),
                     [this](QuestLinkKind kind, const QString& name) { followQuestLink(kind, name); });
    // The about window leads to the donation window.
    QObject::connect(m_aboutWindow.get(), &AboutWindow::donationRequested, m_donationWindow.get(),
                     [this] { m_donationWindow->showWindow(); });
    m_mainWindow->useWindows({*m_donationWindow, *m_aboutWindow, *m_faqWindow, *m_areaWindows,
                              *m_spawnPresenter, *m_floatingSearchWindow, *m_questWindow, *m_dropGenerator,
                              *m_macroEditor, *m_marksWindow});
    m_complete = true;
    // A marks file that could not be read is told over the shown map, once
    // the start is done.
    if (!m_marksMessage.isEmpty())
        QTimer::singleShot(0, m_mainWindow.get(), [this, message = std::exchange(m_marksMessage, {})] {
            m_prompts.showError(m_mainWindow.get(), applicationTitle(), message);
        });
}

void WindowSet::followQuestLink(QuestLinkKind kind, const QString& name)
{
    switch (kind) {
    case QuestLinkKind::Monster:
        m_spawnPresenter->reveal(SearchCategory::Kind::Monster, name, m_questWindow.get());
        return;
    case QuestLinkKind::Npc:
        m_spawnPresenter->reveal(SearchCategory::Kind::Npc, name, m_questWindow.get());
        return;
    case QuestLinkKind::Item:
        m_dropGenerator->showItem(name, ZorWindow::Focus::Keep);
        return;
    }
}
