#pragma once

#include "common/Prompts.h"
#include "common/ZorWindow.h"

class QAction;
class QMenu;
class QPlainTextEdit;

// The chat macro editor: opens the game client's "chttingmacro.ini", lets the
// player edit it as plain text and saves it back. The enabled state of the
// Save item is the editor's only modified flag.
class MacroEditorWindow : public ZorWindow {
    Q_OBJECT
public:
    MacroEditorWindow();

    QPlainTextEdit* textEdit = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* fileSeparator = nullptr;
    QAction* closeAction = nullptr;

    // The open dialog's settings. Its file name is the file the editor works
    // on: the name last confirmed in the dialog and read successfully.
    Prompts::FileDialog openDialog;

    void openMacroFile();
    void saveMacroFile();
    void markModified();
    void closeEditor();

    // The text as it goes to the file, line breaks as '\n'.
    QString macroText() const;

    // Lines up to this length wrap at the box's edge; a text with a longer
    // line is shown without wrapping.
    static constexpr qsizetype MaxWrappedLineLength = 10000;

protected:
    bool canClose() override;
    void handleClose() override;

private:
    // The close question, when the text may hold unsaved changes; true when
    // the text may go.
    bool confirmDiscard();
    Prompts::FileDialog dialogToRun() const;
    void fitLineWrapTo(const QString& text);
};

// The program's chat macro editor, created and destroyed by the window set.
extern MacroEditorWindow* macroEditorWindow;
