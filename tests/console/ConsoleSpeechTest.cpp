// The announcement group when the speech component answers its creation after the console's
// load (the system's opens once the windows have painted): the group takes the state it would
// have had, had the component answered at the load, with what happened meanwhile.
#include "console/frmCtl.h"
#include "sound/Speech.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeech.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// What reaches the console between its load and the component's answer. Each value but Nothing
// stands for one setter call in the test below.
enum class Meanwhile { Nothing, TapeRead, TapeFailed, DisplayCleared };

struct LateCase {
    const char* name;
    bool there;
    Meanwhile meanwhile;
    const char* title;
    bool groupEnabled;
    bool buttonsEnabled;
};

// A component that keeps its answer for the test to give.
struct AnswersLater : FakeSpeech {
    // Set in the constructor, so the flag is up before the fixture builds the console, whose load
    // asks for the component. The callback then waits in pendingCreate until a test calls it.
    AnswersLater() { answerLater = true; }
};

class LateSpeech : public ::testing::TestWithParam<LateCase> {
protected:
    std::vector<QPushButton*> buttons() const {
        return {console.cmdTapeNext, console.cmdTapeBack, console.cmdTapeStop, console.cmdTapeSet};
    }

    // Members are built in this order and destroyed in reverse, so the peers handed to the console
    // outlive it.
    FakeSoundPlayer sound;
    AnswersLater speech;
    AnnouncementTape tape{speech};
    FakeMessages messages;
    frmCtl console{ConsolePeers{sound, tape, messages, nullptr, nullptr, {}}};
};

TEST_P(LateSpeech, GroupAfterTheAnswer) {
    const LateCase& c = GetParam();
    ASSERT_TRUE(speech.pendingCreate) << "the console's load asked for no component";
    EXPECT_EQ(console.grpK_Tape->title(), QStringLiteral("音合使用不可"));
    EXPECT_FALSE(console.grpK_Tape->isEnabled());
    switch (c.meanwhile) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::TapeRead:
        console.setTapeLoaded(true);
        break;
    case Meanwhile::TapeFailed:
        console.setTapeLoaded(false);
        break;
    case Meanwhile::DisplayCleared:
        console.setDisplayCleared(true, false);
        break;
    }
    EXPECT_FALSE(console.grpK_Tape->isEnabled()) << "before the answer";
    // The exchange empties pendingCreate before the old callback runs, so this answer can be given
    // only once.
    std::exchange(speech.pendingCreate, nullptr)(c.there);
    EXPECT_EQ(tape.SpeechAvailable(), c.there);
    EXPECT_EQ(console.grpK_Tape->title(), QString::fromUtf8(c.title));
    EXPECT_EQ(console.grpK_Tape->isEnabled(), c.groupEnabled);
    for (QPushButton* b : buttons())
        EXPECT_EQ(b->isEnabled(), c.buttonsEnabled) << b->objectName().toStdString();
}

// The title follows the answer alone; the group and its buttons also depend on what came before
// it. With the component there, no tape yet gives an open group with disabled buttons, a tape read
// enables both, and a failed tape or a display clear disables both.
const LateCase kLateCases[] = {
    {"ThereNothingMeanwhile", true, Meanwhile::Nothing, "音合使用可", true, false},
    {"ThereAfterATapeWasRead", true, Meanwhile::TapeRead, "音合使用可", true, true},
    {"ThereAfterATapeFailed", true, Meanwhile::TapeFailed, "音合使用可", false, false},
    {"ThereDuringADisplayClear", true, Meanwhile::DisplayCleared, "音合使用可", false, false},
    {"NotThere", false, Meanwhile::Nothing, "音合使用不可", false, false},
    {"NotThereAfterATapeWasRead", false, Meanwhile::TapeRead, "音合使用不可", false, false},
};

INSTANTIATE_TEST_SUITE_P(Console, LateSpeech, ::testing::ValuesIn(kLateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Run without a parameter, so GetParam() must not be called here.
TEST_F(LateSpeech, DisplayClearEndedAfterTheAnswerOpensTheGroup) {
    console.setDisplayCleared(true, false);
    std::exchange(speech.pendingCreate, nullptr)(true);
    // The answer alone must not open the group during the clear; otherwise the last check would
    // pass without the clear's end doing anything.
    ASSERT_FALSE(console.grpK_Tape->isEnabled());
    console.setDisplayCleared(false, tape.SpeechAvailable());
    EXPECT_TRUE(console.grpK_Tape->isEnabled());
}

TEST(LateSpeechTape, AnAnswerAfterTheReleaseIsDropped) {
    AnswersLater speech;
    AnnouncementTape tape{speech};
    int told = 0;
    tape.CreateSpeech([&] { ++told; });
    // A copy, so that the first request's callback can still be called after the release, as a
    // late component would.
    const std::function<void(bool)> answer = speech.pendingCreate;
    ASSERT_TRUE(answer);
    tape.ReleaseSpeech();
    answer(true);
    EXPECT_FALSE(tape.SpeechAvailable());
    EXPECT_EQ(told, 0);
    // A creation after the release gets its own answer.
    tape.CreateSpeech([&] { ++told; });
    std::exchange(speech.pendingCreate, nullptr)(true);
    EXPECT_TRUE(tape.SpeechAvailable());
    EXPECT_EQ(told, 1);
}

} // namespace
