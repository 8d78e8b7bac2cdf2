#pragma once

#include "gamedata/Area.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

// Where a player's mark stands: on the world map, or on a level of an area's
// map, at a point of that map's picture (pixels of the picture at 100 % and
// scale 1, as the spawn dots are placed).
struct MarkPlace {
    std::optional<Area> area; // none: the world map
    int level = 1;            // 1-based; areas with one map have level 1 only
    QPoint point;

    bool isOn(std::optional<Area> onArea, int onLevel) const
    {
        return area == onArea && (!area || level == onLevel);
    }
    friend bool operator==(const MarkPlace&, const MarkPlace&) = default;
};

// A player's own mark: a short note and a colour at a place.
struct Mark {
    int id = 0; // unique among the book's marks while the program runs
    MarkPlace place;
    QString note;
    QColor colour;
};

// The player's marks on the maps, shared by the maps that draw them and the
// window that lists them. Every change is announced by `changed`; whether
// the maps draw the marks at all is the book's too (`shownChanged`).
class MarkBook : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxNoteLength = 200;

    explicit MarkBook(QObject* parent = nullptr);

    // The colours a mark can have, the first being the one a new mark gets.
    static QList<QColor> palette();
    // A note as it is kept: one line (line breaks and tabs become blanks),
    // without blanks at either end, at most MaxNoteLength characters.
    static QString cleanNote(const QString& note);

    const QList<Mark>& marks() const { return m_marks; }
    // The marks standing on the world map (no area) or on a level of an area.
    QList<Mark> marksOn(std::optional<Area> area, int level = 1) const;
    std::optional<Mark> mark(int id) const;

    // Adds a mark and returns its id. The note is cleaned; an invalid colour
    // becomes the palette's first.
    int add(const MarkPlace& place, const QString& note, const QColor& colour);
    // Adds every mark of `marks` as add() does (their ids are given anew),
    // announcing the change once.
    void addAll(const QList<Mark>& marks);
    // Changes a mark's note and colour; false when no mark has the id.
    bool edit(int id, const QString& note, const QColor& colour);
    // Removes a mark; false when no mark has the id.
    bool remove(int id);
    // Replaces every mark (ids are given anew).
    void replaceAll(QList<Mark> marks);

    bool isShown() const { return m_shown; }
    void setShown(bool shown);

signals:
    // A mark was added, edited or removed, or the marks were replaced.
    void changed();
    void shownChanged(bool shown);

private:
    // Appends copies of `marks` with ids of their own, cleaned as add() does.
    void append(const QList<Mark>& marks);

    QList<Mark> m_marks;
    int m_nextId = 1;
    bool m_shown = true;
};
