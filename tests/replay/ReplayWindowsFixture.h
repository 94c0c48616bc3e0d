#pragma once
// The replay of a trip in the program with its windows, as start-up wires it: the fare
// panel's fixture with the windows (farepanel/FarePanelFixture.h), the program's replay, and
// the shared route, timetable and recordings of ReplayHelpers.h.

#include "farepanel/FarePanelFixture.h"

#include "ReplayHelpers.h"

class ReplayInTheProgram : public FarePanelFixture {
public:
    FakeSpeech& fakeSpeech() { return app.speech; }
    void pressReset(const QString& route, const QString& section) { resetByTenKey(route, section); }
    bool nothingTold() const { return messages.said.empty(); }
    AnnouncementTape& tape() { return app.program.tape(); }
};

class ReplayWindowsFixture : public ReplayHelpers<ReplayInTheProgram> {
public:
    void SetUp() override {
        replay = app.program.replay();
        ReplayHelpers::SetUp();
    }
    void chooseFlagSounds() override {
        for (int i = 4; i <= 6; ++i)
            options->txtSelectSound[size_t(i)]->setText(QStringLiteral("flag%1.wav").arg(i - 3));
        options->Option2[3]->setChecked(true); // the pre-announcement sound by flag
    }
};
