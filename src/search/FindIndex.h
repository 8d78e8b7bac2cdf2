#pragma once

#include "gamedata/Area.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// What the find box finds: every name of the game a player may ask for.
enum class FindKind { Monster, Npc, Item, Place, GridCell };

// One name the find box offers, with what it acts on.
struct FindEntry {
    FindKind kind = FindKind::Monster;
    QString name;   // as the program shows it elsewhere
    QString detail; // the group, town or drop count shown beside the name
    // A place: its area and the floor or cave (0 for the area itself).
    Area area = Area::Dungeon1;
    int level = 0;
    // A grid cell: row 0..24 (A to Y) and column 1..19.
    int row = -1;
    int column = 0;

    friend bool operator==(const FindEntry&, const FindEntry&) = default;
};

// How well a name matched, best first.
enum class FindRank {
    GridCell,    // the text is a grid cell
    WholeName,   // the whole name
    NameStart,   // the start of the name
    WordStart,   // the start of a word inside the name (each word of the text)
    InsideWord,  // letters inside a word
    OneLetterOff // one wrong, missing, extra or swapped letter
};

struct FindHit {
    FindEntry entry;
    FindRank rank = FindRank::WholeName;
    // Positions in entry.name of the characters that matched, ascending.
    QList<int> matched;
};

// A grid cell as the status bar's readout names it ("E/5"). Typed text may
// also read "E5", "e 5" or "e/ 5"; rows run from A to Y, columns from 1 to 19.
struct GridCell {
    int row = 0;    // 0..24
    int column = 1; // 1..19
    friend bool operator==(const GridCell&, const GridCell&) = default;
};
std::optional<GridCell> parseGridCell(QStringView text);
QString gridCellName(GridCell cell);

// The names the find box searches, matched as the player types. Case, blanks,
// punctuation and accents do not count; the whole name and its start rank
// first, then the start of a word inside it, then letters inside a word, then
// names of five letters or more that one wrong, missing, extra or swapped
// letter away from the text. Equal names of different kinds are all found.
//
// The names are read from `source` the first time they are needed, so the
// index can be made before the game data is loaded.
class FindIndex {
public:
    using Source = std::function<QList<FindEntry>()>;
    explicit FindIndex(Source source = {});

    // The best `limit` matches of `text`, best first; a text that names a
    // grid cell gives that cell first. No match for a text without a letter
    // or digit.
    QList<FindHit> find(QStringView text, int limit = 50) const;

    // Every name held, in the source's order.
    const QList<FindEntry>& entries() const;

private:
    // A name as it is compared: its letters and digits in lower case without
    // accents, where each came from in the name, and where its words start.
    struct Key {
        QString letters;
        std::vector<int> positions;  // index in the name of each letter
        std::vector<bool> wordStart; // per letter
        int alphabetical = 0;        // place among all names, for ties
    };
    struct Candidate {
        int key;
        FindRank rank;
        int start; // first matched letter
    };

    void ensureBuilt() const;
    // Ranks one key against the folded text (and its words); fills `matched`
    // (letter indices) when asked.
    std::optional<Candidate> match(int key, const QString& text, const QStringList& words,
                                   std::vector<int>* matched) const;

    mutable Source m_source;
    mutable bool m_built = false;
    mutable QList<FindEntry> m_entries;
    mutable std::vector<Key> m_keys;
};
