#pragma once

// The category the search panels work on: monsters or NPCs. The main window's
// panel and the floating one share one, by design: the category chosen in
// one is the one the other searches.
class SearchCategory {
public:
    enum class Kind { Monster, Npc };

    Kind value() const { return m_value; }
    void set(Kind value) { m_value = value; }

private:
    Kind m_value = Kind::Monster;
};
