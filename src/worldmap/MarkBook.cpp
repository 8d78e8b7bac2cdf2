/*
 * Keeps the marks in one list, in the order they were added; lookups by place or id return copies.
 * New marks pass through cleanNote() and take their id from a counter that only goes up, so
 * replacing the list does not bring old ids back. `changed` goes out once the list has its new
 * content, so a slot can read the book at once.
 */
#include "MarkBook.h"

#include <algorithm>

MarkBook::MarkBook(QObject* parent)
    : QObject(parent)
{}

QList<QColor> MarkBook::palette()
{
    // Colours that stand apart from the red spawn dots and from the map's
    // greens and browns.
    return {QColor(0xff, 0xd4, 0x00), QColor(0x1e, 0x90, 0xff), QColor(0xff, 0x45, 0xd8),
            QColor(0x00, 0xe0, 0xd0), QColor(0xff, 0xff, 0xff), QColor(0x8a, 0x2b, 0xe2)};
}

QString MarkBook::cleanNote(const QString& note)
{
    QString line = note;
    // Each break becomes one blank and inner blanks are not merged: "a\r\nb" ends up with two
    // between the letters.
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    line = line.trimmed();
    if (line.size() > MaxNoteLength) {
        line.truncate(MaxNoteLength);
        // Never leave half of a surrogate pair at the end.
        if (line.back().isHighSurrogate()) line.chop(1);
        // The cut can land just after a blank: 199 letters, a blank and another word leave 199
        // characters.
        line = line.trimmed();
    }
    return line;
}

QList<Mark> MarkBook::marksOn(std::optional<Area> area, int level) const
{
    QList<Mark> on;
    for (const Mark& m : m_marks) {
        if (m.place.isOn(area, level)) on.append(m);
    }
    return on;
}

std::optional<Mark> MarkBook::mark(int id) const
{
    const auto it = std::find_if(m_marks.begin(), m_marks.end(), [id](const Mark& m) { return m.id == id; });
    if (it == m_marks.end()) return std::nullopt;
    return *it;
}

int MarkBook::add(const MarkPlace& place, const QString& note, const QColor& colour)
{
    Mark m;
    m.id = m_nextId++;
    m.place = place;
    m.note = cleanNote(note);
    m.colour = colour.isValid() ? colour : palette().front();
    m_marks.append(m);
    emit changed();
    return m.id;
}

// Emits nothing itself, so that callers announce a whole batch once.
void MarkBook::append(const QList<Mark>& marks)
{
    for (Mark m : marks) {
        m.id = m_nextId++;
        m.note = cleanNote(m.note);
        if (!m.colour.isValid()) m.colour = palette().front();
        m_marks.append(m);
    }
}

void MarkBook::addAll(const QList<Mark>& marks)
{
    if (marks.isEmpty()) return;
    append(marks);
    emit changed();
}

bool MarkBook::edit(int id, const QString& note, const QColor& colour)
{
    for (Mark& m : m_marks) {
        if (m.id != id) continue;
        m.note = cleanNote(note);
        // Unlike in add(), an invalid colour leaves the mark's present one.
        if (colour.isValid()) m.colour = colour;
        emit changed();
        // Leaving here keeps the loop off a list that a slot of `changed` may have altered.
        return true;
    }
    return false;
}

bool MarkBook::remove(int id)
{
    const auto removed = m_marks.removeIf([id](const Mark& m) { return m.id == id; });
    if (removed == 0) return false;
    emit changed();
    return true;
}

void MarkBook::replaceAll(QList<Mark> marks)
{
    // `marks` may be a copy of the book's own list.
    m_marks.clear();
    append(marks);
    // Sent for an empty list too, since the old marks are gone.
    emit changed();
}

void MarkBook::setShown(bool shown)
{
    if (m_shown == shown) return;
    m_shown = shown;
    emit shownChanged(shown);
}
