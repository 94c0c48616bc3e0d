// The structure check of Standard MIDI Files, case by case: what FluidSynth's player can load
// passes, anything else is named by its fault and place.
#include "SoundFixtures.h"

#include "sound/MidiFile.h"

#include <gtest/gtest.h>

using fixtures::chunk;
using MidiFile::Status;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray header(int format, int tracks, int division) {
    return chunk("MThd", bytes({format >> 8, format & 0xFF, tracks >> 8, tracks & 0xFF,
                                division >> 8, division & 0xFF}));
}

const QByteArray kEnd = bytes({0x00, 0xFF, 0x2F, 0x00});
const QByteArray kNote = bytes({0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00});
// The slowest tempo there is, at the start.
const QByteArray kSlowest = bytes({0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF});

QByteArray track(const QByteArray& events) {
    return chunk("MTrk", events);
}

struct Case {
    const char* name;
    QByteArray file;
    Status status;
    int badTrack = 0;
    qint64 badAt = -1; // -1: not checked
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The first track's events start at 22: the header chunk (14) and the track's name and length.
constexpr qint64 kFirstEvent = 22;

const Case kCases[] = {
    {"OneNote", header(0, 1, 480) + track(kNote + kEnd), Status::Ok},
    {"FormatOneTwoTracks", header(1, 2, 96) + track(kEnd) + track(kNote + kEnd), Status::Ok},
    {"RunningStatusAfterNote",
     header(0, 1, 480) + track(bytes({0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00}) + kEnd),
     Status::Ok},
    {"UnknownChunkSkipped", header(0, 1, 480) + chunk("XFIH", bytes({1, 2, 3})) + track(kEnd),
     Status::Ok},
    {"TrackEndsWithoutEndOfTrack", header(0, 1, 480) + track(kNote), Status::Ok},
    {"BytesAfterEndOfTrackIgnored", header(0, 1, 480) + track(kEnd + bytes({0xF8, 0xF8})),
     Status::Ok},
    {"WaveHeader", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), Status::NotMidi},
    {"HeaderLengthSeven", chunk("MThd", bytes({0, 0, 0, 1, 1, 0xE0, 0})) + track(kEnd),
     Status::NotMidi},
    {"HeaderCut", header(0, 1, 480).left(12), Status::Truncated},
    {"FormatTwo", header(2, 1, 480) + track(kEnd), Status::Unsupported},
    {"NoTracks", header(0, 0, 480), Status::Unsupported},
    {"SmpteDivision", header(0, 1, 0xE728) + track(kEnd), Status::Unsupported},
    {"ZeroDivision", header(0, 1, 0) + track(kEnd), Status::Unsupported},
    {"SecondTrackMissing", header(1, 2, 480) + track(kEnd), Status::Truncated, 2},
    {"TrackLongerThanFile", header(0, 1, 480) + track(kNote + kEnd).left(19), Status::Truncated, 1},
    {"NonAsciiChunkName", header(0, 1, 480) + chunk("MT\xF2k", kEnd), Status::BadChunk, 0, 14},
    {"DataByteWithoutStatus", header(0, 1, 480) + track(bytes({0x00, 0x3C, 0x64}) + kEnd),
     Status::BadEvent, 1, kFirstEvent},
    {"RunningStatusAfterMeta",
     header(0, 1, 480) +
         track(bytes({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00}) + kEnd),
     Status::BadEvent, 1, kFirstEvent + 8},
    {"TempoOfTwoBytes", header(0, 1, 480) + track(bytes({0x00, 0xFF, 0x51, 0x02, 1, 2}) + kEnd),
     Status::BadEvent, 1, kFirstEvent},
    {"EndOfTrackWithData", header(0, 1, 480) + track(bytes({0x00, 0xFF, 0x2F, 0x01, 0x00})),
     Status::BadEvent, 1, kFirstEvent},
    {"DeltaOfFiveBytes",
     header(0, 1, 480) + track(bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x00}) + kEnd),
     Status::BadEvent, 1, kFirstEvent},
    {"NoteCutByChunkEnd", header(0, 1, 480) + track(bytes({0x00, 0x90, 0x3C})) + track(kEnd),
     Status::BadEvent, 1, kFirstEvent},
    {"RealTimeMessage", header(0, 1, 480) + track(bytes({0x00, 0xF8}) + kEnd), Status::BadEvent, 1,
     kFirstEvent},
    {"SysExBeyondChunk", header(0, 1, 480) + track(bytes({0x00, 0xF0, 0x7F, 0x01}) + kEnd),
     Status::BadEvent, 1, kFirstEvent},
    {"MetaLengthBeyondChunk", header(0, 1, 480) + track(bytes({0x00, 0xFF, 0x01, 0x10, 0x41})),
     Status::BadEvent, 1, kFirstEvent},
    // 0x0FFFFFFF ticks at 120 beats a minute and one tick a quarter: 1553 days.
    {"LongestDelta",
     header(0, 1, 1) + track(bytes({0x8F, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x64}) + kEnd),
     Status::TooLong},
    // 16.78 s a quarter: 5120 quarters are 23.9 hours, 5376 are 25.1.
    {"SlowTempoUnderADay", header(0, 1, 1) + track(kSlowest + bytes({0xA8, 0x00, 0xFF, 0x2F, 0})),
     Status::Ok},
    {"SlowTempoOverADay", header(0, 1, 1) + track(kSlowest + bytes({0xAA, 0x00, 0xFF, 0x2F, 0})),
     Status::TooLong},
    {"SlowTempoOfTheFirstTrackTimesTheSecond",
     header(1, 2, 1) + track(kSlowest + kEnd) + track(bytes({0xAA, 0x00, 0x90, 0x3C, 0x64}) + kEnd),
     Status::TooLong},
    {"BadEventInSecondTrack",
     header(1, 2, 480) + track(kEnd) + track(bytes({0x00, 0x3C, 0x64}) + kEnd), Status::BadEvent, 2,
     kFirstEvent + 4 + 8},
};

class MidiFileCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(MidiFileCheckTest, NamesTheFault) {
    const Case& c = GetParam();
    const MidiFile::Check check = MidiFile::check(c.file);
    EXPECT_EQ(check.status, c.status);
    EXPECT_EQ(check.badTrack, c.badTrack);
    if (c.badAt >= 0) {
        EXPECT_EQ(check.badAt, c.badAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFileCheckTest, ReportsTheHeader) {
    const MidiFile::Check check = MidiFile::check(header(1, 2, 96) + track(kEnd) + track(kEnd));
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.format, 1);
    EXPECT_EQ(check.tracks, 2);
    EXPECT_EQ(check.division, 96);
}

// When the last event comes, by the tempo events of every track, and 120 beats a minute before
// the first.
TEST(MidiFileCheckTest, ReportsTheLength) {
    // 96 ticks of 480 a quarter at 120 beats a minute.
    EXPECT_DOUBLE_EQ(MidiFile::check(header(0, 1, 480) + track(kNote + kEnd)).lengthMs, 100.0);
    // A quarter at 120, then the tempo of 60 from the second track, then a quarter.
    const QByteArray file =
        header(1, 2, 96) + track(bytes({0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}) + kEnd) +
        track(bytes({0x00, 0x90, 0x3C, 0x64, 0x81, 0x40, 0x80, 0x3C, 0x00}) + kEnd);
    EXPECT_DOUBLE_EQ(MidiFile::check(file).lengthMs, 1500.0);
}

// The fixture the stream tests play is itself a well-formed file.
TEST(MidiFileCheckTest, FixtureFilesPass) {
    EXPECT_TRUE(MidiFile::check(fixtures::oneNoteMidi(73, 69, 480)).ok());
    EXPECT_TRUE(MidiFile::check(fixtures::oneNoteMidi(19, 60, 200, false)).ok());
}

} // namespace
