#include "macros/MacroEditorWindow.h"

#include "MacroFile.h"
#include "common/LayoutFont.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>

MacroEditorWindow* macroEditorWindow = nullptr;

namespace {

// Where the game client keeps its macro file on Windows.
const QString GameFolder = QStringLiteral("C:\\Programme\\ZorOnlineEng");
const QString MacroFileName = QStringLiteral("chttingmacro.ini");

} // namespace

MacroEditorWindow::MacroEditorWindow()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("macrolist"));
    setWindowTitle(QStringLiteral("ZOR Macros"));
    setFont(layoutFont(11));

    fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("Datei1"));
    openAction = fileMenu->addAction(QStringLiteral("&Open macrolist"));
    openAction->setObjectName(QStringLiteral("Macrolisteffnen1"));
    openAction->setShortcut(QKeySequence::Open);
    saveAction = fileMenu->addAction(QStringLiteral("&Save macroliste"));
    saveAction->setObjectName(QStringLiteral("MacrolisteSpeichern1"));
    saveAction->setShortcut(QKeySequence::Save);
    saveAction->setEnabled(false);
    fileSeparator = fileMenu->addSeparator();
    fileSeparator->setObjectName(QStringLiteral("N1"));
    closeAction = fileMenu->addAction(QStringLiteral("&Close"));
    closeAction->setObjectName(QStringLiteral("Beenden1"));
    // The shortcuts work while the text box has the focus.
    for (QAction* item : {openAction, saveAction})
        addAction(item);
    connect(openAction, &QAction::triggered, this, &MacroEditorWindow::openMacroFile);
    connect(saveAction, &QAction::triggered, this, &MacroEditorWindow::saveMacroFile);
    connect(closeAction, &QAction::triggered, this, &MacroEditorWindow::closeEditor);

    setClientSize(473, 417);

    textEdit = new QPlainTextEdit(client());
    textEdit->setObjectName(QStringLiteral("Memo1"));
    textEdit->setGeometry(0, 0, 473, 417);
    // Long lines wrap at the box's edge for display only; the saved lines
    // are never split.
    textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setFocusPolicy(Qt::ClickFocus);
    textEdit->setTabChangesFocus(false);
    textEdit->setEnabled(false);
    connect(textEdit, &QPlainTextEdit::textChanged, this, &MacroEditorWindow::markModified);

    openDialog.caption = QStringLiteral("Open");
    openDialog.folder = GameFolder;
    openDialog.fileName = MacroFileName;
    // Description and pattern are the same: only files of exactly that name are listed.
    openDialog.filter = QStringLiteral("%1 (%1)").arg(MacroFileName);
}

Prompts::FileDialog MacroEditorWindow::dialogToRun() const
{
    Prompts::FileDialog dialog = openDialog;
    const QFileInfo chosen(openDialog.fileName);
    if (chosen.isAbsolute()) {
        // The dialog opens where the last file was, offering its name.
        dialog.folder = chosen.absolutePath();
        dialog.fileName = chosen.fileName();
    } else {
        dialog.folder = zor::gameFolderOrFallback(openDialog.folder, QDir::homePath());
    }
    return dialog;
}

void MacroEditorWindow::openMacroFile()
{
    // Another file would replace text that may not be saved: the editor's
    // close question guards it as it guards closing.
    if (!confirmDiscard()) return;
    const QString chosen = prompts().openFile(this, dialogToRun());
    if (chosen.isEmpty()) return;
    const zor::MacroFileRead read = zor::readMacroFile(chosen);
    if (!read.ok()) {
        // Nothing changes: the editor keeps its file and its text, so a
        // later save cannot write one file's text over another file.
        prompts().showError(this, applicationTitle(), read.error);
        return;
    }
    openDialog.fileName = QFileInfo(chosen).absoluteFilePath();
    textEdit->setEnabled(true);
    fitLineWrapTo(read.text);
    textEdit->setPlainText(read.text);
    saveAction->setEnabled(true);
}

void MacroEditorWindow::fitLineWrapTo(const QString& text)
{
    // Wrapping a line costs far more than its length: a file of one line of
    // a megabyte would keep the window from responding for half a minute.
    // Lines that long are shown unwrapped, with a scroll bar to reach them.
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    const bool wrap = longest <= MaxWrappedLineLength;
    textEdit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    textEdit->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void MacroEditorWindow::saveMacroFile()
{
    if (!textEdit->isEnabled()) return; // no file has been opened
    const QString error = zor::writeMacroFile(openDialog.fileName, macroText());
    if (!error.isEmpty()) {
        // The Save item stays enabled, so the close question still guards the text.
        prompts().showError(this, applicationTitle(), error);
        return;
    }
    saveAction->setEnabled(false);
}

void MacroEditorWindow::markModified()
{
    saveAction->setEnabled(true);
}

void MacroEditorWindow::closeEditor()
{
    closeWindow();
}

QString MacroEditorWindow::macroText() const
{
    // The raw text keeps no-break spaces (the plain-text form would turn them
    // into blanks); paragraph and line separators are the line breaks.
    QString text = textEdit->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text;
}

bool MacroEditorWindow::confirmDiscard()
{
    if (!saveAction->isEnabled()) return true;
    return prompts().askYesNo(this, QStringLiteral("Warning"),
                              QStringLiteral("Are you sure to close the macro liste?"));
}

bool MacroEditorWindow::canClose()
{
    return confirmDiscard();
}

void MacroEditorWindow::handleClose()
{
    textEdit->clear();
    // Emptying the text counts as a change; a closed editor has nothing to save.
    saveAction->setEnabled(false);
    textEdit->setEnabled(false);
}
