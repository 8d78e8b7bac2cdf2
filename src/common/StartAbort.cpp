/*
 * Sets the abort flag before running the single handler, which therefore sees it set; installing
 * another handler replaces the first.
 */
#include "StartAbort.h"

#include <utility>

bool startAborted = false;

namespace {
std::function<void()>& abortHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void abortStart()
{
    startAborted = true;
    if (abortHandler()) abortHandler()();
}

void setStartAbortHandler(std::function<void()> handler)
{
    abortHandler() = std::move(handler);
}
