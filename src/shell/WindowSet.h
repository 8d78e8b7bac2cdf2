#pragma once

// Creates the program's 19 windows in their fixed order, each hidden, running
// each window's creation handler before the next window is created, and sets
// the program-wide window names. Destroying the set destroys the windows and
// clears the names, so tests can build a fresh set each time.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;
};
