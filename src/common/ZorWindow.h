#pragma once

#include <QWidget>

class QMenuBar;
class Prompts;

// Common behaviour of every ZOR-World window:
// - showWindow() makes the window visible and brings it forward; handleShow runs only
//   when the window was hidden, never for a window that is already shown.
// - closeWindow() runs the close handling (canClose, then handleClose) also when
//   the window is already hidden; other windows rely on that to reset it.
// - The title bar's close button takes the same path as closeWindow().
// - A window may build its contents (controls, lists, texts) the first time
//   they are needed instead of in its constructor: its constructor calls
//   deferContents(), and buildContents() runs once, through ensureBuilt(),
//   which every showing of the window calls before it becomes visible. The
//   window object itself, its size, its menus and its signals exist from the
//   start. Such a window keeps the controls it builds late in one struct that
//   a single accessor hands out, building them first (contents()), so no
//   method can touch a control that does not exist yet. The close handling of
//   such a window leaves contents that were never built alone: they are built
//   in the state it would give them.
// - Controls are placed at fixed positions on client(); a menu bar, when the
//   window has one, sits above the client area.
// - Every question, message, file dialog and web page of the window goes
//   through the prompts it was built with.
// - The window keeps its controls to itself: other code asks it for what it
//   needs, and tests find a control by its object name.
// - The keyboard: Enter presses the focused push button; Escape closes a tool
//   or help window as its close box does. Keys a control uses itself stay
//   with that control.
class ZorWindow : public QWidget {
    Q_OBJECT
public:
    enum class Frame {
        Main,         // the main window: ordinary frame
        Tool,         // small caption, close button only, stays on top
        ToolNoTopmost // small caption, close button only
    };

    // Whether showing a window gives it the keyboard focus. A map window that
    // the program opens for the player (a result, a pin, a menu command of the
    // main window) keeps the focus where the player is working.
    enum class Focus { Take, Keep };

    ZorWindow(Frame frame, Prompts& prompts, QWidget* parent = nullptr);

    Prompts& prompts() const { return m_prompts; }

    // A window the player opens (Focus::Take) comes to the front and takes
    // the focus; a help window then stays above the stay-on-top tool windows
    // too, until the player turns to another window.
    void showWindow(Focus focus = Focus::Take);
    // Shows the window as showWindow() does, for a result of what the player
    // does in `workingIn` (a window or a panel of one). A hidden window that
    // the player has not moved since the program placed it opens where it
    // does not cover `workingIn`, where the screen has room beside it, and
    // otherwise where showWindow() would open it.
    void showClearOf(const QWidget* workingIn, Focus focus = Focus::Keep);
    bool closeWindow();
    // Shows the window again as it was when it was hidden from outside (the
    // program going to the tray): its show handling does not run.
    void reappear();

    // Whether the window has its place on screen: it opens centred the first
    // time it shows, unless a place was given to it before.
    bool isPlaced() const { return m_placed; }
    // Puts the window's frame at `topLeft`, a place the player chose (the
    // last session's), now and when it first shows.
    void restorePlace(QPoint topLeft);
    // Forgets the window's place: the window opens centred again, and a
    // shown window is centred now.
    void forgetPlace();

    bool hasMenuBar() const { return m_menuBar != nullptr; }

    // Client size as the window layouts give it (menu bar excluded). A window
    // with a fixed border takes exactly this size; a sizeable one is resized.
    void setClientSize(int width, int height);
    QSize clientSize() const;
    int menuBarHeight() const;

    // Fixed border (the default) or a border the user may drag, with the
    // smallest client size the window may take.
    void setSizeable(bool sizeable, QSize minimumClient = QSize(1, 1));
    bool isSizeable() const { return m_sizeable; }

    // Let the client area follow the bounds of its visible controls.
    void fitClientToChildren(QSize minimum = QSize());

    // True while the close handling of this window runs.
    bool isClosing() const { return m_closing; }

    // Builds the window's contents now if that has not happened yet.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // Every showing of the window (show(), showWindow(), reappear()) builds
    // its contents first, so they are shown with it.
    void setVisible(bool visible) override;

signals:
    // The window was shown in the program's sense (after handleShow()).
    void opened();
    // The close handling ran and the window closes: emitted right after
    // handleClose(), whether closeWindow() or the title bar closed it.
    void closed();

protected:
    // The client area, where the window's controls are (object name
    // "client"), and the menu bar above it (made on first use).
    QWidget* client() const { return m_client; }
    QMenuBar* menuBar();

    // The contents built on first use, for a window whose constructor called
    // deferContents(); other windows build everything in their constructor.
    void deferContents() { m_built = false; }
    virtual void buildContents() {}
    virtual void handleShow() {}
    virtual bool canClose() { return true; }
    virtual void handleClose() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The place of the window's frame the first time it shows: centred on
    // the screen.
    QPoint centredPlace() const;
    // Moves the window's frame to `place`, noting that the program put it there.
    void placeAt(QPoint place);
    // Keeps the window above the stay-on-top windows (a help window the
    // player opened) or lets it go back among the ordinary windows.
    void keepInFront(bool front);

    Prompts& m_prompts;
    const Frame m_frame;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_closing = false;
    bool m_reappearing = false;
    bool m_placed = false;
    // Where the program last put the window's frame; a window found elsewhere
    // was moved by the player, whose place the program keeps.
    QPoint m_programPlace;
    bool m_placedByPlayer = false; // the place came from the last session
    bool m_inFront = false;
    bool m_sizeable = false;
    bool m_built = true;
    bool m_building = false;
};
