#include "Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class DialogPrompts final : public Prompts {
public:
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override
    {
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }

    void showError(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
    }

    void showMessage(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
        box.exec();
    }

    QString openFile(QWidget* parent, const FileDialog& d) override
    {
        QFileDialog dialog(parent, d.caption, d.folder, d.filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (!d.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(d.defaultSuffix);
        if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

    QString saveFile(QWidget* parent, const FileDialog& d) override
    {
        QFileDialog dialog(parent, d.caption, d.folder, d.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (!d.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(d.defaultSuffix);
        if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

DialogPrompts g_dialogs;
Prompts* g_current = nullptr;

} // namespace

Prompts& prompts()
{
    return g_current ? *g_current : static_cast<Prompts&>(g_dialogs);
}

void setPrompts(Prompts* replacement)
{
    g_current = replacement;
}

QString applicationTitle()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("ZOR-World") : name;
}
