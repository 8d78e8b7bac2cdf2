#include "ClockText.h"

#include <QRegularExpression>

namespace {

// The locale's format with every time-zone field ("t", "tt", ...) removed;
// quoted literal text is kept as it is.
QString formatWithoutZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        result += c;
    }
    // Brackets that held only the zone go with it, and so do the blanks
    // that stood beside it.
    static const QRegularExpression emptyBrackets(QStringLiteral("[(\\[（]\\s*[)\\]）]"));
    static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
    result.remove(emptyBrackets);
    result.replace(blanks, QStringLiteral(" "));
    return result.trimmed();
}

} // namespace

QString clockText(const QLocale& locale, QTime time)
{
    return locale.toString(time, formatWithoutZone(locale.timeFormat(QLocale::LongFormat))).trimmed();
}
