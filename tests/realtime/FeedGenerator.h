#pragma once
// Writes GTFS-Realtime FeedMessages from a small static trip, so that each test says exactly
// what the bus does: where it stands, which stop it is at and how, and what is predicted. The
// bytes are encoded here by hand in the protocol buffer wire format, with the field numbers of
// the GTFS Realtime reference, independently of the decoder's own message definitions: a
// wrong number on either side fails the tests.

#include "faredata/TripMatchFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <cstring>
#include <optional>

namespace feedgen {

// One protocol buffer message being written.
class Message {
public:
    Message& varint(int field, quint64 value) {
        key(field, 0);
        raw(value);
        return *this;
    }
    // int32 and int64 fields: negative values as their 64-bit two's complement.
    Message& int64(int field, qint64 value) { return varint(field, quint64(value)); }
    Message& text(int field, const QByteArray& value) {
        key(field, 2);
        raw(quint64(value.size()));
        m_bytes += value;
        return *this;
    }
    Message& message(int field, const Message& m) { return text(field, m.m_bytes); }
    Message& float32(int field, float value) {
        key(field, 5);
        quint32 bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
            m_bytes += char((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    void key(int field, int wireType) { raw(quint64(field) << 3 | quint64(wireType)); }
    void raw(quint64 v) {
        do {
            m_bytes += char((v & 0x7F) | (v > 0x7F ? 0x80 : 0));
            v >>= 7;
        } while (v);
    }
    QByteArray m_bytes;
};

// The static trip: five stops two minutes apart from 08:00 on 5 January 2026 (Japan time),
// on a line running north, 500 m (about 0.0045 degrees) between stops.
struct Trip {
    QString tripId = QStringLiteral("T1");
    QString routeId = QStringLiteral("R");
    QString startDate = QStringLiteral("20260105");
    QTimeZone zone{QByteArrayLiteral("Asia/Tokyo")}; // nine hours ahead of UTC, no summer time
    QList<int> departures{8 * 3600, 8 * 3600 + 120, 8 * 3600 + 240, 8 * 3600 + 360, 8 * 3600 + 480};

    DataIo::TripMatch match() const {
        DataIo::TripMatch m;
        m.tripId = tripId;
        m.routeId = routeId;
        m.runs = {{QStringLiteral("T0"), 7 * 3600 + 30 * 60},
                  {tripId, departures.first()},
                  {QStringLiteral("T2"), 8 * 3600 + 30 * 60}};
        for (int k = 0; k < departures.size(); ++k)
            m.stops.append({QStringLiteral("S%1").arg(k + 1), quint32(10 * (k + 1)), true,
                            42.0 + 0.0045 * k, 141.0});
        return m;
    }
    // POSIX seconds of `seconds` after midnight of the service day.
    qint64 at(int seconds) const {
        return QDateTime(QDate::fromString(startDate, QStringLiteral("yyyyMMdd")), QTime(0, 0),
                         zone)
                   .toSecsSinceEpoch() +
               seconds;
    }
    // The POSIX time of the departure from 0-based stop `k`, `late` seconds late.
    qint64 departure(int k, int late = 0) const { return at(departures[k] + late); }
    double latitude(double stop) const { return 42.0 + 0.0045 * stop; }
};

struct Descriptor {
    QString tripId, routeId, startDate;
    QString vehicleId, label;
};

struct StopPrediction {
    int sequence = -1; // stop_sequence, -1 for none
    QString stopId;    // empty for none
    std::optional<int> arrivalDelay, departureDelay;
    std::optional<qint64> arrivalTime, departureTime;
    bool skipped = false;
};

// A FeedMessage, entity by entity.
class Feed {
public:
    explicit Feed(qint64 timestamp, bool withVersion = true) {
        Message header;
        if (withVersion)
            header.text(1, "2.0");
        header.varint(3, quint64(timestamp));
        m_message.message(1, header);
    }
    Feed& vehicle(const QString& id, const Descriptor& d, std::optional<int> sequence,
                  std::optional<int> status, const QString& stopId = {},
                  std::optional<double> latitude = {}, qint64 timestamp = 0) {
        Message v;
        v.message(1, trip(d)).message(8, vehicleDescriptor(d));
        if (latitude) {
            Message p;
            p.float32(1, float(*latitude)).float32(2, 141.0f);
            v.message(2, p);
        }
        if (sequence)
            v.varint(3, quint64(*sequence));
        if (status)
            v.varint(4, quint64(*status));
        if (timestamp)
            v.varint(5, quint64(timestamp));
        if (!stopId.isEmpty())
            v.text(7, stopId.toUtf8());
        return entity(id, 4, v);
    }
    Feed& tripUpdate(const QString& id, const Descriptor& d, const QList<StopPrediction>& stops,
                     std::optional<int> delay = {}) {
        Message u;
        u.message(1, trip(d));
        if (!d.vehicleId.isEmpty() || !d.label.isEmpty())
            u.message(3, vehicleDescriptor(d));
        for (const StopPrediction& s : stops) {
            Message m;
            if (s.sequence >= 0)
                m.varint(1, quint64(s.sequence));
            if (s.arrivalDelay || s.arrivalTime)
                m.message(2, event(s.arrivalDelay, s.arrivalTime));
            if (s.departureDelay || s.departureTime)
                m.message(3, event(s.departureDelay, s.departureTime));
            if (!s.stopId.isEmpty())
                m.text(4, s.stopId.toUtf8());
            if (s.skipped)
                m.varint(5, 1);
            u.message(2, m);
        }
        if (delay)
            u.int64(5, *delay);
        return entity(id, 3, u);
    }
    Feed& raw(int field, const Message& m) {
        m_message.message(field, m);
        return *this;
    }
    QByteArray bytes() const { return m_message.bytes(); }

private:
    static Message trip(const Descriptor& d) {
        Message t;
        if (!d.tripId.isEmpty())
            t.text(1, d.tripId.toUtf8());
        if (!d.startDate.isEmpty())
            t.text(3, d.startDate.toUtf8());
        if (!d.routeId.isEmpty())
            t.text(5, d.routeId.toUtf8());
        return t;
    }
    static Message vehicleDescriptor(const Descriptor& d) {
        Message v;
        if (!d.vehicleId.isEmpty())
            v.text(1, d.vehicleId.toUtf8());
        if (!d.label.isEmpty())
            v.text(2, d.label.toUtf8());
        return v;
    }
    static Message event(std::optional<int> delay, std::optional<qint64> time) {
        Message e;
        if (delay)
            e.int64(1, *delay);
        if (time)
            e.int64(2, *time);
        return e;
    }
    Feed& entity(const QString& id, int field, const Message& body) {
        Message e;
        e.text(1, id.toUtf8()).message(field, body);
        m_message.message(2, e);
        return *this;
    }
    Message m_message;
};

} // namespace feedgen
