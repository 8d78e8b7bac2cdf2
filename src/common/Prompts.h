#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Everything that talks to the user outside the program's own windows goes
// through here: message boxes, file dialogs and the web browser. The program
// hands the real dialogs (DialogPrompts) to its windows; tests hand them a
// scripted one that records what was asked and answers as told.
class Prompts {
public:
    struct FileDialog {
        QString caption;
        QString folder;        // initial folder
        QString fileName;      // file name offered
        QString filter;        // in Qt's form: "Description (*.ext)"
        QString defaultSuffix; // without the dot
    };

    virtual ~Prompts() = default;

    // Question with Yes and No, question icon, No the default button.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Error icon and a single OK button.
    virtual void showError(QWidget* parent, const QString& caption, const QString& text) = 0;
    // No icon, a single OK button.
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString openFile(QWidget* parent, const FileDialog& dialog) = 0;
    virtual QString saveFile(QWidget* parent, const FileDialog& dialog) = 0;
    // Hands a web page to the user's browser. False when the desktop has no
    // way to open it.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The real message boxes, file dialogs and browser. Every question, message
// and dialog goes above all of the program's windows, the stay-on-top tool
// windows included, and takes the focus.
class DialogPrompts final : public Prompts {
public:
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    void showError(QWidget* parent, const QString& caption, const QString& text) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text) override;
    QString openFile(QWidget* parent, const FileDialog& dialog) override;
    QString saveFile(QWidget* parent, const FileDialog& dialog) override;
    bool openUrl(const QUrl& url) override;
};

// Whether one of the program's stay-on-top windows is shown: a dialog of
// the program's own then stays on top too, or it would open beneath it.
bool stayOnTopWindowShown();

// The application title, used as the caption of plain messages.
QString applicationTitle();

// Opens a web page; when the desktop cannot, a message tells the player and
// shows the address so that it can be copied into a browser by hand.
void openWebPage(Prompts& prompts, QWidget* parent, const QUrl& url);
