#pragma once
// Why a feed's snapshot could not be had, as a kind and its particulars: the command line and
// the log say it in English (text()), the window "自動運行" words each kind in its own language.

#include "realtime/RealtimeFeed.h"

#include <QString>
#include <QStringList>

namespace realtime {

enum class FeedFault {
    None,
    // A recorded snapshot file (`where` is its path).
    NoSuchFile,
    NotAFile,       // a folder, a FIFO, a device
    FileUnreadable, // `detail`: the system's reason
    FileTooLarge,   // `number`: its size in bytes
    NotAFeed,       // `decode` says how; `number`: its size in bytes
    // A folder of snapshots (`where` is the folder).
    NoSuchFolder,
    FolderUnreadable,
    NoSnapshotInFolder, // `skipped`: the files left out, each with why
    // A feed fetched from a URL (`where` is the URL).
    BadUrl,              // `detail`: what is wrong with it
    ConnectionRefused,   // nothing answers at the address
    HostNotFound,        // the name does not resolve
    NetworkError,        // `detail`: Qt Network's reason, `number`: its error code
    Timeout,             // `number`: the transfer timeout in ms
    HttpError,           // `number`: the status, `detail`: the reason phrase
    RedirectRefused,     // to another scheme, `detail`
    RedirectNotFollowed, // `number`: the status
    NotAFeedAnswer,      // `number`: a status that is not 200
    DeclaredTooLarge,    // `number`: the bytes the answer declares
    AnswerTooLarge,      // more than kMaxFeedBytes came
};

struct FeedProblem {
    FeedFault fault = FeedFault::None;
    QString where;
    qint64 number = 0;
    DecodeStatus decode = DecodeStatus::Ok;
    QString detail;
    QStringList skipped;

    bool isEmpty() const { return fault == FeedFault::None; }
    bool operator==(const FeedProblem&) const = default;
    // In English, as the command line and the log say it: the file or folder first where
    // there is one ("a.pb: not a GTFS-Realtime FeedMessage (…)"), a fetch's reason alone.
    QString text() const;
};

} // namespace realtime
