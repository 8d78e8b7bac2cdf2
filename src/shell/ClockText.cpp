#include "ClockText.h"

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
    // that stood beside it: a run of blanks becomes one space.
    auto opening = [](QChar c) { return c == u'(' || c == u'[' || c == u'\uFF08'; };
    auto closing = [](QChar c) { return c == u')' || c == u']' || c == u'\uFF09'; };
    QString cleaned;
    cleaned.reserve(result.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (opening(result[i])) {
            qsizetype end = i + 1;
            while (end < result.size() && result[end].isSpace())
                ++end;
            if (end < result.size() && closing(result[end])) {
                i = end;
                continue;
            }
        }
        cleaned += result[i];
    }
    QString collapsed;
    collapsed.reserve(cleaned.size());
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        qsizetype end = i;
        while (end < cleaned.size() && cleaned[end].isSpace())
            ++end;
        if (end - i >= 2) {
            collapsed += u' ';
            i = end - 1;
        } else {
            collapsed += cleaned[i];
        }
    }
    return collapsed.trimmed();
}

} // namespace

QString clockText(const QLocale& locale, QTime time)
{
    return locale.toString(time, formatWithoutZone(locale.timeFormat(QLocale::LongFormat))).trimmed();
}

QString ClockText::text(const QLocale& locale, QTime time)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    if (format != m_format || m_withoutZone.isNull()) {
        m_withoutZone = formatWithoutZone(format);
        m_format = format;
    }
    return locale.toString(time, m_withoutZone).trimmed();
}

int msUntilNextSecond(QTime now)
{
    return 1000 - now.msec();
}
