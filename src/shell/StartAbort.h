#pragma once

// The orderly stop after a failed data load. A loader that found a missing or
// changed data file shows its own message and calls AbortStart(); start-up
// still creates the remaining windows, and the main window closes without the
// close question as soon as the event loop runs.
extern bool FatalStartFlag;

void AbortStart();
