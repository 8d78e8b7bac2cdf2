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

namespace {

// Where the game client keeps its macro file on Windows.
const QString GameFolder = QStringLiteral("C:\\Programme\\ZorOnlineEng");
const QString MacroFileName = QStringLiteral("chttingmacro.ini");

} // namespace

MacroEditorWindow::MacroEditorWindow(Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
{
    setObjectName(QStringLiteral("macrolist"));
    setWindowTitle(QStringLiteral("ZOR Macros"));
    setFont(layoutFont(11));

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("Datei1"));
    m_openAction = fileMenu->addAction(QStringLiteral("&Open macrolist"));
    m_openAction->setObjectName(QStringLiteral("Macrolisteffnen1"));
    m_openAction->setShortcut(QKeySequence::Open);
    m_saveAction = fileMenu->addAction(QStringLiteral("&Save macroliste"));
    m_saveAction->setObjectName(QStringLiteral("MacrolisteSpeichern1"));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setEnabled(false);
    fileMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_closeAction = fileMenu->addAction(QStringLiteral("&Close"));
    m_closeAction->setObjectName(QStringLiteral("Beenden1"));
    // The shortcuts work while the text box has the focus.
    for (QAction* item : {m_openAction, m_saveAction})
        addAction(item);
    connect(m_openAction, &QAction::triggered, this, &MacroEditorWindow::openMacroFile);
    connect(m_saveAction, &QAction::triggered, this, &MacroEditorWindow::saveMacroFile);
    connect(m_closeAction, &QAction::triggered, this, &MacroEditorWindow::closeEditor);

    setClientSize(473, 417);

    m_textEdit = new QPlainTextEdit(client());
    m_textEdit->setObjectName(QStringLiteral("Memo1"));
    m_textEdit->setGeometry(0, 0, 473, 417);
    // Long lines wrap at the box's edge for display only; the saved lines
    // are never split.
    m_textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setFocusPolicy(Qt::ClickFocus);
    m_textEdit->setTabChangesFocus(false);
    m_textEdit->setEnabled(false);
    connect(m_textEdit, &QPlainTextEdit::textChanged, this, &MacroEditorWindow::markModified);

    m_openDialog.caption = QStringLiteral("Open");
    m_openDialog.folder = GameFolder;
    m_openDialog.fileName = MacroFileName;
    // Description and pattern are the same: only files of exactly that name are listed.
    m_openDialog.filter = QStringLiteral("%1 (%1)").arg(MacroFileName);
}

Prompts::FileDialog MacroEditorWindow::dialogToRun() const
{
    Prompts::FileDialog dialog = m_openDialog;
    const QFileInfo chosen(m_openDialog.fileName);
    if (chosen.isAbsolute()) {
        // The dialog opens where the last file was, offering its name.
        dialog.folder = chosen.absolutePath();
        dialog.fileName = chosen.fileName();
    } else {
        dialog.folder = zor::gameFolderOrFallback(m_openDialog.folder, QDir::homePath());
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
    useFile(chosen, read.text);
}

void MacroEditorWindow::reopenFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    if (!isVisible()) {
        // Opened later, the editor's open dialog offers the file.
        m_openDialog.fileName = QFileInfo(path).absoluteFilePath();
        return;
    }
    const zor::MacroFileRead read = zor::readMacroFile(path);
    if (read.ok()) useFile(path, read.text);
}

bool MacroEditorWindow::hasOpenFile() const
{
    return m_textEdit->isEnabled();
}

void MacroEditorWindow::useFile(const QString& path, const QString& text)
{
    m_openDialog.fileName = QFileInfo(path).absoluteFilePath();
    m_textEdit->setEnabled(true);
    fitLineWrapTo(text);
    m_textEdit->setPlainText(text);
    m_saveAction->setEnabled(true);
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
    m_textEdit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_textEdit->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void MacroEditorWindow::saveMacroFile()
{
    if (!m_textEdit->isEnabled()) return; // no file has been opened
    const QString error = zor::writeMacroFile(m_openDialog.fileName, macroText());
    if (!error.isEmpty()) {
        // The Save item stays enabled, so the close question still guards the text.
        prompts().showError(this, applicationTitle(), error);
        return;
    }
    m_saveAction->setEnabled(false);
}

void MacroEditorWindow::markModified()
{
    m_saveAction->setEnabled(true);
}

void MacroEditorWindow::closeEditor()
{
    closeWindow();
}

QString MacroEditorWindow::macroText() const
{
    // The raw text keeps no-break spaces (the plain-text form would turn them
    // into blanks); paragraph and line separators are the line breaks.
    QString text = m_textEdit->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text;
}

bool MacroEditorWindow::confirmDiscard()
{
    if (!m_saveAction->isEnabled()) return true;
    return prompts().askYesNo(this, QStringLiteral("Warning"),
                              QStringLiteral("Are you sure to close the macro liste?"));
}

bool MacroEditorWindow::canClose()
{
    return confirmDiscard();
}

void MacroEditorWindow::handleClose()
{
    m_textEdit->clear();
    // Emptying the text counts as a change; a closed editor has nothing to save.
    m_saveAction->setEnabled(false);
    m_textEdit->setEnabled(false);
}
