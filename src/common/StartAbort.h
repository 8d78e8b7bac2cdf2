#pragma once

#include <functional>

// The orderly stop after a failed data load. A loader that found a missing or
// changed data file shows its own message and calls abortStart(); start-up
// still creates the remaining windows, and the main window closes without the
// close question as soon as the event loop runs.
extern bool startAborted;

void abortStart();

// What stopping does, installed by the main window while it exists: it closes
// the main window once the program is running. Without a handler abortStart()
// only sets the flag.
void setStartAbortHandler(std::function<void()> handler);
