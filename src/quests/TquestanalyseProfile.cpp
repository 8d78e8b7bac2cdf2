// The quest analysis window's "Quest profile" menu: New, Open, Save, Save to..
// and Close.

#include "Tquestanalyse.h"

#include "shell/Prompts.h"
#include "shell/Settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

const QString ErrorCaption = QStringLiteral("Attention - Error");

Prompts::FileDialog profileDialog(const QString& caption, const QString& folder, const QString& remembered)
{
    Prompts::FileDialog dialog;
    dialog.caption = caption;
    dialog.folder = folder;
    if (!remembered.isEmpty()) {
        // The remembered file names both the folder and the name offered.
        const QFileInfo file(remembered);
        if (file.absoluteDir().exists()) dialog.folder = file.absolutePath();
        dialog.fileName = file.fileName();
    }
    dialog.filter = QStringLiteral("Questprofil Daten (*.qpd)");
    dialog.defaultSuffix = QStringLiteral("qpd");
    return dialog;
}

} // namespace

QString Tquestanalyse::profileFolder() const
{
    return QDir::current().absoluteFilePath(QLatin1String(zor::settings::QuestProfileFolder));
}

bool Tquestanalyse::askDiscardForLoad()
{
    if (!QuestProfileModified) return true;
    return prompts().askYesNo(
        this, QStringLiteral("Attention - Security question to load"),
        QStringLiteral("Are you sure that you want load an new profile without save the "
                       "profil?"));
}

void Tquestanalyse::Neu1Click()
{
    if (!askDiscardForLoad()) return;
    m_hasFile = false;
    QuestProfileModified = true;

    emptyLists();
    charname->clear();
    charname->show();
    Label6->show();
    SpeedButton2->show();
    SpeedButton3->show();
    Speichernunter1->setEnabled(true);
    Speichern1->setEnabled(false);

    m_progress.Reset();
    fillLists();
}

void Tquestanalyse::ffnen1Click()
{
    if (!askDiscardForLoad()) return;
    const QString path = prompts().openFile(
        this, profileDialog(QStringLiteral("Open quest profile"), profileFolder(), m_rememberedFile));
    if (path.isEmpty()) return;

    // A file that cannot be read at all leaves the open profile as it is.
    QuestProgress loaded;
    const QuestProgress::ReadResult read = loaded.Read(path);
    if (!read.readable) {
        prompts().showError(
            this, applicationTitle(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), read.error));
        return;
    }

    m_hasFile = true;
    SpeedButton2->show();
    SpeedButton3->show();
    m_rememberedFile = path;

    emptyLists();
    charname->show();
    Label6->show();

    m_progress = loaded;
    charname->setText(read.name);
    fillLists();
    QuestProfileModified = false;

    if (!read.valid) {
        // The profile is discarded: nothing of it stays in the lists, and
        // "Save to.." cannot write its unreadable remains to another file.
        m_hasFile = false;
        Speichern1->setEnabled(false);
        emptyLists();
        m_progress.Reset();
        charname->clear();
        charname->hide();
        Label6->hide();
        prompts().showError(
            this, ErrorCaption,
            QStringLiteral("The profile file has been changed. Please add a new profile or load "
                           "another profile."));
    }
}

void Tquestanalyse::Speichern1Click()
{
    if (!Speichern1->isEnabled() || !m_hasFile) return;
    if (!writeProfile(m_rememberedFile)) return;
    QuestProfileModified = false;
    Speichern1->setEnabled(false);
    Speichernunter1->setEnabled(false);
}

void Tquestanalyse::Speichernunter1Click()
{
    // A name the profile cannot hold is refused before a file is chosen.
    const QString nameProblem = characterNameProblem(charname->text());
    if (!nameProblem.isEmpty()) {
        prompts().showError(this, ErrorCaption, nameProblem);
        return;
    }
    const QString path = prompts().saveFile(
        this, profileDialog(QStringLiteral("Save quest profile"), profileFolder(), m_rememberedFile));
    if (path.isEmpty()) return;
    if (!writeProfile(path)) return;
    QuestProfileModified = false;
    Speichern1->setEnabled(false);
    Speichernunter1->setEnabled(false);
    m_hasFile = true;
    m_rememberedFile = path;
}

bool Tquestanalyse::writeProfile(const QString& path)
{
    const QString nameProblem = characterNameProblem(charname->text());
    if (!nameProblem.isEmpty()) {
        prompts().showError(this, ErrorCaption, nameProblem);
        return false;
    }
    const QString error = m_progress.Write(path, charname->text());
    if (error.isEmpty()) return true;
    // Nothing was replaced: the old file, the unsaved flag and the save items
    // stay as they were.
    prompts().showError(
        this, applicationTitle(),
        QStringLiteral("Cannot save file \"%1\". %2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

void Tquestanalyse::Beenden1Click()
{
    Close();
}
