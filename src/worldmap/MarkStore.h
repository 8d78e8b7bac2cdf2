#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

class MarkBook;

// Keeps a mark book in the marks file (MarkFile.h): reads the file into the
// book once, and writes the book a moment after every change (a run of
// changes once), and when the store goes with a change still unwritten.
//
// The player's file is never overwritten unread: a file that cannot be read
// as a whole (damaged, or from a newer version) is renamed aside with the
// day's date before the book starts empty, and a file with some unreadable
// marks is copied aside before the rest is used. One that can be neither
// read nor put aside stays as it is, and the book is not written over it.
// Whatever happened is told in one message.
class MarkStore : public QObject {
    Q_OBJECT
public:
    static constexpr int SaveDelayMs = 300;

    MarkStore(MarkBook& book, QString path, QObject* parent = nullptr);
    // Writes a change that still waits for its moment.
    ~MarkStore() override;

    const QString& path() const { return m_path; }

    // Reads the file into the book (a missing file: no marks). Returns the
    // player's message about the file, empty when there is nothing to tell.
    // `today` dates the name of a file put aside.
    QString load(QDate today = QDate::currentDate());

    // Writes the book now; false when it could not be written. The first
    // failure after a success (or after the start) is told by saveFailed().
    bool save();
    // True while a write waits for its moment.
    bool isSavePending() const { return m_saveTimer.isActive(); }

    // The name a file put aside on `today` gets: "<file>.damaged-<date>",
    // with "-2", "-3"... when that is taken, so an earlier one is kept.
    static QString asideName(const QString& path, QDate today);

signals:
    // The marks could not be written; they stay in the book. `message` is
    // the player's.
    void saveFailed(const QString& message);

private:
    MarkBook& m_book;
    const QString m_path;
    QTimer m_saveTimer;
    bool m_loading = false;
    // The file at the path was neither read nor put aside: it is not
    // written over while it is there.
    bool m_keepsFileAsItIs = false;
    bool m_failureTold = false;
};
