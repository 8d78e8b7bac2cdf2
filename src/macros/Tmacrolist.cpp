#include "Tmacrolist.h"

#include "MacroFile.h"
#include "shell/Forms.h"
#include "shell/LayoutFont.h"
#include "shell/TForm1.h"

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

Tmacrolist::Tmacrolist()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("macrolist"));
    setWindowTitle(QStringLiteral("ZOR Macros"));
    setFont(layoutFont(11));

    Datei1 = menuBar()->addMenu(QStringLiteral("&File"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Macrolisteffnen1 = Datei1->addAction(QStringLiteral("&Open macrolist"));
    Macrolisteffnen1->setObjectName(QStringLiteral("Macrolisteffnen1"));
    Macrolisteffnen1->setShortcut(QKeySequence::Open);
    MacrolisteSpeichern1 = Datei1->addAction(QStringLiteral("&Save macroliste"));
    MacrolisteSpeichern1->setObjectName(QStringLiteral("MacrolisteSpeichern1"));
    MacrolisteSpeichern1->setShortcut(QKeySequence::Save);
    MacrolisteSpeichern1->setEnabled(false);
    N1 = Datei1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Beenden1 = Datei1->addAction(QStringLiteral("&Close"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    // The shortcuts work while the text box has the focus.
    for (QAction* item : {Macrolisteffnen1, MacrolisteSpeichern1})
        addAction(item);
    connect(Macrolisteffnen1, &QAction::triggered, this, &Tmacrolist::Macrolisteffnen1Click);
    connect(MacrolisteSpeichern1, &QAction::triggered, this, &Tmacrolist::MacrolisteSpeichern1Click);
    connect(Beenden1, &QAction::triggered, this, &Tmacrolist::Beenden1Click);

    setClientSize(473, 417);

    Memo1 = new QPlainTextEdit(client());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 473, 417);
    // Long lines wrap at the box's edge for display only; the saved lines
    // are never split.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setTabChangesFocus(false);
    Memo1->setEnabled(false);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &Tmacrolist::Memo1Change);

    OpenDialog1.caption = QStringLiteral("Open");
    OpenDialog1.folder = GameFolder;
    OpenDialog1.fileName = MacroFileName;
    // Description and pattern are the same: only files of exactly that name are listed.
    OpenDialog1.filter = QStringLiteral("%1 (%1)").arg(MacroFileName);
}

Prompts::FileDialog Tmacrolist::dialogToRun() const
{
    Prompts::FileDialog dialog = OpenDialog1;
    const QFileInfo chosen(OpenDialog1.fileName);
    if (chosen.isAbsolute()) {
        // The dialog opens where the last file was, offering its name.
        dialog.folder = chosen.absolutePath();
        dialog.fileName = chosen.fileName();
    } else {
        dialog.folder = zor::gameFolderOrFallback(OpenDialog1.folder, QDir::homePath());
    }
    return dialog;
}

void Tmacrolist::Macrolisteffnen1Click()
{
    const QString chosen = prompts().openFile(this, dialogToRun());
    if (chosen.isEmpty()) return;
    const zor::MacroFileRead read = zor::readMacroFile(chosen);
    if (!read.ok()) {
        // Nothing changes: the editor keeps its file and its text, so a
        // later save cannot write one file's text over another file.
        prompts().showError(this, applicationTitle(), read.error);
        return;
    }
    OpenDialog1.fileName = QFileInfo(chosen).absoluteFilePath();
    Memo1->setEnabled(true);
    Memo1->setPlainText(read.text);
    MacrolisteSpeichern1->setEnabled(true);
}

void Tmacrolist::MacrolisteSpeichern1Click()
{
    if (!Memo1->isEnabled()) return; // no file has been opened
    const QString error = zor::writeMacroFile(OpenDialog1.fileName, macroText());
    if (!error.isEmpty()) {
        // The Save item stays enabled, so the close question still guards the text.
        prompts().showError(this, applicationTitle(), error);
        return;
    }
    MacrolisteSpeichern1->setEnabled(false);
}

void Tmacrolist::Memo1Change()
{
    MacrolisteSpeichern1->setEnabled(true);
}

void Tmacrolist::Beenden1Click()
{
    Close();
}

QString Tmacrolist::macroText() const
{
    // The raw text keeps no-break spaces (the plain-text form would turn them
    // into blanks); paragraph and line separators are the line breaks.
    QString text = Memo1->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text;
}

bool Tmacrolist::FormCloseQuery()
{
    if (!MacrolisteSpeichern1->isEnabled()) return true;
    return prompts().askYesNo(this, QStringLiteral("Warning"),
                              QStringLiteral("Are you sure to close the macro liste?"));
}

void Tmacrolist::FormClose()
{
    if (Form1 && Form1->ZORMacros1) Form1->ZORMacros1->setChecked(false);
    Memo1->clear();
    // Emptying the text counts as a change; a closed editor has nothing to save.
    MacrolisteSpeichern1->setEnabled(false);
    Memo1->setEnabled(false);
}
