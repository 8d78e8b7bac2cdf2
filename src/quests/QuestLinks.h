#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

class GameData;

// The quest texts name every monster, NPC and item a step is about in single
// quotes: "Drive off 10 'Kkoma Demon' in the rice fields.". A quoted name the
// game knows leads the player to it; everything else in a step is plain text.

enum class QuestLinkKind { Monster, Npc, Item };

// The names a step may lead to, each with the kinds it is known as.
class QuestLinkNames {
public:
    QuestLinkNames() = default;
    // The monster and NPC names of the game data and the items of the drop
    // generator's lists.
    static QuestLinkNames of(const GameData& data);

    // An empty name and the data file's "Default" (the text of an entry the
    // file lacked) name nothing and are not added.
    void add(QuestLinkKind kind, const QString& name);

    // The kinds `name` is known as, monster first, then NPC, then item; none
    // for a name nobody and nothing is called. Case counts.
    QList<QuestLinkKind> kindsOf(const QString& name) const;

private:
    QHash<QString, unsigned> m_kinds; // bit (1 << kind) for each kind
};

// One quoted name that leads somewhere: the name's place in the step text
// (without its quotes) and the kind it leads to.
struct QuestLink {
    qsizetype start = 0;
    qsizetype length = 0;
    QuestLinkKind kind = QuestLinkKind::Monster;
    QString name;

    friend bool operator==(const QuestLink&, const QuestLink&) = default;
};

// The links of a step text, in text order. A quote opens a name only at the
// start of a word and closes it only at the end of one, so an apostrophe
// inside a word ("Smith's") neither opens nor closes one; the name is the
// shortest quoted text from an opening quote that is a known name (a name may
// hold an apostrophe of its own). A quoted text that names nothing stays
// plain text. A name known as several kinds leads to the first of them
// (see QuestLinkNames::kindsOf).
QList<QuestLink> findQuestLinks(QStringView text, const QuestLinkNames& names);
