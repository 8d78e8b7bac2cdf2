#pragma once

#include "shell/Prompts.h"
#include "shell/ZorWindow.h"

class QAction;
class QMenu;
class QPlainTextEdit;

// The chat macro editor: opens the game client's "chttingmacro.ini", lets the
// player edit it as plain text and saves it back. The enabled state of the
// Save item is the editor's only modified flag.
class Tmacrolist : public ZorWindow {
    Q_OBJECT
public:
    Tmacrolist();

    QPlainTextEdit* Memo1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* Macrolisteffnen1 = nullptr;
    QAction* MacrolisteSpeichern1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Beenden1 = nullptr;

    // The open dialog's settings. Its file name is the file the editor works
    // on: the name last confirmed in the dialog and read successfully.
    Prompts::FileDialog OpenDialog1;

    void Macrolisteffnen1Click();
    void MacrolisteSpeichern1Click();
    void Memo1Change();
    void Beenden1Click();

    // The text as it goes to the file, line breaks as '\n'.
    QString macroText() const;

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    Prompts::FileDialog dialogToRun() const;
};
