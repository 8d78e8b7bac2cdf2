/*
 * Turns a command line into one run over the scrambled data files or quest profiles and returns
 * its exit status. runDataTool builds a Tool around the caller's two streams, Tool::run picks the
 * command by its first word, and the command methods share helpers that read, convert and write
 * bytes. Those helpers print their own error message, so a command that gets nothing back from
 * them simply returns FileProblem. Input is checked before output is written: pack and profile
 * import refuse text with a NUL byte, while unpack, profile show and profile export warn about one
 * and still give a failing status.
 */
#include "DataTool.h"

#include "gamedata/Ansi.h"
#include "gamedata/DataFile.h"
#include "gamedata/DataSettings.h"
#include "gamedata/GameData.h"
#include "gamedata/GameTables.h"
#include "gamedata/IniText.h"
#include "gamedata/Installation.h"
#include "gamedata/QuestDatabase.h"
#include "gamedata/RegularFile.h"
#include "gamedata/ScrambledIniFile.h"
#include "quests/QuestLinks.h"
#include "quests/QuestProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

// Unscoped, so that the command methods, which return int, can hand these values straight on as
// the process exit status.
enum Exit { Success = 0, FileProblem = 1, BadArguments = 2 };

// The platform's reason for a failed write. A file whose closing failed (on a
// full disk, where the space is taken only when the file is closed) reports
// no error of its own; the system's error since the write began (errno is
// cleared before it) then tells why, such as "No space left on device".
QString writeErrorText(const QFileDevice& file)
{
    // Read before anything else is called, because a later call may change errno.
    const int systemError = errno;
    const QString reason = file.errorString();
    // "Unknown error" is the text a Qt device gives when no error was set on it, so it counts as
    // no reason at all and the system's error is tried next.
    if (!reason.isEmpty() && reason != QLatin1String("Unknown error")) return reason;
    if (systemError != 0) return qt_error_string(systemError);
    return QStringLiteral("only part of the bytes could be written; the disk may be full");
}

const char Usage[] = R"(Usage: zor-data COMMAND [ARGUMENTS]

Packs, unpacks and checks the scrambled data files of ZOR-World.

Commands:
  pack KIND PLAIN OUT     scramble the plain INI file PLAIN into OUT and
                          print the digest of OUT
  unpack KIND FILE [OUT]  unscramble FILE and write its plain INI text to OUT,
                          or to standard output
  digest FILE...          print the digest of each FILE
  verify [DIR]            check the data files in DIR against the digests
                          built into this version; without DIR, the data
                          folder of this installation (as ZOR-World finds
                          it), else data in the working directory
  profile show FILE       print the character name and the state of every
                          quest of the quest profile FILE
  profile export FILE [OUT]
                          write the plain INI text of the quest profile FILE
                          to OUT, or to standard output
  profile import PLAIN OUT
                          write the plain INI text PLAIN (Windows-1252 or
                          UTF-8) as the quest profile OUT, in the layout the
                          program writes
  links CONTENT           check that every name the quest texts of the plain
                          content folder CONTENT quote (questori.ini) is
                          exactly one monster (monster.ini), NPC (npc.ini)
                          or item of the drop generator, so that each leads
                          the player somewhere
  help                    show this text

KIND names the key pair:
  table   data/monster.tbr, data/npc.tbr and the quest profiles (*.qpd)
  quest   data/questori.tbr

Exit status: 0 success, 1 a file is missing, unreadable or not as expected,
2 bad arguments.
)";

// The commands of one run. The object keeps nothing between calls but the two streams, and each
// command method takes the arguments after its own name and returns an Exit value.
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
    QString defaultDataFolder() const;
    int profile(const QStringList& args);
    int profileShow(const QStringList& args);
    int profileExport(const QStringList& args);
    int profileImport(const QStringList& args);
    int links(const QStringList& args);

    // Both error helpers print the message and return the matching status, so a command can report
    // and leave in one statement: status 2 for wrong arguments, 1 for a file problem.
    int usageError(const QString& problem);
    int fileError(const QString& problem);
    std::optional<zor::KeyPair> keyPair(const QString& kind);
    std::optional<QByteArray> readFile(const QString& path, qint64 limit);
    int notRead(const QString& path, const zor::RegularFileRead& file);
    std::optional<QByteArray> windows1252Text(const QString& path, QByteArray bytes, bool guessUtf8,
                                              const QString& purpose);
    bool warnAtNul(const QString& path, const QByteArray& bytes);
    bool writeFile(const QString& path, const QByteArray& bytes);
    int writeOutput(const QString& path, const QByteArray& bytes);
    // The bytes of a valid quest profile, with its progress and name.
    std::optional<QByteArray> readProfile(const QString& path, QuestProgress& progress, QString& name);

    // Borrowed from the caller: results go to m_out, messages to m_err, and both streams must
    // outlive the Tool.
    QTextStream& m_out;
    QTextStream& m_err;
};

int Tool::run(const QStringList& args)
{
    // A call without arguments is a mistake, so the text goes to the error stream with status 2; a
    // request for help gets the same text on the output stream with status 0.
    if (args.isEmpty()) {
        m_err << Usage;
        return BadArguments;
    }
    const QString command = args.first();
    // The command word is dropped, so the size checks in the commands count only their own
    // arguments: "pack table a b" reaches pack with three.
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
    if (command == u"links") return links(rest);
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

// Gives nothing for an unknown KIND and prints nothing; pack and unpack report it themselves as a
// usage error.
std::optional<zor::KeyPair> Tool::keyPair(const QString& kind)
{
    if (kind == u"table") return zor::settings::TableKeyPair;
    if (kind == u"quest") return zor::settings::QuestKeyPair;
    return std::nullopt;
}

// Reads a whole regular file of at most `limit` bytes. On failure the reason has already been
// printed when nothing is returned, so callers must not report it a second time.
std::optional<QByteArray> Tool::readFile(const QString& path, qint64 limit)
{
    zor::RegularFileRead file = zor::readRegularFile(path, limit);
    if (file.ok()) return std::move(file.bytes);
    notRead(path, file);
    return std::nullopt;
}

// Why the file at `path` was not read, in the same words for every command.
int Tool::notRead(const QString& path, const zor::RegularFileRead& file)
{
    // The switch has no default, so a compiler can warn when a new status is added without a
    // message here. Read is not an error; it only completes the cases.
    switch (file.status) {
    case zor::RegularFileRead::Status::Read:
        break;
    case zor::RegularFileRead::Status::Missing:
        return fileError(QStringLiteral("%1: no such file").arg(path));
    case zor::RegularFileRead::Status::Folder:
        return fileError(QStringLiteral("%1: a folder, not a file").arg(path));
    case zor::RegularFileRead::Status::NotRegular:
        return fileError(
            QStringLiteral("%1: not a regular file (a device, a pipe or a socket); not read").arg(path));
    case zor::RegularFileRead::Status::TooLarge:
        return fileError(QStringLiteral("%1: larger than %2, too large for this command")
                             .arg(path, zor::sizeText(file.limit)));
    case zor::RegularFileRead::Status::Failed:
        return fileError(QStringLiteral("%1: %2").arg(path, file.error));
    }
    return FileProblem;
}

// The plain text as the single-byte Windows-1252 text of the data files. An
// editor may have saved it as UTF-8: a text that starts with the UTF-8 byte
// order mark is UTF-8, and the mark is dropped; without the mark and when
// `guessUtf8` is set, valid UTF-8 that holds characters beyond ASCII is taken
// as UTF-8. Anything else is Windows-1252 already.
std::optional<QByteArray> Tool::windows1252Text(const QString& path, QByteArray bytes, bool guessUtf8,
                                                const QString& purpose)
{
    // The mark is the three bytes EF BB BF. It settles the encoding, so from here on a marked text
    // that is not valid UTF-8 is an error rather than Windows-1252.
    const bool mark = bytes.startsWith(zor::Utf8ByteOrderMark);
    if (mark) bytes.remove(0, 3);
    // With `guessUtf8` off, unmarked bytes are taken as Windows-1252 even if they would also be
    // valid UTF-8.
    if (!mark && !guessUtf8) return bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Without the mark a failed decoding is the normal sign of Windows-1252: in "Müller" saved
        // that way the ü is the single byte FC, which is not valid in UTF-8, so the bytes are
        // returned as they came.
        if (!mark) return bytes;
        fileError(
            QStringLiteral("%1: starts with the UTF-8 byte order mark but is not UTF-8 text").arg(path));
        return std::nullopt;
    }
    // A character beyond ASCII takes more UTF-8 bytes than UTF-16 units (2 or 3 bytes against 1
    // unit, 4 against 2), so equal sizes mean pure ASCII. "Müller" is 7 bytes but 6 units and goes
    // on to the conversion.
    if (decoded.size() == bytes.size()) return bytes; // ASCII
    const QByteArray ansi = zor::toAnsi(decoded);
    // Converting back and comparing finds the first character that Windows-1252 could not hold.
    // The loop uses one index for both strings, so it relies on the conversion giving one byte for
    // each UTF-16 unit.
    const QString kept = zor::fromAnsi(ansi);
    for (qsizetype i = 0; i < decoded.size(); ++i)
        if (kept[i] != decoded[i]) {
            // A character outside the basic plane fills two UTF-16 units; both are taken, so that
            // the message shows the character and not half of it.
            fileError(QStringLiteral("%1: the character \"%2\" cannot be stored in %3")
                          .arg(path, decoded.mid(i, decoded[i].isHighSurrogate() ? 2 : 1), purpose));
            return std::nullopt;
        }
    return ansi;
}

// A text ends at its first NUL byte wherever the program reads it. Says so
// when the file holds one, so that a cut is never silent; false then.
bool Tool::warnAtNul(const QString& path, const QByteArray& bytes)
{
    // For 100 bytes with the first NUL at offset 90 the warning counts 10 bytes left out, the NUL
    // itself included. The commands turn the false result into exit status 1 but still give out
    // the text before it.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0) return true;
    m_err << "zor-data: " << path << ": warning: NUL byte at offset " << nul
          << "; the text ends there, as the program reads it, and the " << bytes.size() - nul
          << " bytes from there on are left out\n";
    return false;
}

bool Tool::writeFile(const QString& path, const QByteArray& bytes)
{
    // Cleared so that writeErrorText cannot blame an older, unrelated error for a failed write.
    errno = 0;
    const QFileInfo target(path);
    // A folder is excluded here and falls through to QSaveFile, which fails to open it and
    // supplies the reason. A path that does not exist yet goes the same way and is created.
    if (target.exists() && !target.isDir() && !zor::isRegularFile(path)) {
        // A device or a pipe (such as /dev/stdout) is written to as it is;
        // replacing it with a new file would take its place.
        QFile device(path);
        // Unbuffered, so that the count returned by write() is what the system really took and not
        // what was put into a buffer.
        if (device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && device.write(bytes) == bytes.size())
            return true;
        fileError(QStringLiteral("%1: %2").arg(path, writeErrorText(device)));
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(). If a step of the
    // chain below fails, commit() is not reached and an existing file at `path` keeps its old
    // content.
    QSaveFile file(path);
    // Without the flush a disk that takes only part of the bytes goes
    // unnoticed, and the commit puts the cut-off file in place.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    fileError(QStringLiteral("%1: %2").arg(path, writeErrorText(file)));
    return false;
}

// To the file OUT, or to standard output when `path` is empty.
int Tool::writeOutput(const QString& path, const QByteArray& bytes)
{
    if (!path.isEmpty()) return writeFile(path, bytes) ? Success : FileProblem;
    // The bytes below bypass m_out, so text still waiting in its buffer has to go out first to
    // keep the order.
    m_out.flush();
    // Cleared after the flush, which may itself have set errno.
    errno = 0;
    QFile out;
    // The bytes are Windows-1252 and go to the process's standard output unchanged; a text stream
    // would encode them. QFile does not close a descriptor it was given this way, so standard
    // output stays usable afterwards.
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        out.write(bytes) != bytes.size())
        return fileError(QStringLiteral("standard output: %1").arg(writeErrorText(out)));
    return Success;
}

// Makes a scrambled data file from plain text. The text is refused at the first thing that would
// not survive the trip, and OUT is touched only after all checks have passed.
int Tool::pack(const QStringList& args)
{
    if (args.size() != 3) return usageError(QStringLiteral("pack takes KIND PLAIN OUT"));
    const auto keys = keyPair(args[0]);
    if (!keys) return usageError(QStringLiteral("unknown KIND \"%1\" (table or quest)").arg(args[0]));
    const auto bytes = readFile(args[1], zor::MaxIniFileSize);
    if (!bytes) return FileProblem;
    // UTF-8 is not guessed here: PLAIN counts as UTF-8 only when it starts with the byte order
    // mark.
    const auto plain = windows1252Text(args[1], *bytes, false, QStringLiteral("a data file"));
    if (!plain) return FileProblem;
    // Checked after the conversion, so for a text converted from UTF-8 the offset counts bytes of
    // the converted text.
    const qsizetype nul = plain->indexOf('\0');
    if (nul >= 0)
        return fileError(QStringLiteral("%1: NUL byte at offset %2; a data file ends at its first NUL byte")
                             .arg(args[1])
                             .arg(nul));
    // Read as plain INI text, a CR that an LF follows later in the text is
    // part of its line; in the data file it would break the line.
    for (qsizetype cr = plain->indexOf('\r'); cr >= 0; cr = plain->indexOf('\r', cr + 1)) {
        // CR LF is an ordinary line end.
        if (cr + 1 < plain->size() && plain->at(cr + 1) == '\n') continue;
        // With no LF after this CR, none follows a later CR either, so the search can stop.
        // "a\nb\rc" passes for this reason, while "a\rb\n" is refused at offset 1, since its LF
        // comes later.
        if (plain->indexOf('\n', cr) < 0) break;
        return fileError(QStringLiteral("%1: lone CR at offset %2 inside a line of CR LF or LF text; a data "
                                        "file would break the line there")
                             .arg(args[1])
                             .arg(cr));
    }

    // A byte that scrambles into a line break or a NUL would change the
    // file's lines; such a file cannot be packed.
    const QList<QByteArray> lines = zor::splitLines(*plain);
    // Line and column are counted from 0 in the result and from 1 in the message. The quint8 makes
    // the byte print as a number of two hex digits, such as 0x0a.
    if (const auto bad = zor::firstUnscramblableByte(lines, *keys))
        return fileError(QStringLiteral("%1: line %2, column %3: the byte 0x%4 cannot be scrambled "
                                        "with the %5 key pair")
                             .arg(args[1])
                             .arg(bad->line + 1)
                             .arg(bad->column + 1)
                             .arg(quint8(lines[bad->line][bad->column]), 2, 16, QLatin1Char('0'))
                             .arg(args[0]));
    // Scrambling is its own inverse under one key pair: unpack and profile export call this same
    // function to get the plain text back, so packing and unpacking must use the same KIND.
    const QByteArray packed = zor::scrambleText(*plain, *keys);
    if (!writeFile(args[2], packed)) return FileProblem;
    // The digest is taken from the bytes in memory and printed only after they were written, in
    // the same layout that the digest command uses.
    m_out << zor::bytesDigest(packed) << "  " << args[2] << '\n';
    return Success;
}

int Tool::unpack(const QStringList& args)
{
    if (args.size() != 2 && args.size() != 3)
        return usageError(QStringLiteral("unpack takes KIND FILE [OUT]"));
    const auto keys = keyPair(args[0]);
    if (!keys) return usageError(QStringLiteral("unknown KIND \"%1\" (table or quest)").arg(args[0]));
    const auto scrambled = readFile(args[1], zor::MaxDataFileSize);
    if (!scrambled) return FileProblem;
    const QByteArray plain = zor::scrambleText(*scrambled, *keys);
    // The search runs on the bytes as they are in the file, because a NUL there is what ends the
    // text. It comes before the output, so the warning is issued even if writing then fails.
    const bool whole = warnAtNul(args[1], *scrambled);
    const int written = writeOutput(args.size() == 3 ? args[2] : QString(), plain);
    // The part before a NUL is written all the same, but the status becomes 1, so that a script
    // does not take a shortened text for a complete one.
    return written == Success && !whole ? FileProblem : written;
}

// One bad file does not stop the others: its reason is printed, the loop goes on, and the status
// stays 1 even when later files succeed.
int Tool::digest(const QStringList& args)
{
    if (args.isEmpty()) return usageError(QStringLiteral("digest takes one or more FILEs"));
    int result = Success;
    for (const QString& path : args) {
        // A folder, a pipe or a device such as /dev/zero (a link to one
        // included) is named as what it is, and never read.
        const zor::RegularFileRead probe = zor::probeRegularFile(path);
        if (!probe.ok()) {
            result = notRead(path, probe);
            continue;
        }
        const QString digest = zor::FileDigest(path);
        // The file passed the probe but could still not be read; an empty digest is the only sign
        // of that.
        if (digest.isEmpty()) {
            result = fileError(QStringLiteral("%1: cannot be read").arg(path));
            continue;
        }
        m_out << digest << "  " << path << '\n';
    }
    return result;
}

// The data folder of the installation this tool belongs to, found as the
// program finds its own: beside the tool in a portable folder, else in the
// share folder of its prefix. Where neither holds data (the tool run from its
// build folder, say), data in the working directory.
QString Tool::defaultDataFolder() const
{
    // Needs the application object to exist already; main creates it before it calls runDataTool.
    const QString toolFolder = QCoreApplication::applicationDirPath();
    if (!toolFolder.isEmpty()) {
        const zor::Installation installation = zor::findInstallation(toolFolder, QString());
        const QString data = installation.dataPath(QStringLiteral("data"));
        // The folder is accepted only if it really holds data, so an installation found without
        // any does not hide the data in the working directory.
        if (zor::holdsProgramData(data)) return data;
    }
    return QStringLiteral("data");
}

// Checks all three data files and prints one line for each, even after a bad one, so that a single
// run shows everything that is wrong.
int Tool::verify(const QStringList& args)
{
    if (args.size() > 1) return usageError(QStringLiteral("verify takes at most one DIR"));
    const QString dir = args.isEmpty() ? defaultDataFolder() : args.first();
    if (!QFileInfo(dir).isDir()) return fileError(QStringLiteral("%1: no such folder").arg(dir));

    bool allGood = true;
    for (const zor::DataFileInfo& info : {zor::monsterDataFile(), zor::npcDataFile(), zor::questDataFile()}) {
        // Only the file name of the built-in path is used, since DIR already stands for the data
        // folder: data/npc.tbr is looked for as DIR/npc.tbr.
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
            // An empty digest means the file was over the size limit, so there is no value to
            // compare or print.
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
        // One file that is not Loaded makes the whole result fail, whatever the following files
        // give.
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

// Returns the bytes still scrambled, as they are in the file: the NUL search needs them in that
// form, and export unscrambles them again itself. `name` is set only when the profile is valid.
std::optional<QByteArray> Tool::readProfile(const QString& path, QuestProgress& progress, QString& name)
{
    auto bytes = readFile(path, MaxQuestProfileSize);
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
    const auto bytes = readProfile(args[0], progress, name);
    if (!bytes) return FileProblem;
    // Comes before the listing, so the warning is issued ahead of a table that may rest on a
    // shortened text.
    const bool whole = warnAtNul(args[0], *bytes);

    m_out << "Character name: " << name << '\n';
    int finished = 0;
    for (int n = 1; n <= QuestCount; ++n) {
        const QuestProgressRecord& record = progress.record(n);
        // Records are numbered in one run from 1, but event quests are titled from 1 again: record
        // NormalQuestCount + 1 is shown as "Event Quest 1".
        const QString title = n <= NormalQuestCount
                                  ? QStringLiteral("Quest %1").arg(n)
                                  : QStringLiteral("Event Quest %1").arg(n - NormalQuestCount);
        const QString state = record.isDone() ? QStringLiteral("finished") : QStringLiteral("open");
        // Fixed widths line up the columns. "finished" fills its 8 places completely, which is why
        // the parts added below start with two spaces of their own; the padding left at the end of
        // a short line is trimmed before printing.
        QString line = title.leftJustified(16) + state.leftJustified(8);
        QStringList steps;
        for (int k = 1; k <= 5; ++k)
            if (record.isStepDone(k)) steps += QString::number(k);
        if (!steps.isEmpty()) line += QStringLiteral("  steps finished: ") + steps.join(u' ');
        // Texts other than "true" and "false" count as not finished; showing
        // them tells a player what a repair has to change.
        QStringList other;
        // Goes through all status texts of the record, not only the five steps, and names each odd
        // one by its key in the file, so that it can be found in an exported text.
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
    return whole ? Success : FileProblem;
}

int Tool::profileExport(const QStringList& args)
{
    if (args.size() != 1 && args.size() != 2)
        return usageError(QStringLiteral("profile export takes FILE [OUT]"));
    QuestProgress progress;
    QString name;
    const auto bytes = readProfile(args[0], progress, name);
    if (!bytes) return FileProblem;
    // The file's own lines, unscrambled: nothing is dropped or reordered,
    // except what a NUL byte cuts off, which is reported.
    const bool whole = warnAtNul(args[0], *bytes);
    const int written = writeOutput(args.size() == 2 ? args[1] : QString(),
                                    zor::scrambleText(*bytes, zor::settings::TableKeyPair));
    return written == Success && !whole ? FileProblem : written;
}

// Unlike export, which keeps the lines of the file, import reads PLAIN into a QuestProgress and
// has that write OUT, so the layout of the result does not follow that of PLAIN.
int Tool::profileImport(const QStringList& args)
{
    if (args.size() != 2) return usageError(QStringLiteral("profile import takes PLAIN OUT"));
    const auto bytes = readFile(args[0], MaxQuestProfileSize);
    if (!bytes) return FileProblem;
    // UTF-8 is guessed here, so a profile saved by an editor as UTF-8 without a byte order mark is
    // still converted.
    const auto plain = windows1252Text(args[0], *bytes, true, QStringLiteral("a quest profile"));
    if (!plain) return FileProblem;
    const qsizetype nul = plain->indexOf('\0');
    if (nul >= 0)
        return fileError(QStringLiteral("%1: NUL byte at offset %2; the text of a quest profile ends at its "
                                        "first NUL byte")
                             .arg(args[0])
                             .arg(nul));

    QuestProgress progress;
    const QuestProgress::ReadResult read = progress.fromIni(zor::IniText::fromBytes(*plain));
    if (!read.valid)
        return fileError(
            QStringLiteral("%1: not a quest profile (section Quest1 has no key \"a\")").arg(args[0]));
    // The call returns an error text, and an empty one means success.
    const QString error = progress.write(args[1], read.name);
    if (!error.isEmpty()) return fileError(QStringLiteral("%1: %2").arg(args[1], error));
    m_out << args[1] << ": quest profile of \"" << read.name << "\" written\n";
    return Success;
}

} // namespace

// The Tool lives for this one call. Both streams are flushed before returning, so the caller finds
// the complete output in place whatever the status is.
int runDataTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Tool tool(out, err);
    const int result = tool.run(arguments);
    out.flush();
    err.flush();
    return result;
}

// Checks the quotes in two ways: each quoted name must belong to exactly one kind of thing, and
// the link finder must then find the same names in the same order.
int Tool::links(const QStringList& args)
{
    if (args.size() != 1) return usageError(QStringLiteral("links takes one CONTENT folder"));
    const QDir content(args[0]);
    // Shares the reading and conversion of the three files. What fails inside is already reported,
    // under the full path of the file.
    const auto readIni = [&](const char* name) -> std::optional<zor::IniText> {
        const QString path = content.filePath(QLatin1String(name));
        const auto bytes = readFile(path, zor::MaxIniFileSize);
        if (!bytes) return std::nullopt;
        const auto plain = windows1252Text(path, *bytes, false, QStringLiteral("a content file"));
        if (!plain) return std::nullopt;
        return zor::IniText::fromBytes(*plain);
    };
    const auto monsters = readIni("monster.ini");
    const auto npcs = readIni("npc.ini");
    const auto quests = readIni("questori.ini");
    // Tested only after all three reads, so that several missing files are reported in one run.
    if (!monsters || !npcs || !quests) return FileProblem;

    // The tables as the program would hold them; the items come with the
    // program.
    QList<MonsterEntry> monsterTable(MonsterCount);
    // Sections are numbered from 1 and the table from 0, so monster1 fills entry 0. A section
    // without a name leaves an empty name and keeps its place in the table.
    for (int n = 1; n <= MonsterCount; ++n)
        monsterTable[n - 1].name =
            monsters->find(QStringLiteral("monster%1").arg(n), u"Name").value_or(QString());
    QList<NpcEntry> npcTable(NpcCount);
    for (int n = 1; n <= NpcCount; ++n)
        npcTable[n - 1].name = npcs->find(QStringLiteral("npc%1").arg(n), u"name").value_or(QString());
    GameData tables;
    tables.setMonsters(monsterTable);
    tables.setNpcs(npcTable);
    const QuestLinkNames names = QuestLinkNames::of(tables);

    // Quotes are paired from left to right, so a stray one shifts the pairs: in "don't hit 'Wolf'"
    // the text captured is "t hit ", which is then reported as unknown.
    const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    int count = 0;
    QStringList problems;
    for (int record = 1; record <= QuestCount; ++record) {
        const QString section = questSectionName(record);
        for (int k = 1; k <= 5; ++k) {
            // Remembered so that the link comparison below is skipped when a name of this text was
            // already reported; otherwise one mistake would be listed twice.
            const qsizetype problemsBefore = problems.size();
            const QString key = QStringLiteral("aufg%1text").arg(k);
            // A missing key gives an empty text, which has no quotes and no links and so passes.
            const QString text = quests->find(section, key).value_or(QString());
            const QString where = QStringLiteral("[%1] %2: ").arg(section, key);
            QStringList quotedNames;
            for (auto it = quoted.globalMatch(text); it.hasNext();)
                quotedNames << it.next().captured(1);
            // Counts every quotation, so a name quoted in three texts counts three times in the
            // final line.
            count += int(quotedNames.size());
            for (const QString& name : std::as_const(quotedNames)) {
                // A link needs one clear target: a name carried by both a monster and an item
                // gives 2 and is reported as ambiguous, and 0 means that nothing has the name.
                const qsizetype kinds = names.kindsOf(name).size();
                if (kinds == 0)
                    problems << where + QStringLiteral("nobody and nothing is called \"%1\"").arg(name);
                else if (kinds > 1)
                    problems << where +
                                    QStringLiteral("\"%1\" names %2 kinds of things").arg(name).arg(kinds);
            }
            // A quote inside a word would keep a name from being linked.
            QStringList linked;
            for (const QuestLink& link : findQuestLinks(text, names))
                linked << link.name;
            // The lists are compared with their order and repeats, so a name that was quoted but
            // not linked shows up, as does one linked without being a quoted name of its own.
            if (problems.size() == problemsBefore && linked != quotedNames)
                problems << where + QStringLiteral("the quotes do not enclose the names alone");
        }
    }
    // The problems are collected first and printed together, and the count is printed only when
    // there are none.
    if (!problems.isEmpty()) {
        for (const QString& problem : std::as_const(problems))
            m_err << "zor-data: " << content.filePath(QStringLiteral("questori.ini")) << ' ' << problem
                  << '\n';
        return FileProblem;
    }
    m_out << count << " quoted names, each one monster, NPC or item\n";
    return Success;
}
