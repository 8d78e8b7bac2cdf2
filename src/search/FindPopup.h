#pragma once

#include "FindIndex.h"

#include <QListWidget>

// The find box's list of matches: a borderless window under the box that
// never takes the focus, so typing goes on in the box while it shows. Each
// row shows its kind, the name with the matched letters bold, and its group,
// town or drop count.
class FindPopup : public QListWidget {
    Q_OBJECT
public:
    explicit FindPopup(QWidget* box);

    // Fills the list with `hits`, the first one current; a list without hits
    // shows "Nothing found".
    void setHits(const QList<FindHit>& hits);
    // The hit of a row, or nothing for the "Nothing found" row.
    const FindHit* hit(int row) const;
    int hitCount() const { return int(m_hits.size()); }

    // Moves the current row by `step` rows, stopping at either end.
    void moveCurrent(int step);
    // How many rows show at once.
    int visibleRows() const;

    // Shows the list under the box (above it when the screen ends below).
    void showUnder(QWidget* box);

    // The word that names a kind in the list.
    static QString kindWord(FindKind kind);

    static constexpr int RowHeight = 24;
    static constexpr int MostRowsShown = 10;

private:
    QList<FindHit> m_hits;
};
