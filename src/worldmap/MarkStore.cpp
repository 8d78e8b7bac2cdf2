/*
 * Ties a mark book to one file on disk. load() hands the file's marks to the book; after that each
 * change restarts a timer, whose timeout runs save(). m_loading keeps load()'s own filling of the
 * book from scheduling a write, and m_keepsFileAsItIs, set when load() could not put a problem
 * file aside, makes save() refuse while something is still at the path. load() has to come before
 * the first save(), which writes the book without looking at what the file holds.
 */
#include "MarkStore.h"

#include "MarkBook.h"
#include "MarkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The book is held by reference and must outlive the store, as the destructor may still write it.
MarkStore::MarkStore(MarkBook& book, QString path, QObject* parent)
    : QObject(parent)
    , m_book(book)
    , m_path(std::move(path))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(SaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &MarkStore::save);
    connect(&m_book, &MarkBook::changed, this, [this] {
        // start() on a running timer begins the wait anew: changes at 0, 100 and 200 ms lead to
        // one write at about 500 ms.
        if (!m_loading) m_saveTimer.start();
    });
}

MarkStore::~MarkStore()
{
    if (m_saveTimer.isActive()) {
        // Nobody is left to tell a failure to.
        const QSignalBlocker quiet(this);
        save();
    }
}

QString MarkStore::asideName(const QString& path, QDate today)
{
    const QString base = path + QStringLiteral(".damaged-") + today.toString(Qt::ISODate);
    QString name = base;
    // exists() follows links and is false for one whose target is gone, so links are asked about
    // separately; such a name is taken too.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

QString MarkStore::load(QDate today)
{
    const MarksRead read = readMarksFile(m_path);
    QList<Mark> marks;
    QString message;
    switch (read.status) {
    case MarksRead::Status::Missing:
        break;
    case MarksRead::Status::Read:
        marks = read.marks;
        if (read.skipped > 0) {
            // The marks left out would be gone with the next write: the file
            // as it was is kept.
            const QString aside = asideName(m_path, today);
            // Copied rather than renamed, since the readable marks stay in use and the original
            // remains until the next save() replaces it. QFile::copy() never overwrites an
            // existing file.
            const bool copied = QFile::copy(m_path, aside);
            message = read.skipped == 1
                          ? QStringLiteral("One mark in your marks file \"%1\" could not be read "
                                           "and was left out.")
                                .arg(shown(m_path))
                          : QStringLiteral("%1 marks in your marks file \"%2\" could not be read "
                                           "and were left out.")
                                .arg(read.skipped)
                                .arg(shown(m_path));
            if (copied) {
                message += QStringLiteral(" The file as it was is kept as \"%1\".").arg(shown(aside));
            } else {
                m_keepsFileAsItIs = true;
                message += QStringLiteral(" The file could not be copied aside, so it is left as it is and "
                                          "changes to your marks are not saved until it is moved away.");
            }
        }
        break;
    case MarksRead::Status::Unreadable:
        // `marks` stays empty here, so without this flag the next save would replace the player's
        // file with only the new marks.
        m_keepsFileAsItIs = true;
        message = QStringLiteral("Your marks file \"%1\" cannot be opened (%2). ZOR-World starts without "
                                 "marks and leaves the file as it is; new marks are not saved until it can "
                                 "be read.")
                      .arg(shown(m_path), read.detail);
        break;
    case MarksRead::Status::Damaged:
    case MarksRead::Status::Newer: {
        const QString what = read.status == MarksRead::Status::Newer
                                 ? QStringLiteral("was written by a newer version of ZOR-World and cannot be "
                                                  "read by this one")
                                 : QStringLiteral("is damaged (%1)").arg(read.detail);
        const QString aside = asideName(m_path, today);
        // A successful rename leaves the path free, so the flag stays unset and the next save()
        // creates a new file.
        if (QFile::rename(m_path, aside)) {
            message = QStringLiteral("Your marks file \"%1\" %2. It was kept as \"%3\", and ZOR-World "
                                     "starts without marks.")
                          .arg(shown(m_path), what, shown(aside));
        } else {
            m_keepsFileAsItIs = true;
            message =
                QStringLiteral("Your marks file \"%1\" %2. It could not be renamed to \"%3\" either, so "
                               "it is left as it is: ZOR-World starts without marks, and new marks are "
                               "not saved until the file is moved away.")
                    .arg(shown(m_path), what, shown(aside));
        }
        break;
    }
    }
    // The flag covers only this call: a changed() emitted during it starts no timer, so merely
    // loading does not rewrite the file.
    m_loading = true;
    m_book.replaceAll(marks);
    m_loading = false;
    return message;
}

bool MarkStore::save()
{
    // A direct call also covers a write that was still waiting, so the timer must not fire for it
    // again.
    m_saveTimer.stop();
    // A file left as it was may have been moved away by the player since.
    if (m_keepsFileAsItIs) {
        // Returns without saveFailed(), because load()'s message has already told the player that
        // changes are not saved.
        if (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink()) return false;
        m_keepsFileAsItIs = false;
    }
    const QString error = writeMarksFile(m_path, m_book.marks());
    if (error.isEmpty()) {
        // Arms the message again. For the results failure, failure, success, failure, saveFailed()
        // is emitted at the first and the fourth, while false is returned for all three failures.
        m_failureTold = false;
        return true;
    }
    if (!m_failureTold) {
        m_failureTold = true;
        emit saveFailed(QStringLiteral("Your marks cannot be saved to \"%1\" (%2). They are kept while "
                                       "ZOR-World runs; Export… in the Marks window saves a copy elsewhere.")
                            .arg(shown(m_path), error));
    }
    return false;
}
