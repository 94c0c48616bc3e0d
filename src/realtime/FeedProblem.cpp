/*
 * Puts a FeedProblem into one English sentence by switching on its kind and filling in the
 * particulars that kind uses. Kinds about a file or folder start with `where`, while those about a
 * fetch leave it out. How a failed decode is worded is left to decodeProblem(), so here it only
 * gains its prefix.
 */
#include "realtime/FeedProblem.h"

namespace realtime {

QString FeedProblem::text() const {
    // An empty `where` gives no prefix at all, so the text never starts with a stray ": ".
    const QString at = where.isEmpty() ? QString() : where + QStringLiteral(": ");
    switch (fault) {
    case FeedFault::None:
        return {};
    case FeedFault::NoSuchFile:
        return at + QStringLiteral("no such file");
    case FeedFault::NotAFile:
        return at + QStringLiteral("not an ordinary file");
    case FeedFault::FileUnreadable:
        return at + QStringLiteral("cannot read: %1").arg(detail);
    case FeedFault::FileTooLarge:
        return at + QStringLiteral("%1 bytes, more than %2").arg(number).arg(kMaxFeedBytes);
    // decodeProblem() takes a Decoded, so one is rebuilt from the kept status and size; its other
    // members stay at their defaults.
    case FeedFault::NotAFeed: {
        Decoded d;
        d.status = decode;
        d.size = number;
        return at + decodeProblem(d);
    }
    case FeedFault::NoSuchFolder:
        return at + QStringLiteral("no such folder");
    case FeedFault::FolderUnreadable:
        return at + QStringLiteral("the folder cannot be read");
    case FeedFault::NoSnapshotInFolder:
        return at + QStringLiteral("no GTFS-Realtime snapshot in the folder") +
               (skipped.isEmpty()
                    ? QString()
                    : QStringLiteral(" (left out: %1)").arg(skipped.join(QStringLiteral("; "))));
    case FeedFault::BadUrl:
        return detail;
    case FeedFault::ConnectionRefused:
    case FeedFault::HostNotFound:
    case FeedFault::NetworkError:
        return detail;
    case FeedFault::Timeout:
        return QStringLiteral("no whole answer within %1 ms").arg(number);
    case FeedFault::HttpError:
        return QStringLiteral("HTTP %1 ").arg(number) + detail;
    case FeedFault::RedirectRefused:
        return QStringLiteral("a redirect to another scheme (") + detail +
               QStringLiteral(":) is refused");
    case FeedFault::RedirectNotFollowed:
        return QStringLiteral("HTTP %1: a redirect that was not followed").arg(number);
    case FeedFault::NotAFeedAnswer:
        return QStringLiteral("HTTP %1, not a feed's answer").arg(number);
    case FeedFault::DeclaredTooLarge:
        return QStringLiteral("the answer declares %1 bytes, more than the %2 a feed may have")
            .arg(number)
            .arg(kMaxFeedBytes);
    case FeedFault::AnswerTooLarge:
        return QStringLiteral("more than the %1 bytes a feed may have").arg(kMaxFeedBytes);
    }
    // The switch has no default label, so a compiler that checks switches over enums can point out
    // a kind added without a text.
    return {};
}

} // namespace realtime
