#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// The time as the main window's caption shows it: the locale's long time
// format without the time-zone name, wherever the locale puts it (first,
// last, or in brackets).
QString clockText(const QLocale& locale, QTime time);
