#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

// A push button of the help windows at its place in the layout. Enter does not
// press it unless it has the focus.
inline QPushButton* makeHelpButton(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}
