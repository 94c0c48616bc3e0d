#pragma once
// What the replay's tests share, with or without windows: a route of five stops with its
// timetable and announcement lines, keyed and set; the speech component there with lines of a
// length the test chooses; the steps of the board and the lines spoken, recorded on the fake
// clock's time; and the clock run from alarm to alarm. `Base` is the fare panel's fixture
// (RideFixture, or FarePanelFixture with the program's windows); it provides the clock, the
// data folder, the fare panel's route and a way to key a Reset (pressReset).

#include "farepanel/RideTestData.h"

#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "ride/Replay.h"
#include "sound/Speech.h"
#include "support/FakeSpeech.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <vector>

// When the bus leaves stops 1..4 of the route the tests write (seconds after midnight), and
// when it reaches stop 5: uneven gaps of 90, 210 and 20 seconds.
inline const QList<DataIo::TimetableStop> kTimes = {
    {DataIo::kNoTime, 7 * 3600},       {7 * 3600 + 80, 7 * 3600 + 90},
    {7 * 3600 + 290, 7 * 3600 + 300},  {7 * 3600 + 320, 7 * 3600 + 320},
    {7 * 3600 + 600, DataIo::kNoTime},
};

inline QString nextLine(int stop) {
    return QStringLiteral("次は、停留所%1です。").arg(stop);
}

// One line that steps to each of stops 2..5.
inline QList<DataIo::TapeRecord> stepLines() {
    QList<DataIo::TapeRecord> lines;
    for (int k = 2; k <= 5; ++k)
        lines.append({nextLine(k), 1, 1});
    return lines;
}

inline const QString kGreeting = QStringLiteral("ご乗車ありがとうございます。");

template <class Base> class ReplayHelpers : public Base {
public:
    // A board step or a spoken line, at the fake clock's monotonic time.
    struct Step {
        qint64 at;
        int stop;
        bool operator==(const Step&) const = default;
    };
    struct Spoken {
        QString text;
        qint64 from;
        qint64 until;
        bool cut = false;
    };

    // The replay under test is set, and the flag sounds chosen: "flag1.wav" .. "flag3.wav"
    // for the announcements' sound flags 1 to 3.
    virtual void chooseFlagSounds() = 0;

    void SetUp() override {
        Base::SetUp();
        this->setSpeechThere(true);
        QDir(this->dir.path()).mkpath(QStringLiteral("tape"));
        chooseFlagSounds();
        this->fakeSpeech().isSpeaking = [this] {
            syncSpeech();
            return !spoken.empty() && this->clock.monotonicMs() < spoken.back().until;
        };
        QObject::connect(replay, &RideDriver::changed, [this] {
            syncSpeech();
            if (lastStop != this->CurrentStop + 1) {
                lastStop = this->CurrentStop + 1;
                steps.push_back({this->clock.monotonicMs(), lastStop});
            }
        });
    }

    // Route 10 (five stops) with `times` as its timetable (none when empty) and `lines` as its
    // announcements (none when empty), keyed and set at `section`.
    void load(const QList<DataIo::TapeRecord>& lines, const QList<DataIo::TimetableStop>& times,
              const QString& section = QStringLiteral("1")) {
        this->writeRoute(QStringLiteral("10"), sampleStops(5));
        if (!times.isEmpty()) {
            QByteArray bytes;
            ASSERT_TRUE(DataIo::encodeTimetable(times, bytes).ok());
            writeFile(QStringLiteral("10tt.csv"), bytes);
        }
        if (!lines.isEmpty()) {
            QByteArray bytes;
            ASSERT_TRUE(DataIo::encodeTape(lines, bytes).ok());
            writeFile(QStringLiteral("tape/10tp.csv"), bytes);
        }
        this->pressReset(QStringLiteral("10"), section);
        ASSERT_TRUE(this->nothingTold());
        lastStop = this->CurrentStop + 1;
        steps.clear();
        this->sounds.clear();
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(this->dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Advances the clock from one alarm to the next until none is set (nothing runs) or the
    // clock has gone `limitMs` further.
    void runUntilIdle(qint64 limitMs = 24LL * 3600 * 1000) {
        const qint64 end = this->clock.monotonicMs() + limitMs;
        for (int i = 0; i < 1000000; ++i) {
            const qint64 next = this->clock.nextAlarmMs();
            if (next < 0 || next > end)
                break;
            this->clock.advance(std::max<qint64>(next - this->clock.monotonicMs(), 0));
        }
    }
    void runFor(qint64 ms) {
        const qint64 end = this->clock.monotonicMs() + ms;
        runUntilIdle(ms);
        this->clock.advance(end - this->clock.monotonicMs());
    }

    // The lines spoken: each from its speak to its length's end, or to the stop that cut it.
    void syncSpeech() {
        const std::vector<QString>& calls = this->fakeSpeech().calls;
        for (; seenCalls < calls.size(); ++seenCalls) {
            const QString& c = calls[seenCalls];
            const qint64 now = this->clock.monotonicMs();
            if (c == QStringLiteral("stop")) {
                if (!spoken.empty() && now < spoken.back().until) {
                    spoken.back().until = now;
                    spoken.back().cut = true;
                }
            } else if (c.startsWith(QStringLiteral("speak:"))) {
                const QString text = c.mid(6);
                spoken.push_back({text, now, now + lineLength(text)});
            }
        }
    }

    // Where the first step to stop k + 1 is due: the trip's clock starts the lead before the
    // departure of stop `from`.
    static qint64 dueAt(qint64 t0, int from, int k, int speed,
                        int leadS = Replay::kDefaultLeadSeconds) {
        const qint64 start = qint64(kTimes[from - 1].departure) * 1000 - leadS * 1000;
        const qint64 leave = qint64(kTimes[k - 1].departure) * 1000;
        return t0 + (leave - start + speed - 1) / speed;
    }

    Replay* replay = nullptr;
    std::function<qint64(const QString&)> lineLength = [](const QString&) { return 0; };
    std::vector<Step> steps;
    int lastStop = 0; // the stop of the last step recorded
    std::vector<Spoken> spoken;
    size_t seenCalls = 0;
};
