/*
 * Builds and reads the form for a mark's note and colour. Each swatch button's id in m_swatches is
 * its colour's index in m_palette, which ties buttons and colours together in both directions. The
 * caller may set start values, runs the dialog and reads note() and colour() afterwards; nothing
 * here writes to the mark book. A colour outside the palette is held in m_otherColour and counts
 * as long as no swatch is checked.
 */
#include "MarkDialog.h"

#include "common/Prompts.h"
#include "worldmap/MarkBook.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SwatchSize = 22;

// A swatch: the colour in a dark frame; the chosen one also gets a light
// ring inside the frame, which reads on every colour of the palette.
QIcon swatchIcon(const QColor& colour)
{
    QIcon icon;
    for (const bool chosen : {false, true}) {
        // Drawn at double size with a pixel ratio of 2: 44 x 44 pixels, painted in 22 x 22 units,
        // so it stays sharp on dense screens.
        QPixmap picture(QSize(SwatchSize, SwatchSize) * 2);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.0));
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(0.5, 0.5, SwatchSize - 1, SwatchSize - 1), 3, 3);
        if (chosen) {
            painter.setBrush(Qt::NoBrush);
            // The black line covers units 2 to 4 and the white one 4 to 5, so the white has dark
            // beside it even on a pale colour.
            painter.setPen(QPen(Qt::black, 2.0));
            painter.drawRoundedRect(QRectF(3, 3, SwatchSize - 6, SwatchSize - 6), 2, 2);
            painter.setPen(QPen(Qt::white, 1.0));
            painter.drawRoundedRect(QRectF(4.5, 4.5, SwatchSize - 9, SwatchSize - 9), 1, 1);
        }
        painter.end();
        // The button shows the On picture while it is checked, so choosing a swatch needs no code
        // to change icons.
        icon.addPixmap(picture, QIcon::Normal, chosen ? QIcon::On : QIcon::Off);
    }
    return icon;
}

} // namespace

MarkDialog::MarkDialog(Purpose purpose, QWidget* parent)
    : QDialog(parent)
    , m_palette(MarkBook::palette())
{
    setObjectName(QStringLiteral("markDialog"));
    setWindowTitle(purpose == Purpose::Add ? QStringLiteral("Mark here") : QStringLiteral("Edit mark"));
    setWindowModality(Qt::WindowModal);
    // A question hidden under a map window would leave the map looking frozen.
    if (stayOnTopWindowShown()) setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* noteLabel = new QLabel(QStringLiteral("&Note:"), this);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("markNote"));
    m_note->setMaxLength(MarkBook::MaxNoteLength);
    m_note->setPlaceholderText(QStringLiteral("A short note, one line"));
    m_note->setMinimumWidth(280);
    noteLabel->setBuddy(m_note);

    auto* colourLabel = new QLabel(QStringLiteral("Colour:"), this);
    auto* swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(4);
    m_swatches = new QButtonGroup(this);
    m_swatches->setExclusive(true);
    for (int i = 0; i < m_palette.size(); ++i) {
        auto* swatch = new QToolButton(this);
        swatch->setObjectName(QStringLiteral("markColour%1").arg(i + 1));
        swatch->setCheckable(true);
        swatch->setAutoRaise(true);
        swatch->setIcon(swatchIcon(m_palette[i]));
        swatch->setIconSize(QSize(SwatchSize, SwatchSize));
        swatch->setAccessibleName(m_palette[i].name());
        swatch->setToolTip(m_palette[i].name());
        m_swatches->addButton(swatch, i);
        swatchRow->addWidget(swatch);
    }
    swatchRow->addStretch();
    // The palette must hold at least one colour, or there is no button 0 to check.
    m_swatches->button(0)->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("markButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel);
    layout->addWidget(m_note);
    layout->addWidget(colourLabel);
    layout->addLayout(swatchRow);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_note->setFocus();
}

QString MarkDialog::note() const
{
    return MarkBook::cleanNote(m_note->text());
}

void MarkDialog::setNote(const QString& note)
{
    // Cleaned here and again in note(), since the user may type in between. Selecting the text
    // lets typing replace the old note at once.
    m_note->setText(MarkBook::cleanNote(note));
    m_note->selectAll();
}

QColor MarkDialog::colour() const
{
    // checkedId() is -1 with no swatch checked. A checked swatch wins over m_otherColour, which is
    // not cleared when one is chosen.
    const int chosen = m_swatches->checkedId();
    if (chosen >= 0) return m_palette[chosen];
    return m_otherColour.isValid() ? m_otherColour : m_palette.front();
}

void MarkDialog::setColour(const QColor& colour)
{
    const int index = int(m_palette.indexOf(colour));
    if (index >= 0) {
        m_swatches->button(index)->setChecked(true);
        return;
    }
    // A colour from elsewhere (an imported file) stays unless a swatch is
    // chosen: no swatch shows as chosen.
    m_otherColour = colour;
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // this one step.
    m_swatches->setExclusive(false);
    if (QAbstractButton* checked = m_swatches->checkedButton()) checked->setChecked(false);
    m_swatches->setExclusive(true);
}
