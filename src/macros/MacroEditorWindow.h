#pragma once

#include "common/Prompts.h"
#include "common/ZorWindow.h"

class QAction;
class QPlainTextEdit;

// The chat macro editor: opens the game client's "chttingmacro.ini", lets the
// player edit it as plain text and saves it back. The enabled state of the
// Save item is the editor's only modified flag.
class MacroEditorWindow : public ZorWindow {
    Q_OBJECT
public:
    explicit MacroEditorWindow(Prompts& prompts);

    // The file the editor works on: the name last confirmed in the open
    // dialog and read successfully (at first the game client's file name).
    const QString& fileName() const { return m_openDialog.fileName; }

    void openMacroFile();
    // Opens the file the last session ended with, without a dialog; a file
    // that is gone or unreadable is passed over without a word. While the
    // editor is closed its open dialog only offers the file.
    void reopenFile(const QString& path);
    // True once a file has been read into the editor.
    bool hasOpenFile() const;
    void saveMacroFile();
    void markModified();
    void closeEditor();

    // The text as it goes to the file, line breaks as '\n'.
    QString macroText() const;

    // The editor's close question, when the text may hold unsaved changes;
    // true when the text may go. Asking changes nothing: the program's end
    // asks it before its own question.
    bool confirmDiscard();

    // Lines up to this length wrap at the box's edge; a text with a longer
    // line is shown without wrapping.
    static constexpr qsizetype MaxWrappedLineLength = 10000;

protected:
    bool canClose() override;
    void handleClose() override;

private:
    Prompts::FileDialog dialogToRun() const;
    void fitLineWrapTo(const QString& text);
    // The editor works on the file at `path`, which holds `text`.
    void useFile(const QString& path, const QString& text);

    QPlainTextEdit* m_textEdit = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_closeAction = nullptr;
    // The open dialog's settings; its file name is fileName().
    Prompts::FileDialog m_openDialog;
};
