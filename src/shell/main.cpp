// ZOR-World: the companion for ZOR-Online.

#include "MainWindow.h"
#include "SessionKeeper.h"
#include "StartGuard.h"
#include "WindowSet.h"
#include "common/Prompts.h"
#include "common/Settings.h"
#include "gamedata/Installation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QWindow>

#include <cstdio>

namespace {

// Runs the event loop, without the player's input, until the shown main
// window is on screen (or a second has passed), and paints it.
void waitForFirstPaint(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    const QWindow* handle = window->windowHandle();
    while (handle && !handle->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    // Paint now: the frame goes to the display at once instead of after the
    // hidden windows are built.
    if (handle && handle->isExposed()) window->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    // One copy per user: a second start asks the running copy to come
    // forward and ends, silently and without a display.
    zor::StartGuard guard(QString::fromLatin1(zor::settings::InstanceKey));
    if (guard.anotherCopyRuns()) {
        QCoreApplication core(argc, argv);
        guard.askRunningCopyToComeForward();
        return 0;
    }
    if (!guard.holdsClaim()) {
        // Nothing to prove that this is the only copy: said once, then the
        // program runs as the copy it is.
        std::fprintf(stderr,
                     "zor-world: no folder of the user's own holds the lock that keeps a second "
                     "copy from starting (tried: %s); starting without it\n",
                     qPrintable(zor::StartGuard::defaultFolders().join(QStringLiteral(", "))));
    }

    WindowSet::Options start;

    // The desktop shows the program as "ZOR-World" (window class and the
    // accessibility tree). No display name: Qt would append it to every title,
    // and the main window's caption is the clock.
    QApplication::setApplicationName(QStringLiteral("ZOR-World"));
    QApplication::setApplicationVersion(QString::fromLatin1(zor::settings::VersionText));
    QApplication::setDesktopFileName(QStringLiteral("zor-world"));
    QApplication app(argc, argv);
    // The map's first frame waits for its tiles: they decode on the pool
    // while the windows are built, at the level for the screen's pixel
    // ratio, which is known once the application exists. A session that
    // restores another view drops them and decodes its own.
    start.mapTiles = MainWindow::startDecodingMap(app.devicePixelRatio());
    // The data beside the program or in its prefix's share folder; the quest
    // profiles beside it or in the user's data folder.
    const zor::Installation installation =
        zor::findInstallation(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    start.installation = installation;
    start.marksFile = installation.marksPath();
    // The program ends when the main window closes, not when the last visible
    // window goes (the main window may sit in the tray).
    app.setQuitOnLastWindowClosed(false);

    // The main window shows its map first; the 18 hidden windows are created
    // right after, before the player's first click or key is handled. After a
    // failed data load everything is created before the main window shows.
    DialogPrompts prompts;
    start.mainWindowFirst = true;
    WindowSet windows(prompts, std::move(start));
    MainWindow& mainWindow = windows.mainWindow();
    const bool showFirst = !windows.startStopped();
    // The last session comes back before the first frame: the main window's
    // place and view before it shows, the map's zoom and scroll position as
    // soon as the map has its size.
    SessionKeeper session(windows, sessionFilePath(installation, QStandardPaths::writableLocation(
                                                                     QStandardPaths::AppConfigLocation)));
    if (showFirst) {
        session.restoreMainWindow();
        mainWindow.showWindow();
        session.restoreMapView();
        waitForFirstPaint(&mainWindow);
    }
    // The desktop takes the program's icon from the shown window a moment
    // after the map's first frame, which does not wait for it.
    MainWindow::useProgramIcon();
    // A later start brings the main window back, as "Show programm" does.
    // Its request waits until the event loop runs, when every window exists
    // (a message box of a failed load runs its own loop before that).
    if (showFirst) {
        QObject::connect(&guard, &zor::StartGuard::comeForwardRequested, &mainWindow,
                         [&windows, &mainWindow] {
                             if (windows.isComplete()) mainWindow.showFromTray();
                         });
        guard.answerLaterStarts();
    }
    windows.createOthers();
    if (!showFirst) mainWindow.showWindow();
    // A start that stops on a broken installation keeps the stored session.
    const bool keepsSession = !windows.startStopped();
    if (keepsSession) session.restoreOthers();
    app.exec();
    if (keepsSession && !windows.startStopped()) session.save();
    return 0;
}
