#pragma once

#include <QObject>

// The category the search panels work on: monsters or NPCs. The main window's
// panel and the floating one share one, by design: the category chosen in
// one is the one the other shows and searches. Each panel listens to
// chosen() and follows at once.
class SearchCategory : public QObject {
    Q_OBJECT
public:
    enum class Kind { Monster, Npc };
    Q_ENUM(Kind)

    Kind value() const { return m_value; }
    // Emits chosen(), also when the value stays: a panel that shows no
    // category yet follows the first choice, whichever it is.
    void set(Kind value);

signals:
    void chosen(SearchCategory::Kind value);

private:
    Kind m_value = Kind::Monster;
};
