#pragma once

#include "common/Prompts.h"

#include <QList>
#include <QStringList>

// Prompts for tests: records every question, message, dialog and web page, and
// answers from a script. Hand it to the windows (or the window set) under test.
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Question, Error, Message, OpenFile, SaveFile, Url };
    struct Record {
        Kind kind;
        QString caption;
        QString text; // message text, dialog folder, or the address
        FileDialog dialog;
    };

    // Answers to the next questions, in order; when the script is empty the
    // answer is No (the default button).
    QList<bool> answers;
    // Paths the next file dialogs return, in order; empty means cancelled.
    QStringList files;
    // Whether the desktop can open web pages.
    bool browserAvailable = true;

    QList<Record> records;

    // The texts of the recorded message boxes (questions, errors and messages).
    QStringList texts() const;
    int count(Kind kind) const;
    const Record* last(Kind kind) const;
    void clear() { records.clear(); }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    void showError(QWidget* parent, const QString& caption, const QString& text) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text) override;
    QString openFile(QWidget* parent, const FileDialog& dialog) override;
    QString saveFile(QWidget* parent, const FileDialog& dialog) override;
    bool openUrl(const QUrl& url) override;
};
