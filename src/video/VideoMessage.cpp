/*
 * Turns the outcome of a recording call into one line of text: the path first, then what happened.
 * The status picks the sentence and the result's seen text fills its second place, so what seen
 * has to hold differs by case: an ending, a size, a library's name or a system reason. Ok and
 * NotOpen need the path alone.
 */
#include "video/VideoWriter.h"

namespace video {

QString videoMessage(const VideoResult& result, const QString& path) {
    switch (result.status) {
    case VideoStatus::Ok:
        return QStringLiteral("%1: written").arg(path);
    case VideoStatus::UnknownEnding:
        // Path and seen go in with one arg() call, so a "%2" that is part of the path stays as it
        // is; chained calls would replace it.
        return QStringLiteral("%1: cannot record: the ending \"%2\" names no video format "
                              "(use .mp4, .webm or .mkv)")
            .arg(path, result.seen);
    case VideoStatus::NotAFile:
        return QStringLiteral("%1: cannot record: the path is %2, not a file")
            .arg(path, result.seen);
    case VideoStatus::SharedLink:
        return QStringLiteral("%1: cannot record: %2 is a link another user put in a shared "
                              "folder (sticky and writable by all); such a link is not followed")
            .arg(path, result.seen);
    case VideoStatus::CannotCreate:
        return QStringLiteral("%1: cannot record: no file can be made in its folder: %2")
            .arg(path, result.seen);
    case VideoStatus::LibrariesMissing:
        return QStringLiteral("%1: cannot record: FFmpeg's %2 cannot be opened (install "
                              "Debian's libavcodec59, libavformat59, libswscale6 and "
                              "libswresample4)")
            .arg(path, result.seen);
    case VideoStatus::CodecMissing:
        return QStringLiteral("%1: cannot record: FFmpeg has no encoder %2").arg(path, result.seen);
    case VideoStatus::CodecRefused:
        return QStringLiteral("%1: cannot record: %2").arg(path, result.seen);
    case VideoStatus::BadFormat:
        // Here seen has to read on after "at": 300 frames a second gives "a.mp4: cannot record at
        // 300 frames a second".
        return QStringLiteral("%1: cannot record at %2").arg(path, result.seen);
    case VideoStatus::BadPicture:
        return QStringLiteral("%1: recording ended: a picture of %2 pixels does not fit the video")
            .arg(path, result.seen);
    case VideoStatus::BadSound:
        return QStringLiteral("%1: recording ended: %2 samples are not whole stereo frames")
            .arg(path, result.seen);
    case VideoStatus::WriteFailed:
        return QStringLiteral("%1: recording ended: the file cannot be written: %2")
            .arg(path, result.seen);
    case VideoStatus::NotOpen:
        return QStringLiteral("%1: no recording is open").arg(path);
    }
    // Reached only by a status value that has no case above.
    return path;
}

} // namespace video
