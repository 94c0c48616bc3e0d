#pragma once
// What the fare panel's tests share, with or without windows: a fake clock whose waits a test
// can look into, its installation, and the routes the tests write.

#include "faredata/DataIo.h"
#include "reslib/Clock.h"

#include <functional>

// A fake clock that calls a hook at the start of every wait.
class HookClock : public SteppedClock {
public:
    using SteppedClock::SteppedClock;
    void wait(int ms) override {
        if (onWait)
            onWait(ms);
        SteppedClock::wait(ms);
    }
    std::function<void(int)> onWait;
};

// Installs a clock for as long as it lives.
struct ClockInstalled {
    explicit ClockInstalled(Clock& clock) { setAppClock(&clock); }
    ~ClockInstalled() { setAppClock(nullptr); }
    ClockInstalled(const ClockInstalled&) = delete;
    ClockInstalled& operator=(const ClockInstalled&) = delete;
};

// Fare of stop k (1-based) for ticket i in the routes the tests write: distinct everywhere.
inline qint16 sampleFare(int k, int i) {
    return qint16(k * 1000 + i);
}

// `count` stops named prefix + k, ticket number 100 + k, fares sampleFare(k, i) for i 1..50.
inline QList<DataIo::StopRecord> sampleStops(int count,
                                             const QString& prefix = QStringLiteral("停留所")) {
    QList<DataIo::StopRecord> stops;
    for (int k = 1; k <= count; ++k) {
        DataIo::StopRecord rec;
        rec.StopName = prefix + QString::number(k);
        rec.TicketNo = qint16(100 + k);
        for (int i = 1; i <= 50; ++i)
            rec.Fares[size_t(i - 1)] = sampleFare(k, i);
        stops.append(rec);
    }
    return stops;
}
