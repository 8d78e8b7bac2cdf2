/*
 * Carries the session between its file and the windows, in both directions. The restore steps read
 * m_stored, which is filled once in the constructor; collect() builds a fresh session from the
 * live windows, and save() writes that one, leaving m_stored as it was. Windows are matched to
 * their entries by object name, so renaming a window loses its stored place. Watching begins at
 * the end of restoreOthers(), and from there every watched change goes through scheduleSave() and
 * its one timer.
 */
#include "SessionKeeper.h"

#include "MainWindow.h"
#include "QuickBar.h"
#include "WindowSet.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "areamaps/MarksWindow.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace {

// The primary screen goes first and is skipped in the loop, so it is listed once. Available
// geometry leaves out space the desktop reserves, such as a task bar.
QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas << screen->availableGeometry();
    return areas;
}

} // namespace

// The file is read through m_path because path has been moved from by then; m_path must stay
// declared before m_stored for this to work.
SessionKeeper::SessionKeeper(WindowSet& windows, QString path, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_path(std::move(path))
    , m_stored(readSessionFile(m_path))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(SaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &SessionKeeper::save);
}

// Until the window set is complete the list holds the main window alone, and the other windows are
// not asked for.
QList<ZorWindow*> SessionKeeper::windows() const
{
    QList<ZorWindow*> all = {&m_windows.mainWindow()};
    if (!m_windows.isComplete()) return all;
    all << &m_windows.donationWindow() << &m_windows.aboutWindow() << &m_windows.faqWindow();
    m_windows.areaWindows().forEach([&all](AreaMapWindow& window) { all << &window; });
    all << &m_windows.floatingSearchWindow() << &m_windows.questWindow() << &m_windows.dropGenerator()
        << &m_windows.macroEditor() << &m_windows.marksWindow();
    return all;
}

// Makes no completeness check of its own: callers test isComplete() first.
QList<ZorWindow*> SessionKeeper::toolWindows() const
{
    return {&m_windows.questWindow(), &m_windows.dropGenerator(), &m_windows.macroEditor(),
            &m_windows.marksWindow()};
}

ZorWindow* SessionKeeper::windowNamed(const QString& name) const
{
    for (ZorWindow* window : windows())
        if (window->objectName() == name) return window;
    return nullptr;
}

// A window without a stored entry stays where it is. The resize comes first, so that the rectangle
// brought on screen has the final size. That rectangle takes the larger of frame and window in
// each direction: a window of 800 by 600 in a frame of 810 by 640 counts as 810 by 640. Only the
// resulting corner is used, so the fitting never changes a window's size.
void SessionKeeper::restorePlace(ZorWindow& window) const
{
    if (!m_stored) return;
    const auto place = m_stored->places.constFind(window.objectName());
    if (place == m_stored->places.cend()) return;
    if (window.isSizeable()) window.resize(place->size());
    const QRect shown = bringOnScreen(
        QRect(place->topLeft(), window.frameGeometry().size().expandedTo(window.size())), screenAreas());
    window.restorePlace(shown.topLeft());
}

void SessionKeeper::restoreMainWindow()
{
    if (!m_stored) return;
    MainWindow& main = m_windows.mainWindow();
    main.restoreView(*m_stored);
    restorePlace(main);
}

void SessionKeeper::restoreMapView()
{
    if (m_stored) m_windows.mainWindow().restoreMapView(*m_stored);
}

void SessionKeeper::restoreOthers()
{
    if (m_stored && m_windows.isComplete()) {
        const StoredSession& session = *m_stored;
        // The main window is left out: restoreMainWindow() has its place in hand.
        for (ZorWindow* window : windows())
            if (window != &m_windows.mainWindow()) restorePlace(*window);
        // The maximised layout's search window opens with the layout.
        if (m_windows.mainWindow().isMapMaximised())
            m_windows.floatingSearchWindow().showWindow(ZorWindow::Focus::Keep);
        AreaWindows& areas = m_windows.areaWindows();
        areas.forEach([&session](AreaMapWindow& window) {
            // This return ends the work for one window only; forEach goes on with the next.
            if (!session.openWindows.contains(window.objectName())) return;
            window.showWindow(ZorWindow::Focus::Keep);
            const auto level = session.levels.constFind(window.objectName());
            if (level == session.levels.cend()) return;
            // The cast gives null for a map without several levels. A stored level above the count
            // is ignored: 5 on a map with 3 levels leaves the floor as it is.
            if (auto* levels = qobject_cast<MultiLevelMapWindow*>(&window))
                if (*level <= levels->levelCount()) levels->selectFloor(*level);
        });
        for (ZorWindow* tool : toolWindows())
            if (session.openWindows.contains(tool->objectName())) tool->showWindow(ZorWindow::Focus::Keep);
        QuestWindow& quests = m_windows.questWindow();
        // The profile is reopened even if the quest window stays closed. It has to come before the
        // check below, which asks whether a profile file is there.
        quests.reopenProfile(session.questProfile);
        if (quests.isVisible() && quests.hasProfileFile() && session.questEventList) quests.showEventQuests();
        m_windows.macroEditor().reopenFile(session.macroFile);
    }
    // Runs without a stored session too, so that a first session gets written.
    watch();
}

StoredSession SessionKeeper::collect() const
{
    StoredSession session;
    // pos() includes the frame and size() does not, which is how restorePlace() uses them: the
    // corner places the frame, the size goes to resize(). Windows not yet placed get no entry.
    for (ZorWindow* window : windows())
        if (window->isPlaced())
            session.places.insert(window->objectName(), QRect(window->pos(), window->size()));
    m_windows.mainWindow().storeViewIn(session);
    if (!m_windows.isComplete()) return session;

    m_windows.areaWindows().forEach([&session](AreaMapWindow& window) {
        if (!window.isVisible()) return;
        session.openWindows << window.objectName();
        if (auto* levels = qobject_cast<MultiLevelMapWindow*>(&window))
            session.levels.insert(window.objectName(), levels->frontLevel());
    });
    for (ZorWindow* tool : toolWindows())
        if (tool->isVisible()) session.openWindows << tool->objectName();
    const QuestWindow& quests = m_windows.questWindow();
    // Kept whether or not the quest window is visible, unlike the list of open windows above.
    if (quests.hasProfileFile()) session.questProfile = quests.rememberedFile();
    session.questEventList = quests.isEventListShown();
    const MacroEditorWindow& macros = m_windows.macroEditor();
    if (macros.hasOpenFile()) session.macroFile = macros.fileName();
    return session;
}

// Stopping the timer lets a direct call take the place of a pending write, so the same change is
// not written twice.
bool SessionKeeper::save()
{
    m_saveTimer.stop();
    return writeSessionFile(m_path, collect());
}

// The flag keeps a second call from doubling the connections. Windows and actions are looked up
// once, here, so those created later are not watched.
void SessionKeeper::watch()
{
    if (m_watching) return;
    m_watching = true;
    for (ZorWindow* window : windows())
        window->installEventFilter(this);
    MainWindow& main = m_windows.mainWindow();
    WorldMapView& map = main.worldMap();
    connect(&map, &WorldMapView::zoomChanged, this, &SessionKeeper::scheduleSave);
    connect(map.horizontalScrollBar(), &QScrollBar::valueChanged, this, &SessionKeeper::scheduleSave);
    connect(map.verticalScrollBar(), &QScrollBar::valueChanged, this, &SessionKeeper::scheduleSave);
    // Every menu command and quick-bar button of the main window may change
    // what is kept.
    for (QAction* action : main.findChildren<QAction*>())
        connect(action, &QAction::triggered, this, &SessionKeeper::scheduleSave);
    if (auto* quickBar = main.findChild<QuickBar*>())
        connect(quickBar, &QuickBar::clicked, this, &SessionKeeper::scheduleSave);
}

// Only notes the event and passes it on; the base class returns false, so the window still
// receives it.
bool SessionKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        scheduleSave();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Starting a running timer begins its wait anew: changes at 0 and 1000 ms lead to one write at
// 2500 ms. The delay also lets a command finish before collect() reads its result.
void SessionKeeper::scheduleSave()
{
    m_saveTimer.start();
}
