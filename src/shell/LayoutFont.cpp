#include "LayoutFont.h"

#include <QStringList>

QFont layoutFont(int height, bool bold) {
    QFont font;
    // Faces with the narrow, Helvetica-like widths the layouts were drawn
    // for come first; DejaVu Sans, the widest, is the last resort.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    font.setBold(bold);
    return font;
}
