#include "DataTool.h"

#include "gamedata/Ansi.h"
#include "gamedata/DataFile.h"
#include "gamedata/DataSettings.h"
#include "gamedata/ScrambledIniFile.h"
#include "quests/QuestProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

enum Exit { Success = 0, FileProblem = 1, BadArguments = 2 };

const char Usage[] = R"(Usage: zor-data COMMAND [ARGUMENTS]

Packs, unpacks and checks the scrambled data files of ZOR-World.

Commands:
  pack KIND PLAIN OUT     scramble the plain INI file PLAIN into OUT and
                          print the digest of OUT
  unpack KIND FILE [OUT]  unscramble FILE and write its plain INI text to OUT,
                          or to standard output
  digest FILE...          print the digest of each FILE
  verify [DIR]            check the data files in DIR (default: data) against
                          the digests built into this version
  profile show FILE       print the character name and the state of every
                          quest of the quest profile FILE
  profile export FILE [OUT]
                          write the plain INI text of the quest profile FILE
                          to OUT, or to standard output
  profile import PLAIN OUT
                          write the plain INI text PLAIN (Windows-1252 or
                          UTF-8) as the quest profile OUT, in the layout the
                          program writes
  help                    show this text

KIND names the key pair:
  table   data/monster.tbr, data/npc.tbr and the quest profiles (*.qpd)
  quest   data/questori.tbr

Exit status: 0 success, 1 a file is missing, unreadable or not as expected,
2 bad arguments.
)";

class Tool {
public:
    Tool(QTextStream& out, QTextStream& err)
        : m_out(out)
        , m_err(err)
    {}

    int run(const QStringList& args);

private:
    int pack(const QStringList& args);
    int unpack(const QStringList& args);
    int digest(const QStringList& args);
    int verify(const QStringList& args);
    int profile(const QStringList& args);
    int profileShow(const QStringList& args);
    int profileExport(const QStringList& args);
    int profileImport(const QStringList& args);

    int usageError(const QString& problem);
    int fileError(const QString& problem);
    std::optional<zor::KeyPair> keyPair(const QString& kind);
    std::optional<QByteArray> readFile(const QString& path);
    bool writeFile(const QString& path, const QByteArray& bytes);
    int writeOutput(const QString& path, const QByteArray& bytes);
    // The bytes of a valid quest profile, with its progress and name.
    std::optional<QByteArray> readProfile(const QString& path, QuestProgress& progress, QString& name);

    QTextStream& m_out;
    QTextStream& m_err;
};

int Tool::run(const QStringList& args)
{
    if (args.isEmpty()) {
        m_err << Usage;
        return BadArguments;
    }
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    if (command == u"help" || command == u"--help" || command == u"-h") {
        m_out << Usage;
        return Success;
    }
    if (command == u"pack") return pack(rest);
    if (command == u"unpack") return unpack(rest);
    if (command == u"digest") return digest(rest);
    if (command == u"verify") return verify(rest);
    if (command == u"profile") return profile(rest);
    return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
}

int Tool::usageError(const QString& problem)
{
    m_err << "zor-data: " << problem << "\nRun \"zor-data help\" for the commands and their arguments.\n";
    return BadArguments;
}

int Tool::fileError(const QString& problem)
{
    m_err << "zor-data: " << problem << '\n';
    return FileProblem;
}

std::optional<zor::KeyPair> Tool::keyPair(const QString& kind)
{
    if (kind == u"table") return zor::settings::TableKeyPair;
    if (kind == u"quest") return zor::settings::QuestKeyPair;
    return std::nullopt;
}

std::optional<QByteArray> Tool::readFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        fileError(QStringLiteral("%1: no such file").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool Tool::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Without the flush a disk that takes only part of the bytes goes
    // unnoticed, and the commit puts the cut-off file in place.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    fileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return false;
}

// To the file OUT, or to standard output when `path` is empty.
int Tool::writeOutput(const QString& path, const QByteArray& bytes)
{
    if (!path.isEmpty()) return writeFile(path, bytes) ? Success : FileProblem;
    m_out.flush();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return fileError(QStringLiteral("standard output: %1").arg(out.errorString()));
    return Success;
}

int Tool::pack(const QStringList& args)
{
    if (args.size() != 3) return usageError(QStringLiteral("pack takes KIND PLAIN OUT"));
    const auto keys = keyPair(args[0]);
    if (!keys) return usageError(QStringLiteral("unknown KIND \"%1\" (table or quest)").arg(args[0]));
    const auto plain = readFile(args[1]);
    if (!plain) return FileProblem;
    const qsizetype nul = plain->indexOf('\0');
    if (nul >= 0)
        return fileError(QStringLiteral("%1: NUL byte at offset %2; a data file ends at its first NUL byte")
                             .arg(args[1])
                             .arg(nul));

    // A byte that scrambles into a line break or a NUL would change the
    // file's lines; such a file cannot be packed.
    const QList<QByteArray> lines = zor::splitLines(*plain);
    if (const auto bad = zor::firstUnscramblableByte(lines, *keys))
        return fileError(QStringLiteral("%1: line %2, column %3: the byte 0x%4 cannot be scrambled "
                                        "with the %5 key pair")
                             .arg(args[1])
                             .arg(bad->line + 1)
                             .arg(bad->column + 1)
                             .arg(quint8(lines[bad->line][bad->column]), 2, 16, QLatin1Char('0'))
                             .arg(args[0]));
    const QByteArray packed = zor::scrambleText(*plain, *keys);
    if (!writeFile(args[2], packed)) return FileProblem;
    m_out << zor::bytesDigest(packed) << "  " << args[2] << '\n';
    return Success;
}

int Tool::unpack(const QStringList& args)
{
    if (args.size() != 2 && args.size() != 3)
        return usageError(QStringLiteral("unpack takes KIND FILE [OUT]"));
    const auto keys = keyPair(args[0]);
    if (!keys) return usageError(QStringLiteral("unknown KIND \"%1\" (table or quest)").arg(args[0]));
    const auto scrambled = readFile(args[1]);
    if (!scrambled) return FileProblem;
    const QByteArray plain = zor::scrambleText(*scrambled, *keys);
    return writeOutput(args.size() == 3 ? args[2] : QString(), plain);
}

int Tool::digest(const QStringList& args)
{
    if (args.isEmpty()) return usageError(QStringLiteral("digest takes one or more FILEs"));
    int result = Success;
    for (const QString& path : args) {
        if (!QFileInfo(path).isFile()) {
            result = fileError(QStringLiteral("%1: no such file").arg(path));
            continue;
        }
        const QString digest = zor::FileDigest(path);
        if (digest.isEmpty()) {
            result = fileError(QStringLiteral("%1: cannot be read").arg(path));
            continue;
        }
        m_out << digest << "  " << path << '\n';
    }
    return result;
}

int Tool::verify(const QStringList& args)
{
    if (args.size() > 1) return usageError(QStringLiteral("verify takes at most one DIR"));
    const QString dir = args.isEmpty() ? QStringLiteral("data") : args.first();
    if (!QFileInfo(dir).isDir()) return fileError(QStringLiteral("%1: no such folder").arg(dir));

    bool allGood = true;
    for (const zor::DataFileInfo& info : {zor::monsterDataFile(), zor::npcDataFile(), zor::questDataFile()}) {
        const QString path = QDir(dir).filePath(QFileInfo(info.path).fileName());
        const zor::DataFileLoad load = zor::loadDataFile(info, path);
        m_out << path << ": ";
        switch (load.status) {
        case zor::DataFileStatus::Loaded:
            m_out << "good";
            break;
        case zor::DataFileStatus::Missing:
            m_out << "missing";
            break;
        case zor::DataFileStatus::Unreadable:
            m_out << "cannot be read (" << load.errorText << ')';
            break;
        case zor::DataFileStatus::Changed:
            if (load.digest.isEmpty())
                m_out << "changed (larger than any data file)";
            else
                m_out << "changed (digest " << load.digest << ", expected " << info.expectedDigest << ')';
            break;
        case zor::DataFileStatus::NoContent:
            m_out << "no content (key " << info.sentinelKey << " of section " << info.sentinelSection
                  << " is missing)";
            break;
        }
        m_out << '\n';
        allGood = allGood && load.status == zor::DataFileStatus::Loaded;
    }
    return allGood ? Success : FileProblem;
}

// --- Quest profiles ------------------------------------------------------------

int Tool::profile(const QStringList& args)
{
    if (args.isEmpty()) return usageError(QStringLiteral("profile takes show, export or import"));
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    if (command == u"show") return profileShow(rest);
    if (command == u"export") return profileExport(rest);
    if (command == u"import") return profileImport(rest);
    return usageError(QStringLiteral("unknown profile command \"%1\" (show, export or import)").arg(command));
}

std::optional<QByteArray> Tool::readProfile(const QString& path, QuestProgress& progress, QString& name)
{
    if (QFileInfo(path).size() > MaxQuestProfileSize) {
        fileError(QStringLiteral("%1: too large for a quest profile").arg(path));
        return std::nullopt;
    }
    auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    const QuestProgress::ReadResult read =
        progress.fromIni(zor::UnscrambleToIni(*bytes, zor::settings::TableKeyPair));
    if (!read.valid) {
        fileError(QStringLiteral("%1: not a quest profile (section Quest1 has no key \"a\")").arg(path));
        return std::nullopt;
    }
    name = read.name;
    return bytes;
}

int Tool::profileShow(const QStringList& args)
{
    if (args.size() != 1) return usageError(QStringLiteral("profile show takes FILE"));
    QuestProgress progress;
    QString name;
    if (!readProfile(args[0], progress, name)) return FileProblem;

    m_out << "Character name: " << name << '\n';
    int finished = 0;
    for (int n = 1; n <= QuestCount; ++n) {
        const QuestProgressRecord& record = progress.record(n);
        const QString title = n <= NormalQuestCount
                                  ? QStringLiteral("Quest %1").arg(n)
                                  : QStringLiteral("Event Quest %1").arg(n - NormalQuestCount);
        const QString state = record.isDone() ? QStringLiteral("finished") : QStringLiteral("open");
        QString line = title.leftJustified(16) + state.leftJustified(8);
        QStringList steps;
        for (int k = 1; k <= 5; ++k)
            if (record.isStepDone(k)) steps += QString::number(k);
        if (!steps.isEmpty()) line += QStringLiteral("  steps finished: ") + steps.join(u' ');
        // Texts other than "true" and "false" count as not finished; showing
        // them tells a player what a repair has to change.
        QStringList other;
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i) {
            const QString& text = record.status[i];
            if (text != QLatin1String(StatusFinished) && text != QLatin1String(StatusOpen))
                other += QStringLiteral("%1=\"%2\"").arg(questStatusKey(i), text);
        }
        if (!other.isEmpty()) line += QStringLiteral("  other texts: ") + other.join(u' ');
        m_out << line.trimmed() << '\n';
        finished += record.isDone() ? 1 : 0;
    }
    m_out << finished << " of " << QuestCount << " quests finished\n";
    return Success;
}

int Tool::profileExport(const QStringList& args)
{
    if (args.size() != 1 && args.size() != 2)
        return usageError(QStringLiteral("profile export takes FILE [OUT]"));
    QuestProgress progress;
    QString name;
    const auto bytes = readProfile(args[0], progress, name);
    if (!bytes) return FileProblem;
    // The file's own lines, unscrambled: nothing is dropped or reordered.
    return writeOutput(args.size() == 2 ? args[1] : QString(),
                       zor::scrambleText(*bytes, zor::settings::TableKeyPair));
}

int Tool::profileImport(const QStringList& args)
{
    if (args.size() != 2) return usageError(QStringLiteral("profile import takes PLAIN OUT"));
    if (QFileInfo(args[0]).size() > MaxQuestProfileSize)
        return fileError(QStringLiteral("%1: too large for a quest profile").arg(args[0]));
    auto plain = readFile(args[0]);
    if (!plain) return FileProblem;

    // An editor may have saved the text as UTF-8. Text that is valid UTF-8
    // and holds characters beyond ASCII is taken as such; anything else is
    // the profile's own Windows-1252.
    if (plain->startsWith("\xEF\xBB\xBF")) plain->remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(*plain);
    if (!utf8.hasError() && decoded.size() != plain->size()) {
        const QByteArray ansi = zor::toAnsi(decoded);
        const QString kept = zor::fromAnsi(ansi);
        for (qsizetype i = 0; i < decoded.size(); ++i)
            if (kept[i] != decoded[i])
                return fileError(
                    QStringLiteral("%1: the character \"%2\" cannot be stored in a quest profile")
                        .arg(args[0], decoded.mid(i, decoded[i].isHighSurrogate() ? 2 : 1)));
        *plain = ansi;
    }

    QuestProgress progress;
    const QuestProgress::ReadResult read = progress.fromIni(zor::IniText::fromBytes(*plain));
    if (!read.valid)
        return fileError(
            QStringLiteral("%1: not a quest profile (section Quest1 has no key \"a\")").arg(args[0]));
    const QString error = progress.write(args[1], read.name);
    if (!error.isEmpty()) return fileError(QStringLiteral("%1: %2").arg(args[1], error));
    m_out << args[1] << ": quest profile of \"" << read.name << "\" written\n";
    return Success;
}

} // namespace

int runDataTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Tool tool(out, err);
    const int result = tool.run(arguments);
    out.flush();
    err.flush();
    return result;
}
