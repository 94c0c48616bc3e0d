// Decoding a FeedMessage into the live follow's records: every field the follow reads comes
// through with its value; what is not a FeedMessage (cut short, another message, text, a
// message that breaks the bounds) is refused with its reason and never crashes.
#include "FeedGenerator.h"

#include "realtime/RealtimeFeed.h"

#include <gtest/gtest.h>

using namespace realtime;
using feedgen::Descriptor;
using feedgen::Feed;
using feedgen::Message;
using feedgen::StopPrediction;

namespace {

// The label mixes kanji, kana and ASCII, so comparing it after decoding also checks that UTF-8
// text survives the trip.
const Descriptor kBus{QStringLiteral("T1"), QStringLiteral("R"), QStringLiteral("20260105"),
                      QStringLiteral("bus-7"), QString::fromUtf8("函館 200 か 12-34")};

// One vehicle and one trip update for the same bus. The three predictions differ on purpose: the
// first has a sequence, a stop id, an arrival delay and a departure time, the second only a
// sequence and a departure delay, and the third, with -1 for its sequence, only a stop id and the
// skipped mark.
QByteArray sampleFeed() {
    return Feed(1767567900)
        .vehicle(QStringLiteral("v1"), kBus, 30, 1, QStringLiteral("S3"), 42.009, 1767567890)
        .tripUpdate(QStringLiteral("u1"), kBus,
                    {StopPrediction{20, QStringLiteral("S2"), -30, {}, {}, 1767567800, false},
                     StopPrediction{30, {}, {}, 95, {}, {}, false},
                     StopPrediction{-1, QStringLiteral("S4"), {}, {}, {}, {}, true}},
                    120)
        .bytes();
}

} // namespace

TEST(RealtimeDecode, EveryFieldTheFollowReadsComesThrough) {
    const Decoded d = decodeFeed(sampleFeed());
    ASSERT_TRUE(d.ok()) << decodeProblem(d).toStdString();
    const Snapshot& s = d.snapshot;
    EXPECT_EQ(s.timestamp, 1767567900);
    EXPECT_FALSE(s.differential);
    EXPECT_EQ(s.skippedEntities, 0);

    ASSERT_EQ(s.vehicles.size(), 1);
    const VehicleReport& v = s.vehicles[0];
    EXPECT_EQ(v.entityId, QStringLiteral("v1"));
    EXPECT_EQ(v.trip.tripId, QStringLiteral("T1"));
    EXPECT_EQ(v.trip.routeId, QStringLiteral("R"));
    EXPECT_EQ(v.trip.startDate, QStringLiteral("20260105"));
    EXPECT_EQ(v.vehicle.id, QStringLiteral("bus-7"));
    EXPECT_EQ(v.vehicle.label, QString::fromUtf8("函館 200 か 12-34"));
    EXPECT_TRUE(v.hasStopSequence);
    EXPECT_EQ(v.stopSequence, 30u);
    EXPECT_EQ(v.status, StopStatus::StoppedAt);
    EXPECT_EQ(v.stopId, QStringLiteral("S3"));
    ASSERT_TRUE(v.hasPosition);
    EXPECT_NEAR(v.latitude, 42.009, 1e-5); // a float in the feed
    // sampleFeed() passes only a latitude; this longitude is the generator's own.
    EXPECT_NEAR(v.longitude, 141.0, 1e-5);
    // Ten seconds before the header's timestamp, so a mix-up of the two would show.
    EXPECT_EQ(v.timestamp, 1767567890);

    ASSERT_EQ(s.trips.size(), 1);
    const TripReport& t = s.trips[0];
    EXPECT_EQ(t.trip.tripId, QStringLiteral("T1"));
    EXPECT_EQ(t.vehicle.id, QStringLiteral("bus-7"));
    EXPECT_TRUE(t.hasDelay);
    EXPECT_EQ(t.delay, 120);
    ASSERT_EQ(t.updates.size(), 3);
    EXPECT_TRUE(t.updates[0].hasSequence);
    EXPECT_EQ(t.updates[0].sequence, 20u);
    EXPECT_EQ(t.updates[0].stopId, QStringLiteral("S2"));
    EXPECT_TRUE(t.updates[0].arrival.hasDelay);
    EXPECT_EQ(t.updates[0].arrival.delay, -30); // negative int32s are ten bytes on the wire
    EXPECT_FALSE(t.updates[0].arrival.hasTime);
    EXPECT_TRUE(t.updates[0].departure.hasTime);
    EXPECT_EQ(t.updates[0].departure.time, 1767567800);
    EXPECT_EQ(t.updates[1].departure.delay, 95);
    EXPECT_FALSE(t.updates[1].arrival.given());
    // The -1 given to the generator leaves the field out, so the decoder must report it as absent,
    // not as a number.
    EXPECT_FALSE(t.updates[2].hasSequence);
    EXPECT_EQ(t.updates[2].relationship, StopRelationship::Skipped);
    EXPECT_EQ(t.updates[0].relationship, StopRelationship::Scheduled);
}

TEST(RealtimeDecode, AVehicleWithoutStatusIsInTransitAndDeletedOrOverlongEntitiesAreLeftOut) {
    Descriptor longTrip = kBus;
    // One ASCII letter is one byte in UTF-8, so this id is exactly one byte over the bound.
    longTrip.tripId = QString(kMaxIdBytes + 1, u't');
    Message deleted;
    // In GTFS-Realtime an entity's field 1 is its id and field 2 is is_deleted.
    deleted.text(1, "gone").varint(2, 1);
    const QByteArray bytes = Feed(100)
                                 .vehicle(QStringLiteral("v1"), kBus, 20, {}, {}, {}, 0)
                                 .vehicle(QStringLiteral("v2"), longTrip, 20, {}, {}, {}, 0)
                                 .raw(2, deleted)
                                 .bytes();
    const Decoded d = decodeFeed(bytes);
    ASSERT_TRUE(d.ok()) << decodeProblem(d).toStdString();
    ASSERT_EQ(d.snapshot.vehicles.size(), 1);
    EXPECT_EQ(d.snapshot.vehicles[0].status, StopStatus::InTransitTo);
    EXPECT_FALSE(d.snapshot.vehicles[0].hasPosition);
    // v2 for its long trip id and "gone" for its deletion; neither makes the rest of the feed
    // fail.
    EXPECT_EQ(d.snapshot.skippedEntities, 2);
}

struct BadCase {
    // Becomes the end of the test's name, so it must be unique and hold only what GoogleTest
    // accepts there: letters and digits, no spaces.
    const char* name;
    QByteArray bytes;
    DecodeStatus status;
};

// GoogleTest finds this by its name and prints the case through it; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class RealtimeDecodeFaults : public ::testing::TestWithParam<BadCase> {};

TEST_P(RealtimeDecodeFaults, WhatIsNotAFeedMessageIsRefusedWithItsReason) {
    const BadCase& c = GetParam();
    const Decoded d = decodeFeed(c.bytes);
    EXPECT_EQ(d.status, c.status) << decodeProblem(d).toStdString();
    // Holds for CutInTheLastEntity too, where a whole vehicle stands before the cut: a refused
    // feed gives no partial records.
    EXPECT_TRUE(d.snapshot.vehicles.isEmpty());
    EXPECT_TRUE(d.snapshot.trips.isEmpty());
    EXPECT_FALSE(decodeProblem(d).isEmpty());
}

// Appending works because a protobuf message is a plain run of fields. Byte 0x12 is the tag of
// field 2 with a length (2 * 8 + 2 = 18), and 0x00 is that length. The size 2 must be given, since
// the literal holds a NUL.
QByteArray manyEntities(int count) {
    QByteArray b = Feed(100).bytes();
    for (int i = 0; i < count; ++i)
        b += QByteArray("\x12\x00", 2); // an empty entity
    return b;
}

QByteArray otherMessage() {
    // A message whose field 1 is a number where the header is a message.
    return Message().varint(1, 42).text(2, "x").bytes();
}

// The feed has a vehicle and a timestamp, yet a header lacking its version is expected to count as
// no header.
QByteArray headerWithoutVersion() {
    return Feed(100, false).vehicle(QStringLiteral("v1"), kBus, 20, {}).bytes();
}

// Empty input is valid protobuf without fields, hence NoHeader and not NotAFeed. In CutInAVarint
// the byte 0x80 promises another that never comes. AGroup opens and closes a group as field 1 (8 +
// 3 = 0x0b, 8 + 4 = 0x0c). Huge is all zero bytes, which are no valid tags, so TooLarge shows that
// the size is judged before the content.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealtimeDecodeFaults,
    ::testing::Values(
        BadCase{"Empty", QByteArray(), DecodeStatus::NoHeader},
        BadCase{"CutInTheLastEntity", sampleFeed().chopped(3), DecodeStatus::NotAFeed},
        BadCase{"CutInAVarint", sampleFeed() + QByteArray("\x12\x80", 2), DecodeStatus::NotAFeed},
        BadCase{"Text", QByteArray("<html><body>503 Service Unavailable</body></html>"),
                DecodeStatus::NotAFeed},
        BadCase{"Png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), DecodeStatus::NotAFeed},
        BadCase{"AGroup", QByteArray("\x0b\x0c", 2), DecodeStatus::NotAFeed},
        BadCase{"AnotherMessage", otherMessage(), DecodeStatus::NotAFeed},
        BadCase{"NoVersion", headerWithoutVersion(), DecodeStatus::NoHeader},
        BadCase{"Huge", QByteArray(kMaxFeedBytes + 1, '\0'), DecodeStatus::TooLarge},
        BadCase{"TooManyEntities", manyEntities(kMaxFeedEntities + 1),
                DecodeStatus::TooManyEntities}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(RealtimeDecode, AsManyEntitiesAsAllowedDecode) {
    const Decoded d = decodeFeed(manyEntities(kMaxFeedEntities));
    ASSERT_TRUE(d.ok()) << decodeProblem(d).toStdString();
    // An empty entity is still counted, as skipped; with TooManyEntities above, this pins the
    // bound from both sides.
    EXPECT_EQ(d.snapshot.skippedEntities, kMaxFeedEntities);
}

// Every cut of a good message either fails or, cut at the end of an entity, holds no more
// than the whole one.
TEST(RealtimeDecode, EveryCutOfAMessageIsRefusedOrHoldsLess) {
    const QByteArray whole = sampleFeed();
    // Starts at the empty message and stops one byte short of the whole.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const Decoded d = decodeFeed(whole.first(n));
        if (d.ok()) {
            // The whole holds one vehicle and one trip, 2 together, so a cut that still decodes
            // must have lost at least one of them.
            EXPECT_LT(d.snapshot.vehicles.size() + d.snapshot.trips.size(), 2) << n;
        }
    }
}

TEST(RealtimeDecode, ATripUpdateWithMoreStopsThanAllowedIsRefused) {
    QList<StopPrediction> stops;
    // The <= makes one stop more than allowed, numbered from 0 to kMaxStopTimeUpdates.
    for (int k = 0; k <= kMaxStopTimeUpdates; ++k)
        stops.append(StopPrediction{k, {}, 0, {}, {}, {}, false});
    const Decoded d = decodeFeed(Feed(100).tripUpdate(QStringLiteral("u"), kBus, stops).bytes());
    EXPECT_EQ(d.status, DecodeStatus::TooManyUpdates);
    // Now exactly at the bound, the same update must decode.
    stops.removeLast();
    EXPECT_TRUE(decodeFeed(Feed(100).tripUpdate(QStringLiteral("u"), kBus, stops).bytes()).ok());
}
