// The announce-and-step rule (FarePanel::Announce) as both of its callers run it: the
// console's 送り and 戻し, pressed until the board steps, and a departure of the replay. One
// table: for each case the same pre-announcement sounds, the same lines spoken and the same
// stop reached, whichever of the two moved the ride.
#include "ReplayWindowsFixture.h"

using namespace DataIo;

namespace {

enum class Caller { ConsoleButton, ReplayDeparture };

struct AnnounceCase {
    const char* label;
    QList<TapeRecord> lines;
    int fromStop; // the section keyed, where the board starts
    TapeStep step;
    bool alwaysSound; // Option2(2): the same sound before every announcement
    bool synchronous; // Option7(0)
    // What the announcement leaves: its sounds (the step's own sound left out), its lines, the
    // stop the board then shows.
    std::vector<SndRequest> sounds;
    std::vector<QString> spoken;
    int stopAfter;
};

QList<TapeRecord> greetingThenSteps() {
    QList<TapeRecord> lines = stepLines();
    lines.prepend({kGreeting, 0, 2});
    return lines;
}

QList<TapeRecord> silentSteps() {
    QList<TapeRecord> lines = stepLines();
    for (TapeRecord& l : lines)
        l.SoundFlag = 0;
    return lines;
}

SndRequest snd(const char* file, const char* alias, bool synchronous) {
    return {QString::fromLatin1(file), QString::fromLatin1(alias), synchronous, 0};
}

const AnnounceCase kCases[] = {
    {"TheLineThatStepsWithItsFlagSound",
     stepLines(),
     1,
     TapeStep::Next,
     false,
     true,
     {snd("flag1.wav", "S3", true)},
     {nextLine(2)},
     2},
    {"AGreetingFirstThenTheLineThatSteps",
     greetingThenSteps(),
     1,
     TapeStep::Next,
     false,
     true,
     {snd("flag2.wav", "S3", true), snd("flag1.wav", "S3", true)},
     {kGreeting, nextLine(2)},
     2},
    {"TheAlwaysSoundPlayedAsynchronously",
     stepLines(),
     1,
     TapeStep::Next,
     true,
     false,
     {snd("always.wav", "S3", false)},
     {nextLine(2)},
     2},
    {"ALineWithoutASound", silentSteps(), 1, TapeStep::Next, false, true, {}, {nextLine(2)}, 2},
    {"FromALaterStopTheLineAfterIt",
     stepLines(),
     3,
     TapeStep::Next,
     false,
     true,
     {snd("flag1.wav", "S3", true)},
     {nextLine(4)},
     4},
    {"PastTheLastLineTheBoardJustSteps",
     {{nextLine(2), 1, 1}},
     2,
     TapeStep::Next,
     false,
     true,
     {},
     {},
     3},
    // 戻し: the flag sound on S2 (never the always-sound), then the step back.
    {"BackToTheLineBeforeWithItsFlagSoundOnS2",
     stepLines(),
     3,
     TapeStep::Back,
     true,
     true,
     {snd("flag1.wav", "S2", true)},
     {nextLine(2)},
     2},
};

struct AnnounceParam {
    const AnnounceCase* c;
    Caller caller;
};

std::vector<AnnounceParam> params() {
    std::vector<AnnounceParam> out;
    for (const AnnounceCase& c : kCases) {
        out.push_back({&c, Caller::ConsoleButton});
        // The replay only goes forward.
        if (c.step == TapeStep::Next)
            out.push_back({&c, Caller::ReplayDeparture});
    }
    return out;
}

class AnnounceAndStep : public ReplayWindowsFixture,
                        public ::testing::WithParamInterface<AnnounceParam> {};

TEST_P(AnnounceAndStep, BothCallersAnnounceAndStepAlike) {
    const AnnounceCase& c = *GetParam().c;
    options->txtSelectSound[3]->setText(QStringLiteral("always.wav"));
    options->txtSelectSound[7]->setText(QStringLiteral("step.wav"));
    options->Option2[c.alwaysSound ? 2 : 3]->setChecked(true);
    options->Option7[c.synchronous ? 0 : 1]->setChecked(true);
    load(c.lines, kTimes, QString::number(c.fromStop));
    ASSERT_EQ(CurrentStop + 1, c.fromStop);
    app.speech.calls.clear();

    if (GetParam().caller == Caller::ConsoleButton) {
        QPushButton* button =
            c.step == TapeStep::Next ? console->cmdTapeNext : console->cmdTapeBack;
        ASSERT_TRUE(button->isEnabled());
        for (qsizetype i = 0; i <= c.lines.size() && CurrentStop + 1 == c.fromStop; ++i)
            button->click();
    } else {
        ASSERT_TRUE(replay->start(c.fromStop));
        for (int i = 0; i < 1000 && CurrentStop + 1 == c.fromStop; ++i) {
            const qint64 next = clock.nextAlarmMs();
            ASSERT_GE(next, 0) << "the replay went idle before its first step";
            clock.advance(std::max<qint64>(next - clock.monotonicMs(), 0));
        }
        replay->stop();
    }

    std::vector<SndRequest> played;
    for (const SndRequest& r : sounds)
        if (r.file != QStringLiteral("step.wav"))
            played.push_back(r);
    EXPECT_EQ(played, c.sounds);
    std::vector<QString> said;
    for (const QString& call : app.speech.calls)
        if (call.startsWith(QStringLiteral("speak:")))
            said.push_back(call.mid(6));
    EXPECT_EQ(said, c.spoken);
    EXPECT_EQ(CurrentStop + 1, c.stopAfter);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所%1").arg(c.stopAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnounceAndStep, ::testing::ValuesIn(params()),
                         [](const ::testing::TestParamInfo<AnnounceParam>& info) {
                             return std::string(info.param.c->label) +
                                    (info.param.caller == Caller::ConsoleButton ? "_ConsoleButton"
                                                                                : "_Replay");
                         });

} // namespace
