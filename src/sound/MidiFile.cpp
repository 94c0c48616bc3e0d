#include "sound/MidiFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace MidiFile {

namespace {

constexpr int kChunkHeader = 8; // name and 32-bit big-endian length

// The meta events whose length the player checks, and the only length it accepts.
struct FixedMeta {
    int type;
    qint64 length;
};
constexpr FixedMeta kFixedMeta[] = {
    {0x2F, 0}, // end of track
    {0x51, 3}, // tempo
    {0x54, 5}, // SMPTE offset
    {0x58, 4}, // time signature
    {0x59, 2}, // key signature
};

// A cursor over bytes [pos, end) of the file; every read checks what is left.
struct Cursor {
    const unsigned char* data;
    qint64 pos;
    qint64 end;

    qint64 left() const { return end - pos; }
    bool byte(int& out) {
        if (pos >= end)
            return false;
        out = data[pos++];
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits, the last without bit 7.
    bool varLength(qint64& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int b = 0;
            if (!byte(b))
                return false;
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
};

quint32 be32(const unsigned char* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

bool isAsciiName(const unsigned char* p) {
    for (int i = 0; i < 4; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

// A tempo event: from `tick` on, a quarter note lasts `usPerQuarter` microseconds.
struct Tempo {
    qint64 tick;
    qint64 usPerQuarter;
};

// What the tracks read so far say of the file's timing.
struct Timing {
    std::vector<Tempo> tempos;
    qint64 lastTick = 0; // of the latest event of any track
};

// The events of one track chunk, bytes [pos, end). False with `c.pos` at the faulty event.
bool checkEvents(Cursor& c, Timing& timing) {
    int running = 0; // the status of the last channel message; 0 after anything else
    qint64 tick = 0;
    while (c.left() > 0) {
        const qint64 eventStart = c.pos;
        qint64 delta = 0;
        int status = 0;
        if (!c.varLength(delta) || c.left() == 0) {
            c.pos = eventStart;
            return false;
        }
        tick += delta; // at most 2^28 an event and 2^24 events a chunk: no overflow
        timing.lastTick = std::max(timing.lastTick, tick);
        status = c.data[c.pos];
        if (status & 0x80)
            ++c.pos;
        else if (running == 0) {
            c.pos = eventStart;
            return false;
        } else
            status = running;

        qint64 length = 0;
        if (status < 0xF0) { // channel message: one data byte for program and pressure
            running = status;
            length = (status & 0xE0) == 0xC0 ? 1 : 2;
        } else if (status == 0xFF) {
            running = 0;
            int type = 0;
            if (!c.byte(type) || !c.varLength(length)) {
                c.pos = eventStart;
                return false;
            }
            for (const FixedMeta& m : kFixedMeta) {
                if (m.type == type && m.length != length) {
                    c.pos = eventStart;
                    return false;
                }
            }
            if (type == 0x2F)
                return true; // the rest of the chunk is not read
            if (type == 0x51 && length == 3 && c.left() >= 3)
                timing.tempos.push_back({tick, qint64(c.data[c.pos]) << 16 |
                                                   c.data[c.pos + 1] << 8 | c.data[c.pos + 2]});
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            if (!c.varLength(length)) {
                c.pos = eventStart;
                return false;
            }
        } else { // system common and real-time messages do not belong in a file
            c.pos = eventStart;
            return false;
        }
        if (length > c.left()) {
            c.pos = eventStart;
            return false;
        }
        c.pos += length;
    }
    return true;
}

// Milliseconds from the start to `timing.lastTick`, the tempo events of all tracks merged.
double lengthMs(Timing& timing, int division) {
    std::stable_sort(timing.tempos.begin(), timing.tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    double us = 0;
    qint64 at = 0;
    qint64 tempo = 500000; // 120 beats a minute
    for (const Tempo& t : timing.tempos) {
        if (t.tick >= timing.lastTick)
            break;
        us += double(t.tick - at) * double(tempo) / division;
        at = t.tick;
        tempo = t.usPerQuarter;
    }
    us += double(timing.lastTick - at) * double(tempo) / division;
    return us / 1000;
}

} // namespace

Check check(const QByteArray& bytes) {
    Check result;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qint64 size = bytes.size();
    const auto fail = [&](Status status, qint64 at) {
        result.status = status;
        result.badAt = at;
        return result;
    };

    if (size < kChunkHeader || std::memcmp(data, "MThd", 4) != 0 || be32(data + 4) != 6)
        return fail(Status::NotMidi, 0);
    if (size < kChunkHeader + 6)
        return fail(Status::Truncated, size);
    result.format = data[8] << 8 | data[9];
    result.tracks = data[10] << 8 | data[11];
    result.division = data[12] << 8 | data[13];
    if (result.format > 1 || result.tracks == 0 || result.division == 0 ||
        (result.division & 0x8000))
        return fail(Status::Unsupported, 8);

    qint64 pos = kChunkHeader + 6;
    int track = 0;
    Timing timing;
    while (track < result.tracks) {
        if (size - pos < kChunkHeader) {
            result.badTrack = track + 1;
            return fail(Status::Truncated, size);
        }
        const unsigned char* header = data + pos;
        if (!isAsciiName(header))
            return fail(Status::BadChunk, pos);
        const qint64 length = be32(header + 4);
        const bool isTrack = std::memcmp(header, "MTrk", 4) == 0;
        if (length > size - pos - kChunkHeader) {
            result.badTrack = isTrack ? track + 1 : 0;
            return fail(Status::Truncated, size);
        }
        if (isTrack) {
            ++track;
            Cursor c{data, pos + kChunkHeader, pos + kChunkHeader + length};
            if (!checkEvents(c, timing)) {
                result.badTrack = track;
                return fail(Status::BadEvent, c.pos);
            }
        }
        pos += kChunkHeader + length;
    }
    result.lengthMs = lengthMs(timing, result.division);
    if (result.lengthMs > double(kLongestMs))
        return fail(Status::TooLong, 0);
    return result;
}

} // namespace MidiFile
