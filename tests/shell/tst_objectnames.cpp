// The table of object names in docs/object-names.md against the running
// window set: every name the table lists exists in its window with the class
// the table gives, and every object the program names is in the table.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "search/SearchPanel.h"
#include "shell/WindowSet.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

struct Row {
    QString name;
    QString className;
    int line = 0;
};

struct Table {
    // Rows of each window's section, by the window's object name.
    QMap<QString, QList<Row>> windows;
    // Rows of the sections for parts that several windows share.
    QList<Row> shared;
    QString error;
};

// Sections start with "## Title (objectName) — Class" for a window, or with a
// heading without a window name for shared parts; rows read
// "| `name` | `Class` | member |".
Table readTable(const QString& path, const QSet<QString>& windowNames)
{
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        table.error = file.errorString();
        return table;
    }
    static const QRegularExpression heading(QStringLiteral(R"(^## .*?(?:\((\S+)\))?\s+—\s+\S+\s*$)"));
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|)"));
    QList<Row>* current = nullptr;
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        ++number;
        if (line.startsWith(QLatin1String("## "))) {
            const QRegularExpressionMatch match = heading.match(line);
            const QString window = match.captured(1);
            current = windowNames.contains(window) ? &table.windows[window] : &table.shared;
            continue;
        }
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch() && current) current->append({match.captured(1), match.captured(2), number});
    }
    return table;
}

// The window and everything below it that carries a name, by name. Qt's own
// helper objects (qt_...) are not the program's.
QMultiMap<QString, QObject*> namedObjects(QWidget* window)
{
    QMultiMap<QString, QObject*> objects;
    objects.insert(window->objectName(), window);
    for (QObject* object : window->findChildren<QObject*>()) {
        const QString name = object->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) objects.insert(name, object);
    }
    return objects;
}

bool someInherits(const QList<QObject*>& objects, const QString& className)
{
    for (QObject* object : objects)
        if (object->inherits(className.toLatin1().constData())) return true;
    return false;
}

} // namespace

class TestObjectNames : public QObject {
    Q_OBJECT
private slots:
    void tableAndProgramAgree();
};

void TestObjectNames::tableAndProgramAgree()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    // The group buttons of the search panels exist once a category is chosen;
    // monsters have the most groups.
    for (SearchPanel* panel : {controls::find<SearchPanel>(&set.mainWindow(), "FilterFrame1"),
                               controls::find<SearchPanel>(&set.floatingSearchWindow(), "FilterFrame1")}) {
        panel->setCategoryIndex(0);
        panel->chooseCategory();
    }

    // Windows that build their contents on first use show them all here.
    QSet<QString> windowNames;
    for (ZorWindow* window : shelltest::windowsOf(set)) {
        windowNames.insert(window->objectName());
        window->ensureBuilt();
    }
    QCOMPARE(windowNames.size(), 20);

    const Table table = readTable(QStringLiteral(ZOR_SOURCE_DIR "/docs/object-names.md"), windowNames);
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    QVERIFY(!table.shared.isEmpty());

    QStringList problems;
    QSet<QString> sharedFound;
    for (ZorWindow* window : shelltest::windowsOf(set)) {
        const QString windowName = window->objectName();
        QVERIFY2(table.windows.contains(windowName), qPrintable(windowName + " has no section"));
        const QMultiMap<QString, QObject*> objects = namedObjects(window);

        // Every row of the window's section names an object of that class.
        QSet<QString> listed;
        for (const Row& row : table.windows[windowName]) {
            listed.insert(row.name);
            if (!objects.contains(row.name))
                problems
                    << QStringLiteral("line %1: %2 has no object %3").arg(row.line).arg(windowName, row.name);
            else if (!someInherits(objects.values(row.name), row.className))
                problems << QStringLiteral("line %1: %2 in %3 is no %4")
                                .arg(row.line)
                                .arg(row.name, windowName, row.className);
        }
        // Shared parts count where the window has them.
        for (const Row& row : table.shared) {
            if (objects.contains(row.name) && someInherits(objects.values(row.name), row.className)) {
                listed.insert(row.name);
                sharedFound.insert(row.name + QLatin1Char('/') + row.className);
            }
        }
        // Every object the program names is in the table.
        for (const QString& name : objects.uniqueKeys())
            if (!listed.contains(name))
                problems << QStringLiteral("%1: %2 is not in the table").arg(windowName, name);
    }
    for (const Row& row : table.shared)
        if (!sharedFound.contains(row.name + QLatin1Char('/') + row.className))
            problems << QStringLiteral("line %1: no window has a %2 named %3")
                            .arg(row.line)
                            .arg(row.className, row.name);

    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestObjectNames)
#include "tst_objectnames.moc"
