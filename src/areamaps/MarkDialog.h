#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QLineEdit;

// Asks for a mark's note and colour: one line of up to MarkBook::MaxNoteLength
// characters, and a row of swatches of MarkBook::palette(), one of them
// chosen. OK takes them, Cancel or Escape drops them. It is window modal and
// stands above the program's stay-on-top map windows.
class MarkDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Add, Edit };
    MarkDialog(Purpose purpose, QWidget* parent = nullptr);

    // The note as kept (MarkBook::cleanNote).
    QString note() const;
    void setNote(const QString& note);
    // The chosen swatch's colour. A colour that is not in the palette is
    // kept as it is until a swatch is chosen.
    QColor colour() const;
    void setColour(const QColor& colour);

private:
    QLineEdit* m_note = nullptr;
    QButtonGroup* m_swatches = nullptr;
    QList<QColor> m_palette;
    QColor m_otherColour;
};
