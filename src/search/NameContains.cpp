/*
 * Looks for one string inside another by trying each start position in turn, ignoring case for
 * ASCII letters only.
 */
#include "NameContains.h"

namespace {
// Upper and lower case lie 32 apart in ASCII: 'A' is 65, 'a' is 97.
inline char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
} // namespace

bool nameContains(const QString& name, const QString& text)
{
    const qsizetype n = name.size();
    const qsizetype m = text.size();
    if (n == 0) return false;
    if (m > n) return false;
    const char16_t* h = reinterpret_cast<const char16_t*>(name.utf16());
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    // A name of 6 and a text of 2 give starts 0 to 4. An empty text matches at the first.
    for (qsizetype start = 0; start + m <= n; ++start) {
        qsizetype k = 0;
        while (k < m && foldAscii(h[start + k]) == foldAscii(t[k]))
            ++k;
        if (k == m) return true;
    }
    return false;
}
