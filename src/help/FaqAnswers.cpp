/*
 * Supplies the fixed texts of a question list and its answers, as lists of lines. Questions and
 * answers are tied by position alone: the question at index n is answered by case n of
 * faqAnswer(), so adding or moving one means changing both functions. Each call builds its list
 * afresh, and the abbreviation answer is put together from a table.
 */
#include "FaqAnswers.h"

#include <array>
#include <utility>

namespace zor {

namespace {

// The size is written out: an entry too many does not compile, while a size set too high leaves
// null pairs that would show as lines with both sides blank.
constexpr std::array<std::pair<const char*, const char*>, 22> Abbreviations = {{
    {"bk", "Boss Kill"},
    {"ks", "Kill Steal"},
    {"cw", "Castle War"},
    {"PvP", "Player versus Player"},
    {"PvM", "Player versus Monster"},
    {"pp", "Please Party"},
    {"ppl", "People"},
    {"afk", "Away From Keyboard"},
    {"exp / xp", "Experience"},
    {"D1-4", "Dungeon 1-4"},
    {"dl", "Doggebi Lord"},
    {"G", "Grade"},
    {"eb", "Explosive Blow"},
    {"ug", "Underground"},
    {"og", "Overground"},
    {"hf", "Have Fun"},
    {"gl", "Good Luck"},
    {"thx", "Thank You"},
    {"np", "No Problem"},
    {"nh", "Need Help"},
    {"oh", "One Hit"},
    {"lfp", "Locking For Party"},
}};

QStringList abbreviationAnswer()
{
    QStringList lines{
        QStringLiteral("Many use abbreviations in the game. Here is a list of the best known:"),
        QStringLiteral("Abbreviations  ||  Discription"),
        QString(42, u'-'),
    };
    // Passing both texts to one arg() call fills the two places in a single pass. The first entry
    // gives "bk  ||  Boss Kill".
    for (const auto& [abbreviation, meaning] : Abbreviations)
        lines << QStringLiteral("%1  ||  %2").arg(QLatin1String(abbreviation), QLatin1String(meaning));
    return lines;
}

} // namespace

// The problems question must stay at index 3, the value of FaqProblemsRow.
QStringList faqQuestions()
{
    return {
        QStringLiteral("What is ZOR-World?"),      QStringLiteral("For what is the search?"),
        QStringLiteral("What are the features?"),  QStringLiteral("What to do if problems?"),
        QStringLiteral("What are abbreviations?"),
    };
}

QStringList faqAnswer(int row)
{
    switch (row) {
    case 0:
        return {QStringLiteral(
            "ZOR-World is a program for ZOR-Online a free MMORPG. The program help to find fast "
            "monster and npc in the ZOR world.")};
    case 1:
        // Neighbouring literals without a comma join into one, so these four pieces make two
        // lines.
        return {
            QStringLiteral("The search works only after there has been chosen. After choosing a category and "
                           "entering a search term, search results are listed."),
            QStringLiteral(
                "Click now one of the results and the spawns of the individual results shown on the "
                "map.")};
    case 2:
        return {QStringLiteral("The functions of ZOR-World are limited. The functions are:"),
                QStringLiteral("- ZOR-World Search function"),
                QStringLiteral("- ZOR-World Monster spawn"),
                QStringLiteral("- ZOR-World NPC spawn"),
                QStringLiteral("- ZOR-World Drop generator"),
                QStringLiteral("- ZOR-World Quest analysis"),
                QStringLiteral("- ZOR-World Macro change")};
    // The FAQ window compares its row with the same constant to show the forum and contact
    // buttons.
    case FaqProblemsRow:
        return {
            QStringLiteral("If you get problems with the programm send us an report in our contact form on "
                           "homepage. Please write exactly what the problem was and how it occurred.")};
    case 4:
        return abbreviationAnswer();
    // The FAQ window passes -1 when no question is selected, which ends up here.
    default:
        return {QStringLiteral("Wrong selection!")};
    }
}

} // namespace zor
