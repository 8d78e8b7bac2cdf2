/*
 * Notes each call in `records` before it answers, so a test can check afterwards what was asked
 * and in which order. Answers are taken from the front of the scripted lists, which the calls use
 * up.
 */
#include "ScriptedPrompts.h"

QStringList ScriptedPrompts::texts() const
{
    QStringList result;
    // File dialogs keep their folder and web pages their address in `text`, so those kinds are
    // left out.
    for (const Record& r : records)
        if (r.kind == Kind::Question || r.kind == Kind::Error || r.kind == Kind::Message) result << r.text;
    return result;
}

int ScriptedPrompts::count(Kind kind) const
{
    int n = 0;
    for (const Record& r : records)
        n += (r.kind == kind);
    return n;
}

const ScriptedPrompts::Record* ScriptedPrompts::last(Kind kind) const
{
    // Searches from the newest record back. The result points into `records`, so it must not be
    // used after a later prompt or clear().
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

bool ScriptedPrompts::askYesNo(QWidget*, const QString& caption, const QString& text)
{
    records.append({Kind::Question, caption, text, {}});
    return answers.isEmpty() ? false : answers.takeFirst();
}

void ScriptedPrompts::showError(QWidget*, const QString& caption, const QString& text)
{
    records.append({Kind::Error, caption, text, {}});
}

void ScriptedPrompts::showMessage(QWidget*, const QString& caption, const QString& text)
{
    records.append({Kind::Message, caption, text, {}});
}

QString ScriptedPrompts::openFile(QWidget*, const FileDialog& dialog)
{
    records.append({Kind::OpenFile, dialog.caption, dialog.folder, dialog});
    // Open and save dialogs draw on the same list, so a script gives the paths in the order the
    // dialogs come.
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompts::saveFile(QWidget*, const FileDialog& dialog)
{
    records.append({Kind::SaveFile, dialog.caption, dialog.folder, dialog});
    return files.isEmpty() ? QString() : files.takeFirst();
}

bool ScriptedPrompts::openUrl(const QUrl& url)
{
    records.append({Kind::Url, QString(), url.toString(), {}});
    return browserAvailable;
}
