#pragma once
// The structure of a Standard MIDI File, checked before FluidSynth's player sees it: the
// player accepts any bytes without an error and plays nothing, so a damaged file would look
// like a silent one. The check walks every event of every track and accepts what the player
// can load: a 6-byte "MThd" header of format 0 or 1 with a division in ticks per quarter note,
// then the header's number of "MTrk" chunks (other chunks with ASCII names are skipped), each
// a sequence of delta time and event that lies wholly inside the chunk and ends at the chunk's
// end or at an end-of-track event. Running status is carried only from one channel message to
// the next, and the meta events the player interprets must have their fixed lengths. A file
// whose last event comes more than a day after its start (by its tempo events, at 120 beats a
// minute until the first) is refused: no chime or announcement lasts that long, and the player
// would hold a voice for all of it.

#include <QByteArray>

namespace MidiFile {

enum class Status {
    Ok,
    NotMidi,     // no "MThd" chunk of 6 bytes at the start
    Unsupported, // format 2, no tracks, or a division in SMPTE frames
    Truncated,   // the file ends inside a chunk, or before the header's last track
    BadChunk,    // a chunk name that is not ASCII
    BadEvent,    // an event that cannot be read inside its track
    TooLong,     // the last event comes more than kLongestMs after the start
};

constexpr qint64 kLongestMs = 24LL * 60 * 60 * 1000;

struct Check {
    Status status = Status::Ok;
    int format = 0;
    int tracks = 0;      // the header's track count
    int division = 0;    // ticks per quarter note
    int badTrack = 0;    // 1-based track of BadEvent and of a truncated track
    qint64 badAt = 0;    // byte offset in the file where the fault was found
    double lengthMs = 0; // when the last event of any track comes (read to the end or TooLong)
    bool ok() const { return status == Status::Ok; }
};

Check check(const QByteArray& bytes);

} // namespace MidiFile
