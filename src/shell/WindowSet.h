#pragma once

// Creates the program's 19 windows in their fixed order, each hidden, running
// each window's creation handler before the next window is created, and sets
// the program-wide window names. Destroying the set destroys the windows and
// clears the names, so tests can build a fresh set each time.
class WindowSet {
public:
    WindowSet();
    // Creates the main window only (with its creation handler); the other
    // windows follow with createOthers(). The program uses this to show its
    // map before it builds the 18 hidden windows.
    enum class MainWindowFirst { Yes };
    explicit WindowSet(MainWindowFirst);
    void createOthers();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;
};

// True once all 19 windows exist. Until then a stopped start does not close
// the main window: the windows still to come must be created first.
bool windowSetComplete();
