/*
 * Turns typed text into a ranked list of names. Names and typed text pass through the same fold,
 * so matching is plain comparison of small letters and digits. The first use reads the source and
 * builds one key per entry, kept at the same index as the entry. A search ranks every key, sorts
 * out the best, then matches those again to learn which letters to mark. Those letter indices are
 * finally mapped back to positions in the name as shown. Grid cells are read from the text itself
 * and have no key.
 */
#include "FindIndex.h"

#include <algorithm>
#include <numeric>

namespace {

// Appends the comparable letters of one character: lower case, accents
// dropped ("é" gives "e", "ﬁ" gives "fi"); blanks and punctuation give none.
void foldCharacter(QChar c, QString& out)
{
    if (c.unicode() < 128) {
        if (c.isLetterOrNumber()) out += c.toLower();
        return;
    }
    // One step of decomposition can leave parts that decompose further, hence the recursion. "é"
    // becomes "e" and a combining accent, and the accent is dropped because it is no letter.
    if (c.decompositionTag() != QChar::NoDecomposition) {
        for (QChar part : c.decomposition())
            foldCharacter(part, out);
        return;
    }
    if (c.isLetterOrNumber()) out += c.toCaseFolded();
}

// The three members run in parallel, one element per folded letter. Positions never decrease, and
// two letters share one when a single character folds to both, as "ﬁ" does.
struct Folded {
    QString letters;
    std::vector<int> positions;
    std::vector<bool> wordStart;
};

// For example, "E-Mok Island" gives the letters "emokisland" with positions 0, 2, 3, 4, 6 and so
// on, and word starts at letters 0, 1 and 4.
Folded fold(QStringView text)
{
    Folded folded;
    folded.letters.reserve(text.size());
    QString part;
    bool afterGap = true;
    QChar previous;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        part.clear();
        foldCharacter(c, part);
        if (part.isEmpty()) {
            afterGap = true;
            previous = QChar();
            continue;
        }
        // A word starts after a blank or punctuation, at a capital after a
        // small letter ("YeonGak"), and where letters and digits meet ("G59").
        const bool hump = previous.isLower() && c.isUpper();
        const bool digitEdge = !previous.isNull() && previous.isDigit() != c.isDigit();
        for (qsizetype k = 0; k < part.size(); ++k) {
            folded.letters += part[k];
            folded.positions.push_back(int(i));
            // When one character gives several letters, only the first of them can start a word.
            folded.wordStart.push_back(k == 0 && (afterGap || hump || digitEdge));
        }
        afterGap = false;
        previous = c;
    }
    return folded;
}

// True when text[from..] fits at letters[at..] exactly.
bool fitsAt(const QString& letters, qsizetype at, QStringView text)
{
    // The length test must come first, since slicing past the end is not allowed. An empty text
    // fits even right at the end of the letters.
    return at + text.size() <= letters.size() && QStringView(letters).sliced(at, text.size()) == text;
}

// Whether `text` starts the letters at `start` with one letter wrong, missing,
// extra or swapped; `matched` receives the letters that agree.
bool startsWithOneEdit(const QString& letters, qsizetype start, const QString& text,
                       std::vector<int>* matched)
{
    // Skips the letters that agree, then tries each kind of edit at the first difference and
    // requires the rest of the text to fit exactly. The order of the tests affects only which
    // letters are marked, not whether there is a match.
    const qsizetype room = letters.size() - start;
    qsizetype i = 0;
    while (i < text.size() && i < room && text[i] == letters[start + i])
        ++i;
    if (i == text.size()) return false; // no edit: an exact match, ranked elsewhere
    const QStringView rest(text);
    // Called only once a test has succeeded, so a failed start leaves the caller's list untouched.
    auto note = [&](std::initializer_list<std::pair<qsizetype, qsizetype>> runs) {
        if (!matched) return;
        for (auto [from, count] : runs)
            for (qsizetype k = 0; k < count; ++k)
                matched->push_back(int(from + k));
    };
    const qsizetype at = start + i;
    // Wrong letter.
    if (fitsAt(letters, at + 1, rest.sliced(i + 1)) && at < letters.size()) {
        // "dungoon" against "dungeon1" agrees for 4 letters, so letters 0 to 3 and 5 to 6 are
        // marked and the wrong one is left out.
        note({{start, i}, {at + 1, text.size() - i - 1}});
        return true;
    }
    // A letter missing from the text.
    if (fitsAt(letters, at + 1, rest.sliced(i))) {
        // "dugeon" against "dungeon1" skips the name's letter 2 and marks 0 to 1 and 3 to 6.
        note({{start, i}, {at + 1, text.size() - i}});
        return true;
    }
    // A letter too many in the text (never its last one: that is a prefix).
    if (i + 1 < text.size() && fitsAt(letters, at, rest.sliced(i + 1))) {
        note({{start, i}, {at, text.size() - i - 1}});
        return true;
    }
    // Two letters swapped.
    if (i + 1 < text.size() && at + 1 < letters.size() && text[i] == letters[at + 1] &&
        text[i + 1] == letters[at] && fitsAt(letters, at + 2, rest.sliced(i + 2))) {
        note({{start, text.size()}});
        return true;
    }
    return false;
}

} // namespace

std::optional<GridCell> parseGridCell(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const QChar letter = text.front().toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Y')) return std::nullopt;
    QStringView rest = text.sliced(1).trimmed();
    if (rest.startsWith(QLatin1Char('/'))) rest = rest.sliced(1).trimmed();
    // At most two characters may remain, so the number cannot overflow below.
    if (rest.isEmpty() || rest.size() > 2) return std::nullopt;
    // Checked by hand because toInt would also accept a sign, as in "+5".
    for (QChar c : rest)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int column = rest.toInt();
    // A leading zero is refused, so "E/05" is no cell, and neither is "E/20".
    if (column < 1 || column > 19 || rest.front() == QLatin1Char('0')) return std::nullopt;
    return GridCell{letter.unicode() - 'A', column};
}

// The reverse of parseGridCell: row 4 and column 5 give "E/5". The row is not checked here and
// must be within 0..24.
QString gridCellName(GridCell cell)
{
    return QStringLiteral("%1/%2").arg(QChar('A' + cell.row)).arg(cell.column);
}

FindIndex::FindIndex(Source source)
    : m_source(std::move(source))
{}

const QList<FindEntry>& FindIndex::entries() const
{
    ensureBuilt();
    return m_entries;
}

void FindIndex::ensureBuilt() const
{
    if (m_built) return;
    // Set before the source runs, so a source that asks this index for its entries gets an empty
    // list instead of recursing.
    m_built = true;
    if (m_source) m_entries = m_source();
    // Frees whatever the source captured. The names are read once, and later changes to the data
    // do not reach the index.
    m_source = {};
    m_keys.clear();
    m_keys.reserve(std::size_t(m_entries.size()));
    for (const FindEntry& entry : m_entries) {
        Folded folded = fold(entry.name);
        m_keys.push_back(
            {std::move(folded.letters), std::move(folded.positions), std::move(folded.wordStart)});
    }
    std::vector<int> order(m_keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return QString::compare(m_entries[a].name, m_entries[b].name, Qt::CaseInsensitive) < 0;
    });
    // Inverts the sorted order: order[i] is the entry at place i, so that entry's key receives i.
    // Places are unique, which leaves no ties in find().
    for (std::size_t i = 0; i < order.size(); ++i)
        m_keys[std::size_t(order[i])].alphabetical = int(i);
}

// Tries the kinds of match from best to worst and returns at the first that succeeds. The text
// must be folded and not empty, which find() ensures.
std::optional<FindIndex::Candidate>
FindIndex::match(int keyIndex, const QString& text, const QStringList& words, std::vector<int>* matched) const
{
    const Key& key = m_keys[std::size_t(keyIndex)];
    const QString& letters = key.letters;
    auto noteRun = [matched](qsizetype from, qsizetype count) {
        if (!matched) return;
        for (qsizetype k = 0; k < count; ++k)
            matched->push_back(int(from + k));
    };

    // The text's letters in one run: at the start, at a word start, inside.
    qsizetype first = letters.indexOf(text);
    if (first >= 0) {
        qsizetype best = first;
        // An occurrence inside a word gives way to a later one at a word start. In "Giant Ant",
        // "an" is first found at letter 2, but letter 5 is used and the rank becomes WordStart.
        if (first != 0 && !key.wordStart[std::size_t(first)]) {
            for (qsizetype at = letters.indexOf(text, first + 1); at >= 0; at = letters.indexOf(text, at + 1))
                if (key.wordStart[std::size_t(at)]) {
                    best = at;
                    break;
                }
        }
        noteRun(best, text.size());
        FindRank rank = FindRank::InsideWord;
        if (best == 0)
            rank = text.size() == letters.size() ? FindRank::WholeName : FindRank::NameStart;
        else if (key.wordStart[std::size_t(best)])
            rank = FindRank::WordStart;
        return Candidate{keyIndex, rank, int(best)};
    }

    // Several words typed: each starts a word of the name, in any order.
    if (words.size() > 1) {
        int start = int(letters.size());
        // Collected apart and handed over only when every word is found, so a partial success does
        // not leave marks behind for the one-letter-off attempt.
        std::vector<int> found;
        bool all = true;
        for (const QString& word : words) {
            qsizetype at = letters.indexOf(word);
            while (at >= 0 && !key.wordStart[std::size_t(at)])
                at = letters.indexOf(word, at + 1);
            if (at < 0) {
                all = false;
                break;
            }
            // The earliest word decides the start, whatever the typing order: "island mok" finds
            // "E-Mok Island" with start 1.
            start = std::min(start, int(at));
            for (qsizetype k = 0; k < word.size(); ++k)
                found.push_back(int(at + k));
        }
        if (all) {
            if (matched) matched->insert(matched->end(), found.begin(), found.end());
            return Candidate{keyIndex, FindRank::WordStart, start};
        }
    }

    // One letter off, at the start of the name or of one of its words, for
    // names of five letters or more and texts of four or more.
    if (text.size() >= 4 && letters.size() >= 5) {
        for (qsizetype at = 0; at < letters.size(); ++at) {
            if (!key.wordStart[std::size_t(at)] && at != 0) continue;
            if (startsWithOneEdit(letters, at, text, matched))
                return Candidate{keyIndex, FindRank::OneLetterOff, int(at)};
        }
    }
    return std::nullopt;
}

QList<FindHit> FindIndex::find(QStringView text, int limit) const
{
    ensureBuilt();
    QList<FindHit> hits;
    // With the limit at least 1, the single grid cell hit cannot make the remaining room negative
    // further down.
    if (limit <= 0) return hits;
    if (const std::optional<GridCell> cell = parseGridCell(text)) {
        FindEntry entry;
        entry.kind = FindKind::GridCell;
        entry.name = gridCellName(*cell);
        entry.detail = QStringLiteral("grid cell");
        entry.row = cell->row;
        entry.column = cell->column;
        QList<int> all(entry.name.size());
        std::iota(all.begin(), all.end(), 0);
        hits.append({std::move(entry), FindRank::GridCell, std::move(all)});
    }
    const QString folded = fold(text).letters;
    if (folded.isEmpty()) return hits;
    QStringList words;
    // Words are split at blanks before folding, because folding removes the blanks. A piece of
    // punctuation alone folds to nothing and is dropped.
    for (QStringView word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString letters = fold(word).letters;
        if (!letters.isEmpty()) words << letters;
    }

    std::vector<Candidate> candidates;
    candidates.reserve(m_keys.size());
    for (int k = 0; k < int(m_keys.size()); ++k)
        if (std::optional<Candidate> found = match(k, folded, words, nullptr)) candidates.push_back(*found);
    // Among equal ranks and starts the shorter name wins, so "dungeon" lists "Dungeon 1" before
    // "Dungeon 3, floor 1". Kinds then follow their order in FindKind, so reordering that enum
    // changes the results.
    auto better = [this](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.start != b.start) return a.start < b.start;
        const Key& ka = m_keys[std::size_t(a.key)];
        const Key& kb = m_keys[std::size_t(b.key)];
        if (ka.letters.size() != kb.letters.size()) return ka.letters.size() < kb.letters.size();
        const FindKind kindA = m_entries[a.key].kind;
        const FindKind kindB = m_entries[b.key].kind;
        if (kindA != kindB) return kindA < kindB;
        return ka.alphabetical < kb.alphabetical;
    };
    const std::size_t kept = std::min(candidates.size(), std::size_t(limit - hits.size()));
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(kept), candidates.end(),
                      better);

    std::vector<int> letters;
    for (std::size_t i = 0; i < kept; ++i) {
        const Candidate& candidate = candidates[i];
        letters.clear();
        // Repeats the match with the same arguments, so it takes the same path as before and now
        // records the letters. Only the kept candidates pay for this.
        match(candidate.key, folded, words, &letters);
        // Words typed out of order give letters out of order. Sorting puts them in ascending order
        // and brings repeats together, which the check against the last position relies on.
        std::sort(letters.begin(), letters.end());
        QList<int> matched;
        const Key& key = m_keys[std::size_t(candidate.key)];
        for (int letter : letters) {
            const int position = key.positions[std::size_t(letter)];
            if (matched.isEmpty() || matched.back() != position) matched << position;
        }
        hits.append({m_entries[candidate.key], candidate.rank, std::move(matched)});
    }
    return hits;
}
