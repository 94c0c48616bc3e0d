#pragma once
// The file a video is written to, kept apart from the encoding: a temporary file in the target's
// folder that the muxer writes and seeks in, renamed over the target only when the video is
// whole. Every write is checked for real (a full disk is seen at the write, not lost in a
// buffer), the file is synced before the rename and the folder after it.

#include "video/VideoWriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace video {

class VideoTarget {
public:
    VideoTarget() = default;
    // Removes the temporary file unless committed.
    ~VideoTarget();
    VideoTarget(const VideoTarget&) = delete;
    VideoTarget& operator=(const VideoTarget&) = delete;

    // Makes the temporary file for `path`. A path that is, or links to, a folder, a device or
    // a FIFO, or a link to nothing, is NotAFile; a link to an ordinary file writes that file.
    // A folder where no file can be made is CannotCreate with the system's reason. A link
    // another user put in a sticky, world-writable folder is SharedLink, and not followed.
    // The temporaries an earlier recording to the same target left (killed outright) are
    // removed first; those of other names, and the one a live recording holds locked, stay.
    VideoResult create(const QString& path);

    // The muxer's input and output: FFmpeg's callbacks' conventions (a count of bytes, or a
    // negative AVERROR). The first failure is kept for finish's message.
    int write(const std::uint8_t* data, int size);
    int read(std::uint8_t* data, int size);
    std::int64_t seek(std::int64_t offset, int whence);

    // The system's reason of the first failed write or seek; empty when none failed.
    const QString& failure() const { return m_failure; }

    // Syncs the file, closes it and renames it over the target, then syncs the folder.
    VideoResult commit();
    // Closes and removes the temporary file. Harmless when there is none.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    const QString& temporaryPath() const { return m_temporary; }
    // The file the video becomes (the link's target for a link).
    const QString& targetPath() const { return m_target; }

private:
    int fail(int error);

    int m_fd = -1;
    QString m_target;
    QString m_temporary;
    QString m_failure;
};

} // namespace video
