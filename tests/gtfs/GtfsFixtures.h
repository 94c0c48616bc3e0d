#pragma once
// Small GTFS-JP feeds written by the tests: a feed of a few files with defaults that a test
// replaces file by file, written as a folder or a zip archive, and loaded.
#include "gtfs/GtfsBoard.h"
#include "gtfs/GtfsFeed.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <zip.h>

namespace gtfs_test {

using namespace DataIo;

inline QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// A feed of a few files: the defaults below, each replaceable by a test.
class Feed {
public:
    Feed() {
        files["stops.txt"] = "stop_id,stop_name,zone_id,parent_station\n";
        files["routes.txt"] = "route_id,route_short_name,route_long_name\nR,12,港町線\n";
        files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR,wd,T,\n";
        files["stop_times.txt"] =
            "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type\n";
        files["fare_attributes.txt"] = "fare_id,price,currency_type,payment_method,transfers\n";
        files["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\n";
    }
    // Stops `ids` of one trip T, in order, 10 minutes apart; pickup_type 1 at the last.
    Feed& trip(std::initializer_list<const char*> ids) {
        int seq = 1;
        for (const char* id : ids) {
            const bool last = seq == int(ids.size());
            files["stop_times.txt"] += QStringLiteral("T,08:%1:00,08:%1:00,%2,%3,%4\n")
                                           .arg(seq * 2, 2, 10, QLatin1Char('0'))
                                           .arg(QString::fromUtf8(id))
                                           .arg(seq)
                                           .arg(last ? 1 : 0)
                                           .toUtf8();
            ++seq;
        }
        return *this;
    }
    Feed& stop(const char* id, const char* name, const char* zone, const char* parent = "") {
        files["stops.txt"] += QByteArray(id) + ',' + name + ',' + zone + ',' + parent + '\n';
        return *this;
    }
    Feed& fare(const char* id, int price) {
        files["fare_attributes.txt"] +=
            QByteArray(id) + ',' + QByteArray::number(price) + ",JPY,0,0\n";
        return *this;
    }
    Feed& rule(const char* fare, const char* route, const char* origin, const char* dest) {
        files["fare_rules.txt"] +=
            QByteArray(fare) + ',' + route + ',' + origin + ',' + dest + '\n';
        return *this;
    }

    QString write(const QTemporaryDir& dir) const {
        for (const auto& [name, bytes] : files) {
            QFile f(dir.filePath(QString::fromStdString(name)));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return {};
        }
        return dir.path();
    }

    std::map<std::string, QByteArray> files;
};

// Four poles, each its own zone (zone_id = stop_id), fares for every pair.
inline Feed polesFeed() {
    Feed f;
    f.stop("A", "中央駅前", "A")
        .stop("B", "本町", "B")
        .stop("C", "港町", "C")
        .stop("D", "岬町", "D");
    f.fare("f170", 170).fare("f210", 210).fare("f250", 250);
    f.rule("f170", "R", "A", "B").rule("f210", "R", "A", "C").rule("f250", "R", "A", "D");
    f.rule("f170", "R", "B", "C").rule("f210", "R", "B", "D").rule("f170", "R", "C", "D");
    f.trip({"A", "B", "C", "D"});
    return f;
}

struct Loaded {
    bool ok = false;
    GtfsFeed feed;
    QStringList problems;
};

inline Loaded load(const QString& path, const GtfsLoadOptions& options = {}) {
    Loaded l;
    QList<GtfsProblem> problems;
    l.ok = loadGtfsFeed(path, l.feed, problems, {}, options);
    for (const GtfsProblem& p : problems)
        l.problems << p.format();
    return l;
}

class GtfsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    Loaded load(const Feed& feed) { return gtfs_test::load(feed.write(m_dir)); }
    // Trip T of `feed` as the board's records; fails the test if it does not convert.
    GtfsBoard board(const Feed& feed) {
        Loaded l = load(feed);
        EXPECT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
        GtfsBoard b;
        QString error;
        if (l.ok) {
            EXPECT_TRUE(gtfsTripBoard(l.feed, l.feed.tripIndex.value(u8("T")), b, error))
                << error.toStdString();
        }
        return b;
    }
    QTemporaryDir m_dir;
};

// `feed` as a zip archive `name` in `dir`, its files in the folder `folder` of the archive
// (none when empty); an empty text when it cannot be written.
inline QString writeZip(const Feed& feed, const QTemporaryDir& dir, const QString& name,
                        const std::string& folder = {}) {
    const QString path = dir.filePath(name);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return {};
    for (const auto& [file, bytes] : feed.files) {
        // Copied by libzip (freep 1), so that the buffer outlives this loop.
        void* copy = std::malloc(size_t(bytes.size()));
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(bytes.size()), 1);
        const std::string entry = folder.empty() ? file : folder + '/' + file;
        if (!s || zip_file_add(z, entry.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(z);
            return {};
        }
    }
    return zip_close(z) == 0 ? path : QString();
}

} // namespace gtfs_test
