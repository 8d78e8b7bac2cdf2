/*
 * Builds each dialog on the stack, runs it to its end and turns the outcome into a plain value: a
 * bool for a question, a path or an empty text for a file. Message boxes go through
 * runMessageBox(), and both they and the file dialogs end in runInFront(), which handles stacking
 * and focus. openWebPage() talks only to the Prompts interface, so its fallback message reaches
 * whichever implementation the caller passed.
 */
#include "Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

bool stayOnTopWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

namespace {

// Every question, message and file dialog goes above all of the program's
// windows, the stay-on-top tool windows included, and takes the focus: a
// question hidden under a map window would leave the program looking frozen.
int runInFront(QDialog& dialog)
{
    // The flag is set before exec() shows the dialog, because changing the window flags hides a
    // widget that is already on screen.
    if (stayOnTopWindowShown()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The zero timer fires once exec() runs its event loop, when the dialog is up; raising and
    // activating it directly here would come before it is shown.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    return dialog.exec();
}

int runMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // Texts such as paths and addresses can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return runInFront(box);
}

} // namespace

bool DialogPrompts::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    // Escape counts as No, so only a deliberate Yes gives true.
    return runMessageBox(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) == QMessageBox::Yes;
}

void DialogPrompts::showError(QWidget* parent, const QString& caption, const QString& text)
{
    runMessageBox(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void DialogPrompts::showMessage(QWidget* parent, const QString& caption, const QString& text)
{
    runMessageBox(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

QString DialogPrompts::openFile(QWidget* parent, const FileDialog& d)
{
    QFileDialog dialog(parent, d.caption, d.folder, d.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name that does not exist, so the caller must cope with a
    // missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!d.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(d.defaultSuffix);
    if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
    if (runInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString DialogPrompts::saveFile(QWidget* parent, const FileDialog& d)
{
    QFileDialog dialog(parent, d.caption, d.folder, d.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is accepted without a question; a caller that wants one must ask it itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!d.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(d.defaultSuffix);
    if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
    if (runInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

bool DialogPrompts::openUrl(const QUrl& url)
{
    // True means that the desktop took the request, not that the page loaded.
    return QDesktopServices::openUrl(url);
}

QString applicationTitle()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("ZOR-World") : name;
}

void openWebPage(Prompts& prompts, QWidget* parent, const QUrl& url)
{
    if (prompts.openUrl(url)) return;
    prompts.showMessage(parent, applicationTitle(),
                        QStringLiteral("No web browser could be started to show this page. "
                                       "Please open it in your browser:\n\n%1")
                            .arg(url.toString()));
}
