#include "DataTool.h"

#include "gamedata/DataFile.h"
#include "gamedata/DataSettings.h"
#include "gamedata/ScrambledIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

    int usageError(const QString& problem);
    int fileError(const QString& problem);
    std::optional<zor::KeyPair> keyPair(const QString& kind);
    std::optional<QByteArray> readFile(const QString& path);
    bool writeFile(const QString& path, const QByteArray& bytes);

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
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    fileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return false;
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
    if (args.size() == 3) return writeFile(args[2], plain) ? Success : FileProblem;
    m_out.flush();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(plain) != plain.size() || !out.flush())
        return fileError(QStringLiteral("standard output: %1").arg(out.errorString()));
    return Success;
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
    for (const zor::DataFileSpec& spec : {zor::monsterDataFile(), zor::npcDataFile(), zor::questDataFile()}) {
        const QString path = QDir(dir).filePath(QFileInfo(spec.path).fileName());
        const zor::DataFileLoad load = zor::loadDataFile(spec, path);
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
                m_out << "changed (digest " << load.digest << ", expected " << spec.expectedDigest << ')';
            break;
        case zor::DataFileStatus::NoContent:
            m_out << "no content (key " << spec.sentinelKey << " of section " << spec.sentinelSection
                  << " is missing)";
            break;
        }
        m_out << '\n';
        allGood = allGood && load.status == zor::DataFileStatus::Loaded;
    }
    return allGood ? Success : FileProblem;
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
