#include "LayoutFont.h"

#include <QFontMetricsF>
#include <QStringList>

namespace {

// The width of the small alphabet in Helvetica-like faces (Arial, Liberation
// Sans, Nimbus Sans), in em: the widths the layouts were drawn for.
constexpr qreal AlphabetEm = 12.726;
const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

} // namespace

QFont layoutFont(int height, bool bold)
{
    QFont font;
    // Faces with the narrow widths the layouts were drawn for come first.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    font.setBold(bold);
    // A wider face (DejaVu Sans is the usual last resort on Linux) is narrowed
    // to those widths, so fixed-size buttons and labels still hold their texts.
    const qreal width = QFontMetricsF(font).horizontalAdvance(Alphabet);
    const qreal wanted = AlphabetEm * height * (bold ? 1.08 : 1.0);
    if (width > wanted * 1.03) font.setStretch(std::max(80, int(100 * wanted / width)));
    return font;
}
