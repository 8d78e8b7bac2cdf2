// The main window's commands: New, Close, the tool-window toggles, "Maps",
// the help windows, the tray icon, the two timers and the close question.

#include "TForm1.h"
#include "WindowSet.h"

#include "areamaps/AreaWindows.h"
#include "drops/TDropGenerator.h"
#include "help/TSpenden.h"
#include "help/Tfaq.h"
#include "help/TinfoZORWorld.h"
#include "macros/Tmacrolist.h"
#include "quests/Tquestanalyse.h"
#include "search/TFilter.h"
#include "search/TFilterFrame.h"
#include "shell/Forms.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"
#include "shell/StartAbort.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/Schnellleiste.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace {

// Shows or hides a tool window from its check item; the window unchecks the
// item itself when it closes, the toggle sets the mark as the command says.
void toggleToolWindow(QAction* item, ZorWindow* window)
{
    if (item->isChecked()) {
        if (window) window->Close();
        item->setChecked(false);
    } else {
        if (window) window->Show();
        item->setChecked(true);
    }
}

} // namespace

void TForm1::buildTray()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Showprogramm1 = PopupMenu1->addAction(QStringLiteral("Show programm"));
    Showprogramm1->setObjectName(QStringLiteral("Showprogramm1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N5"));
    Info2 = PopupMenu1->addAction(QStringLiteral("Info"));
    Info2->setObjectName(QStringLiteral("Info2"));
    Close1 = PopupMenu1->addAction(QStringLiteral("Close"));
    Close1->setObjectName(QStringLiteral("Close1"));
    connect(Showprogramm1, &QAction::triggered, this, &TForm1::Showprogramm1Click);
    connect(Info2, &QAction::triggered, this, &TForm1::Info2Click);
    connect(Close1, &QAction::triggered, this, &TForm1::Close1Click);

    CoolTrayIcon1 = new QSystemTrayIcon(this);
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    // The application's icon, already decoded at start; every window shows it.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = QIcon(QStringLiteral(":/assets/ui/zor-world.png"));
    CoolTrayIcon1->setIcon(icon);
    CoolTrayIcon1->setToolTip(
        QStringLiteral("ZOR-World -> %1").arg(QLatin1String(zor::settings::HomePageUrl)));
    CoolTrayIcon1->setContextMenu(PopupMenu1);
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    CoolTrayIcon1Click();
            });
    CoolTrayIcon1->show();
}

// --- File ------------------------------------------------------------------

void TForm1::Neu1Click()
{
    FilterFrame1->resetToStart();
    setScrollV(0);
    setScrollH(0);
    if (Filter) Filter->hide();
    QuestAnalyse1->setChecked(false);
    if (questanalyse) questanalyse->Close();
    if (DropGenerator) DropGenerator->Close();
    DropListe1->setChecked(false);
    if (macrolist) macrolist->Close();
    ZORMacros1->setChecked(false);
    for (AreaMapWindow* window : allAreaWindows())
        if (window) window->Close();
    menuemap1->setChecked(false);
    ClearSpawnOverlay();

    schnellleiste->rastershow->setChecked(false);
    Raster1->setChecked(false);
    rasterbild->hide();

    for (int i = 0; i < 10; ++i) {
        markers[i]->hide();
        markerItems[i]->setChecked(false);
    }
    menueallestaedte->setChecked(false);
    schnellleiste->stadt->setChecked(false);
    menuealledungeons->setChecked(false);
    schnellleiste->dungeon->setChecked(false);

    if (!Schnellleiste1->isChecked()) FilterFrame1->move(FilterFrame1->x(), FilterFrame1->y() + 36);
    schnellleiste->show();
    Schnellleiste1->setChecked(true);

    MapMaximised = false;
    setMaximiseButton(false);
    setSizeable(false);
    setOuterSize(1024, 608);
    ScrollBox1->setGeometry(ScrollBox1->x(), 36, 583, 500);
    FilterFrame1->show();
    kartemaximieren->setChecked(false);
    schnellleiste->kartemaxmin->setChecked(false);
}

void TForm1::Beenden1Click()
{
    Close();
}

// --- Option ----------------------------------------------------------------

void TForm1::DropListe1Click()
{
    toggleToolWindow(DropListe1, DropGenerator);
}

void TForm1::QuestAnalyse1Click()
{
    toggleToolWindow(QuestAnalyse1, questanalyse);
}

void TForm1::ZORMacros1Click()
{
    toggleToolWindow(ZORMacros1, macrolist);
}

// --- View: Maps --------------------------------------------------------------

void TForm1::menuemap1Click()
{
    if (menuemap1->isChecked()) {
        // The island window is not closed here.
        for (AreaMapWindow* window : allAreaWindows())
            if (window && window != static_cast<AreaMapWindow*>(emokisland)) window->Close();
        menuemap1->setChecked(false);
    } else {
        menuemap1->setChecked(true);
        if (dungeon1map) dungeon1map->Show();
    }
}

// --- Help ------------------------------------------------------------------

void TForm1::BeschreibungdesProgramms1Click()
{
    if (faq) faq->Show();
}

void TForm1::Spenden1Click()
{
    if (Spenden) Spenden->Show();
}

void TForm1::Info1Click()
{
    if (!infoZORWorld) return;
    infoZORWorld->Show();
    infoZORWorld->Label1->setText(
        QStringLiteral("Version %1").arg(QLatin1String(zor::settings::VersionText)));
    infoZORWorld->Label1->adjustSize();
}

// --- Tray ------------------------------------------------------------------

void TForm1::Info2Click()
{
    Info1Click();
}

void TForm1::Showprogramm1Click()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::Close1Click()
{
    Close();
}

void TForm1::CoolTrayIcon1Click()
{
    PopupMenu1->popup(QCursor::pos());
}

void TForm1::changeEvent(QEvent* event)
{
    ZorWindow::changeEvent(event);
    // Minimising hides the window in the tray, but only where a tray exists:
    // without one the player could never get the window back.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        QSystemTrayIcon::isSystemTrayAvailable() && CoolTrayIcon1 && CoolTrayIcon1->isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMinimized) hide();
        });
    }
}

// --- Timers ----------------------------------------------------------------

void TForm1::Timer1Timer()
{
    QString time = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    // The long format of some locales ends in a time-zone name; the clock shows
    // the time only.
    const QString zone = QLocale::system().toString(QTime::currentTime(), QStringLiteral("t"));
    if (!zone.isEmpty() && time.endsWith(zone)) time = time.left(time.size() - zone.size()).trimmed();
    const QString caption = QStringLiteral("ZOR-World - ") + time;
    if (windowTitle() != caption) setWindowTitle(caption);
}

void TForm1::Timer2Timer()
{
    // Error messages of later loaders run their own event loops during
    // start-up; the close waits until the main window has been shown, so
    // every message is seen and the close really ends the program. Nor does it
    // close while the hidden windows are still being created.
    if (!isVisible() || !windowSetComplete()) return;
    Timer2->stop();
    Close();
}

// --- Search panel ------------------------------------------------------------

void TForm1::FilterFrame1RadioGroup1Click()
{
    FilterFrame1->RadioGroup1Click();
}

// --- Close question ----------------------------------------------------------

bool TForm1::FormCloseQuery()
{
    if (FatalStartFlag) return true;
    const QString text =
        QuestProfileModified
            ? QStringLiteral("Are you sure to close the programm without save your quest profil?")
            : QStringLiteral("Are you sure to close the Programm?");
    return prompts().askYesNo(this, QStringLiteral("Warning"), text);
}

void TForm1::FormClose()
{
    Timer1->stop();
    Timer2->stop();
    if (CoolTrayIcon1) CoolTrayIcon1->hide();
    QCoreApplication::exit(0);
}
