#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// The time as the main window's caption shows it: the locale's long time
// format without the time-zone name, wherever the locale puts it (first,
// last, or in brackets).
QString clockText(const QLocale& locale, QTime time);

// The same for a clock that asks again and again: the format is worked out
// once per locale format.
class ClockText {
public:
    QString text(const QLocale& locale, QTime time);

private:
    QString m_format;
    QString m_withoutZone;
};

// How long after `now` the next second begins, in ms (1 to 1000): when a
// clock that shows seconds must change.
int msUntilNextSecond(QTime now);
