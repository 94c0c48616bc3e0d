#pragma once
// The replay of a trip on the fare panel alone, with no window: the fare panel's fixture
// (farepanel/RideFixture.h), the replay driving it, and the shared route, timetable and
// recordings of ReplayHelpers.h.

#include "farepanel/RideFixture.h"

#include "ReplayHelpers.h"

class ReplayOnTheRide : public RideFixture {
public:
    FakeSpeech& fakeSpeech() { return speech; }
    void pressReset(const QString& route, const QString& section) { reset(route, section); }
    bool nothingTold() const { return refusals.empty(); }
};

class ReplayFixture : public ReplayHelpers<ReplayOnTheRide> {
public:
    void SetUp() override {
        replay = &driver;
        ReplayHelpers::SetUp();
    }
    void chooseFlagSounds() override {
        for (int i = 4; i <= 6; ++i)
            opt()->txtSelectSound[size_t(i)] = QStringLiteral("flag%1.wav").arg(i - 3);
        selectOption(opt()->Option2, 2, 2, 1); // the pre-announcement sound by flag
    }

    Replay driver{panel, console, tape, model, clock};
};
