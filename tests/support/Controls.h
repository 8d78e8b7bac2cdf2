#pragma once

// Reaching a window's controls in tests as the player's tools do: by object
// name (docs/object-names.md lists them). A control that is missing ends the
// test with its name, instead of a crash further on.

#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace controls {

// The descendant of `parent` of type T named `name`.
template <typename T> T* find(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("%s has no %s named \"%s\"", qPrintable(parent->objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

template <typename T> T* find(const QObject* parent, const char* name)
{
    return find<T>(parent, QString::fromLatin1(name));
}

// The client area of a program window, where its controls lie.
inline QWidget* client(const QWidget* window)
{
    QWidget* area = window->findChild<QWidget*>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
    if (!area) qFatal("%s has no client area", qPrintable(window->objectName()));
    return area;
}

} // namespace controls
