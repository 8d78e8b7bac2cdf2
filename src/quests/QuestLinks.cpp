/*
 * Finds links by scanning a step text once from left to right and looking up quoted candidates in
 * a table of known names. That table is built beforehand by of(), through add(), and
 * findQuestLinks() only reads it, through kindsOf().
 */
#include "QuestLinks.h"

#include "drops/ItemCatalogue.h"
#include "gamedata/GameData.h"

namespace {

constexpr QChar Quote = QLatin1Char('\'');

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// A quote that may open a name: not preceded by a letter or digit.
bool opensName(QStringView text, qsizetype i)
{
    return text[i] == Quote && (i == 0 || !isWordCharacter(text[i - 1]));
}

// A quote that may close a name: not followed by a letter or digit.
bool closesName(QStringView text, qsizetype i)
{
    return text[i] == Quote && (i + 1 == text.size() || !isWordCharacter(text[i + 1]));
}

} // namespace

QuestLinkNames QuestLinkNames::of(const GameData& data)
{
    QuestLinkNames names;
    for (const MonsterEntry& monster : data.monsters())
        names.add(QuestLinkKind::Monster, monster.name);
    for (const NpcEntry& npc : data.npcs())
        names.add(QuestLinkKind::Npc, npc.name);
    for (const ItemList list : AllItemLists)
        for (const QString& row : itemCatalogue(list))
            if (row != knightArmorSeparator()) names.add(QuestLinkKind::Item, row);
    return names;
}

void QuestLinkNames::add(QuestLinkKind kind, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("Default")) return;
    // A new name starts at 0 and a repeated one gains bits: a monster (1) that is also an item (4)
    // holds 5.
    m_kinds[name] |= 1u << unsigned(kind);
}

QList<QuestLinkKind> QuestLinkNames::kindsOf(const QString& name) const
{
    QList<QuestLinkKind> kinds;
    const unsigned bits = m_kinds.value(name);
    for (const QuestLinkKind kind : {QuestLinkKind::Monster, QuestLinkKind::Npc, QuestLinkKind::Item})
        if (bits & (1u << unsigned(kind))) kinds.append(kind);
    return kinds;
}

QList<QuestLink> findQuestLinks(QStringView text, const QuestLinkNames& names)
{
    QList<QuestLink> links;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!opensName(text, i)) {
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        // Starting at i + 2 keeps the name at least one character long, so '' is never looked up.
        for (qsizetype j = i + 2; j < text.size(); ++j) {
            if (!closesName(text, j)) continue;
            const QString name = text.sliced(i + 1, j - i - 1).toString();
            const QList<QuestLinkKind> kinds = names.kindsOf(name);
            // An unknown name may just be too short: for 'Miners' Lamp' the scan tries "Miners"
            // first, then "Miners' Lamp".
            if (kinds.isEmpty()) continue;
            links.append({i + 1, name.size(), kinds.first(), name});
            // Going on behind the closing quote keeps links from overlapping; without a match the
            // scan resumes at i + 1, so a later quote can still open a name.
            next = j + 1;
            break;
        }
        i = next;
    }
    return links;
}
