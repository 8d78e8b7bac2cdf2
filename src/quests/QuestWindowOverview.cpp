// The quest analysis window's overview of a character: the level column of
// the lists, the "My level" field that greys out the quests above it, and
// the tally line of the active list.

#include "quests/QuestWindow.h"

#include "common/Prompts.h"
#include "gamedata/GameData.h"
#include "quests/LevelColumnDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QToolButton>

namespace {

// The settings keep the level of each saved profile as a list of
// (file, level) pairs.
const QString LevelsGroup = QStringLiteral("QuestProfileLevels");
const QString LevelsArray = QStringLiteral("profiles");
const QString FileKey = QStringLiteral("file");
const QString LevelKey = QStringLiteral("level");

// The absolute path makes a relative and a full spelling of one file give the same key. The file
// need not exist for this.
QString profileKey(const QString& profile)
{
    return QFileInfo(profile).absoluteFilePath();
}

// Pairs without a file name or with a level that is not a number are left out. As
// rememberMyLevel() writes back what this returns, such pairs vanish from the settings at the next
// change.
QList<QPair<QString, int>> readLevels(QSettings& settings)
{
    QList<QPair<QString, int>> levels;
    settings.beginGroup(LevelsGroup);
    const int size = settings.beginReadArray(LevelsArray);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        bool ok = false;
        const int level = settings.value(LevelKey).toInt(&ok);
        const QString file = settings.value(FileKey).toString();
        if (ok && !file.isEmpty()) levels.append({file, level});
    }
    // Array and group are closed again in reverse order, so that a caller can open the group
    // itself on the same settings object.
    settings.endArray();
    settings.endGroup();
    return levels;
}

} // namespace

// The list and the quest group must have their geometry already, as the strip below them is
// measured from it.
void QuestWindow::buildOverview()
{
    Contents& c = contents();
    QWidget* area = client();
    // QRect::bottom() is the last row inside the rectangle: a list at y 30 with height 400 gives
    // 429, so the strip starts at 430.
    const int top = c.normalList->geometry().bottom() + 1;

    c.tallyLabel = new QLabel(area);
    c.tallyLabel->setObjectName(QStringLiteral("questTally"));
    c.tallyLabel->setGeometry(4, top, c.questGroup->x() + 200, area->height() - top);
    c.tallyLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.tallyLabel->hide();

    c.myLevel = new QLineEdit(area);
    c.myLevel->setObjectName(QStringLiteral("myLevel"));
    c.myLevel->setAccessibleName(QStringLiteral("My level"));
    c.myLevel->setPlaceholderText(QStringLiteral("all"));
    c.myLevel->setToolTip(
        QStringLiteral("The quests above this level are greyed out; empty shows all alike."));
    c.myLevel->setAlignment(Qt::AlignRight);
    c.myLevel->setMaxLength(4);
    c.myLevel->setGeometry(area->width() - 48, top + 2, 44, area->height() - top - 4);
    c.myLevel->hide();
    // textChanged also fires when the program sets the text, which is why showMyLevel() raises
    // m_showingMyLevel around its setText().
    connect(c.myLevel, &QLineEdit::textChanged, this, &QuestWindow::editMyLevel);

    c.myLevelCaption = new QLabel(QStringLiteral("My level:"), area);
    c.myLevelCaption->setObjectName(QStringLiteral("myLevelCaption"));
    c.myLevelCaption->setBuddy(c.myLevel);
    c.myLevelCaption->adjustSize();
    c.myLevelCaption->move(c.myLevel->x() - c.myLevelCaption->width() - 6,
                           top + (area->height() - top - c.myLevelCaption->height()) / 2);
    c.myLevelCaption->hide();
}

// An empty field fails the conversion and counts as no level. The range is checked here too,
// because the validator lets unfinished input such as "0" stand while the player types.
std::optional<int> QuestWindow::myLevel()
{
    bool ok = false;
    const int level = contents().myLevel->text().toInt(&ok);
    if (!ok || level < 1 || level > highestQuestLevel(m_data.quests())) return std::nullopt;
    return level;
}

void QuestWindow::showLevels()
{
    Contents& c = contents();
    const std::optional<int> level = myLevel();
    const QBrush greyed = palette().brush(QPalette::Disabled, QPalette::Text);
    // Records run from 1 through both lists: record 1 is row 0 of the normal list, record
    // NormalQuestCount + 1 is row 0 of the event list. Emptied lists have no items, and their
    // records are skipped.
    for (int record = 1; record <= QuestCount; ++record) {
        QListWidget* list = record <= NormalQuestCount ? c.normalList : c.eventList;
        QListWidgetItem* item =
            list->item(record <= NormalQuestCount ? record - 1 : record - NormalQuestCount - 1);
        if (!item) continue;
        const QuestTextRecord& text = m_data.quest(record);
        const std::optional<int> required = questLevel(text);
        item->setData(LevelColumnDelegate::LevelRole, required ? QString::number(*required) : QString());
        item->setToolTip(QStringLiteral("Level requirement: %1").arg(text.level));
        if (level && questAboveLevel(text, *level))
            item->setForeground(greyed);
        else
            item->setData(Qt::ForegroundRole, QVariant());
    }
}

// isHidden() asks whether the name field itself was hidden, so the answer holds even while the
// whole window is not on screen.
void QuestWindow::showTally()
{
    Contents& c = contents();
    // The tally belongs to an open profile, as the lists do.
    if (c.characterName->isHidden() || c.normalList->count() == 0) {
        c.tallyLabel->hide();
        return;
    }
    const bool normal = c.normalButton->isChecked();
    c.tallyLabel->setText(questTallyText(tallyQuests(m_progress, normal), normal));
    c.tallyLabel->show();
}

void QuestWindow::showMyLevel(const QString& profile)
{
    Contents& c = contents();
    c.myLevel->setValidator(new QIntValidator(1, highestQuestLevel(m_data.quests()), c.myLevel));
    QString text;
    if (!profile.isEmpty()) {
        QSettings settings(m_settingsFile, QSettings::IniFormat);
        const QString key = profileKey(profile);
        for (const auto& [file, level] : readLevels(settings))
            if (file == key) text = QString::number(level);
    }
    // setText() runs editMyLevel() at once. Without the flag, merely showing a profile would write
    // to the settings file, and a stored level outside the valid range would be dropped from it.
    m_showingMyLevel = true;
    c.myLevel->setText(text);
    m_showingMyLevel = false;
    c.myLevel->show();
    c.myLevelCaption->show();
    // setText() emits nothing when the text stays the same, so the list items get their levels and
    // greying from this call.
    showLevels();
}

void QuestWindow::hideOverview()
{
    Contents& c = contents();
    c.tallyLabel->hide();
    c.myLevel->hide();
    c.myLevelCaption->hide();
}

// The greying follows each keystroke, and so does the stored level: typing 25 stores 2 first, then
// 25. For a profile without a file nothing is stored until saveProfileAs() calls
// rememberMyLevel().
void QuestWindow::editMyLevel()
{
    showLevels();
    if (m_showingMyLevel || !m_hasFile) return;
    rememberMyLevel(m_rememberedFile);
}

void QuestWindow::rememberMyLevel(const QString& profile)
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QString key = profileKey(profile);
    QList<QPair<QString, int>> levels = readLevels(settings);
    // Removing before appending keeps one pair per file. If the field holds no valid level, the
    // pair is only removed, and the profile's level is forgotten.
    const qsizetype dropped =
        levels.removeIf([&key](const QPair<QString, int>& entry) { return entry.first == key; });
    const std::optional<int> level = myLevel();
    // A profile without a level leaves no trace.
    if (!level && dropped == 0) return;
    if (level) levels.append({key, *level});

    settings.beginGroup(LevelsGroup);
    // The old array goes first, since writing a shorter one leaves the surplus entries in place:
    // going from three pairs to two would keep the third's keys.
    settings.remove(LevelsArray);
    settings.beginWriteArray(LevelsArray, int(levels.size()));
    for (int i = 0; i < levels.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(FileKey, levels[i].first);
        settings.setValue(LevelKey, levels[i].second);
    }
    settings.endArray();
    settings.endGroup();
    // QSettings otherwise delays writing, and status() could not yet tell of a file that cannot be
    // written.
    settings.sync();
    // The level is a convenience: a settings file that cannot be written is
    // reported once, and the window goes on as before.
    if (settings.status() != QSettings::NoError && !m_settingsFailed) {
        m_settingsFailed = true;
        prompts().showError(
            this, applicationTitle(),
            QStringLiteral("Cannot save the level to \"%1\".").arg(QDir::toNativeSeparators(m_settingsFile)));
    }
}
