#pragma once
// A route of five stops with its timetable and announcement lines, keyed on the console of a
// program built on the fake clock; the speech component there with lines of a length the test
// chooses; and the steps of the board and the lines spoken, recorded on the clock's time.

#include "farepanel/FarePanelFixture.h"

#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "ride/Replay.h"
#include "sound/Speech.h"

#include <QDir>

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

class ReplayFixture : public FarePanelFixture {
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

    void SetUp() override {
        FarePanelFixture::SetUp();
        setSpeechThere(true);
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        for (int i = 4; i <= 6; ++i)
            options->txtSelectSound[size_t(i)]->setText(QStringLiteral("flag%1.wav").arg(i - 3));
        options->Option2[3]->setChecked(true); // the pre-announcement sound by flag
        app.speech.isSpeaking = [this] {
            syncSpeech();
            return !spoken.empty() && clock.monotonicMs() < spoken.back().until;
        };
        QObject::connect(replay, &Replay::changed, [this] {
            syncSpeech();
            if (lastStop != CurrentStop + 1) {
                lastStop = CurrentStop + 1;
                steps.push_back({clock.monotonicMs(), lastStop});
            }
        });
    }

    // Route 10 (five stops) with `times` as its timetable (none when empty) and `lines` as its
    // announcements (none when empty), keyed and set at `section`.
    void load(const QList<DataIo::TapeRecord>& lines, const QList<DataIo::TimetableStop>& times,
              const QString& section = QStringLiteral("1")) {
        writeRoute(QStringLiteral("10"), sampleStops(5));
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
        resetByTenKey(QStringLiteral("10"), section);
        ASSERT_TRUE(boxes.empty());
        lastStop = CurrentStop + 1;
        steps.clear();
        sounds.clear();
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Advances the clock from one alarm to the next until none is set (nothing runs) or the
    // clock has gone `limitMs` further.
    void runUntilIdle(qint64 limitMs = 24LL * 3600 * 1000) {
        const qint64 end = clock.monotonicMs() + limitMs;
        for (int i = 0; i < 1000000; ++i) {
            const qint64 next = clock.nextAlarmMs();
            if (next < 0 || next > end)
                break;
            clock.advance(std::max<qint64>(next - clock.monotonicMs(), 0));
        }
    }
    void runFor(qint64 ms) {
        const qint64 end = clock.monotonicMs() + ms;
        runUntilIdle(ms);
        clock.advance(end - clock.monotonicMs());
    }

    // The lines spoken: each from its speak to its length's end, or to the stop that cut it.
    void syncSpeech() {
        for (; seenCalls < app.speech.calls.size(); ++seenCalls) {
            const QString& c = app.speech.calls[seenCalls];
            const qint64 now = clock.monotonicMs();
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

    AnnouncementTape& tape() { return app.program.tape(); }

    Replay* replay = app.program.replay();
    std::function<qint64(const QString&)> lineLength = [](const QString&) { return 0; };
    std::vector<Step> steps;
    int lastStop = 0; // the stop of the last step recorded
    std::vector<Spoken> spoken;
    size_t seenCalls = 0;
};
