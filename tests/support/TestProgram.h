#pragma once
// The program's owner with fakes for its outside effects: every sound request, speech
// creation and ticket preview is recorded instead of happening. The windows are built and
// wired as start-up wires them, without the rest of the start-up, unless a test asks to run
// the start-up itself.

#include "app/Program.h"
#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "support/FakeSeirikenPreview.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeech.h"

#include <QTest>

struct TestProgram {
    enum Build { WithWindows, BoardOnly };

    // `speechThere` says whether the speech component can be created at the console's load;
    // `settingsPath` is the settings file (none when empty).
    explicit TestProgram(Build build = WithWindows, bool speechThere = false,
                         const QString& settingsPath = {})
        : speech(speechThere),
          program(ProgramServices{sound, speech, preview, messages}, settingsPath) {
        if (build == WithWindows)
            program.buildWindows();
    }

    // The start-up to its end, the console shown once the board has painted; false when it
    // did not come.
    bool startUp() {
        program.startUp();
        return QTest::qWaitFor([this] { return program.started(); });
    }

    FakeSoundPlayer sound;
    FakeSpeech speech;
    FakeSeirikenPreview preview;
    FakeMessages messages;
    Program program;
};
