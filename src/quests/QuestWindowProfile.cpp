// The quest analysis window's "Quest profile" menu: New, Open, Save, Save to..
// and Close.

#include "quests/QuestWindow.h"

#include "common/Prompts.h"
#include "common/Settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

const QString ErrorCaption = QStringLiteral("Attention - Error");

// `offered` is the file name offered when there is no remembered file, or
// for a profile that has none.
Prompts::FileDialog profileDialog(const QString& caption, const QString& folder, const QString& remembered,
                                  const QString& offered = {})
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
    if (!offered.isEmpty()) dialog.fileName = offered;
    dialog.filter = QStringLiteral("Questprofil Daten (*.qpd)");
    dialog.defaultSuffix = QStringLiteral("qpd");
    return dialog;
}

} // namespace

bool QuestWindow::askDiscardForLoad()
{
    if (!m_profileModified) return true;
    return prompts().askYesNo(
        this, QStringLiteral("Attention - Security question to load"),
        QStringLiteral("Are you sure that you want load an new profile without save the "
                       "profil?"));
}

void QuestWindow::newProfile()
{
    Contents& c = contents();
    settleUnappliedSteps();
    if (!askDiscardForLoad()) return;
    m_hasFile = false;
    setProfileModified(true);

    emptyLists();
    c.characterName->clear();
    c.characterName->show();
    c.nameLabel->show();
    c.normalButton->show();
    c.eventButton->show();
    m_saveAsAction->setEnabled(true);
    m_saveAction->setEnabled(false);

    m_progress.reset();
    fillLists();
    // A new character has no level yet.
    showMyLevel({});
}

void QuestWindow::openProfile()
{
    contents();
    settleUnappliedSteps();
    if (!askDiscardForLoad()) return;
    const QString path = prompts().openFile(
        this, profileDialog(QStringLiteral("Open quest profile"), m_profileFolder, m_rememberedFile));
    if (path.isEmpty()) return;
    loadProfile(path, true);
}

void QuestWindow::reopenProfile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    if (!isVisible()) {
        // Shown later, the window starts without a profile: the open dialog
        // offers the file.
        m_rememberedFile = path;
        return;
    }
    loadProfile(path, false);
}

bool QuestWindow::isEventListShown() const
{
    return m_contents && m_contents->eventButton->isChecked();
}

bool QuestWindow::loadProfile(const QString& path, bool reportErrors)
{
    Contents& c = contents();
    // A file that cannot be read at all leaves the open profile as it is.
    QuestProgress loaded;
    const QuestProgress::ReadResult read = loaded.read(path);
    if (!reportErrors && (!read.readable || !read.valid)) return false;
    if (!read.readable) {
        prompts().showError(
            this, applicationTitle(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), read.error));
        return false;
    }

    m_hasFile = true;
    c.normalButton->show();
    c.eventButton->show();
    m_rememberedFile = path;

    emptyLists();
    c.characterName->show();
    c.nameLabel->show();

    m_progress = loaded;
    c.characterName->setText(read.name);
    fillLists();
    showMyLevel(path);
    setProfileModified(false);

    if (!read.valid) {
        // The profile is discarded: nothing of it stays in the lists, and
        // "Save to.." cannot write its unreadable remains to another file.
        m_hasFile = false;
        m_saveAction->setEnabled(false);
        emptyLists();
        m_progress.reset();
        c.characterName->clear();
        c.characterName->hide();
        c.nameLabel->hide();
        hideOverview();
        prompts().showError(
            this, ErrorCaption,
            QStringLiteral("The profile file has been changed. Please add a new profile or load "
                           "another profile."));
        return false;
    }
    return true;
}

void QuestWindow::saveProfile()
{
    ensureBuilt();
    if (!m_saveAction->isEnabled() || !m_hasFile) return;
    if (!writeProfile(m_rememberedFile)) return;
    setProfileModified(false);
    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
}

void QuestWindow::saveProfileAs()
{
    // A name the profile cannot hold is refused before a file is chosen.
    const QString nameProblem = characterNameProblem(contents().characterName->text());
    if (!nameProblem.isEmpty()) {
        prompts().showError(this, ErrorCaption, nameProblem);
        return;
    }
    // A profile without a file of its own is offered the character's name.
    const QString offered = m_hasFile ? QString() : profileFileNameFor(contents().characterName->text());
    const QString path = prompts().saveFile(this, profileDialog(QStringLiteral("Save quest profile"),
                                                                m_profileFolder, m_rememberedFile, offered));
    if (path.isEmpty()) return;
    if (!writeProfile(path)) return;
    setProfileModified(false);
    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
    m_hasFile = true;
    m_rememberedFile = path;
    rememberMyLevel(path);
}

bool QuestWindow::writeProfile(const QString& path)
{
    const QString name = contents().characterName->text();
    const QString nameProblem = characterNameProblem(name);
    if (!nameProblem.isEmpty()) {
        prompts().showError(this, ErrorCaption, nameProblem);
        return false;
    }
    const QString error = m_progress.write(path, name);
    if (error.isEmpty()) return true;
    // Nothing was replaced: the old file, the unsaved flag and the save items
    // stay as they were.
    prompts().showError(
        this, applicationTitle(),
        QStringLiteral("Cannot save file \"%1\". %2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

void QuestWindow::closeAnalysis()
{
    closeWindow();
}
