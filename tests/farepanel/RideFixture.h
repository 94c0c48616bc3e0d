#pragma once
// The fare panel alone, fresh for each test, with no window: the board and the console as
// fakes of the ride's two interfaces (support/FakeBoard.h, support/FakeConsole.h), the options
// model, the announcement tape on a fake speech component, the sounds and ticket previews
// recorded, and the fake clock. Fare data files are written into a temporary folder. Presses
// are made as the console's keys make them, with the console's inputs.

#include "RideTestData.h"

#include "faredata/Hy3File.h"
#include "faredata/RouteEntry.h"
#include "ride/FarePanel.h"
#include "settings/OptionsModel.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeBoard.h"
#include "support/FakeConsole.h"
#include "support/FakeSeirikenPreview.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeech.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <vector>

// An option written into the model: `opt()->Text2[0] = path;` takes effect at the end of the
// statement. Option buttons hold -1 when selected, 0 when not (OptionsModel.h).
class OptionEdit {
public:
    explicit OptionEdit(OptionsModel& model) : m_model(model), m_record(model.record()) {}
    ~OptionEdit() { m_model.setRecord(m_record); }
    OptionEdit(const OptionEdit&) = delete;
    OptionEdit& operator=(const OptionEdit&) = delete;
    mdlIniIoEx::OptionInfo* operator->() { return &m_record; }

private:
    OptionsModel& m_model;
    mdlIniIoEx::OptionInfo m_record;
};

// Selects button k of an option group whose buttons are group[first .. first + count - 1].
template <size_t N>
void selectOption(std::array<qint16, N>& group, size_t first, size_t count, size_t k) {
    for (size_t i = first; i < first + count; ++i)
        group[i] = i == first + k ? qint16(-1) : qint16(0);
}

class RideFixture : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        opt()->Text2[0] = dir.path();
        opt()->Text2[1] = dir.path() + QStringLiteral("/tape");
        tape.CreateSpeech();
    }

    OptionEdit opt() { return OptionEdit(model); }

    // The announcement file the last Reset asked the tape to read.
    QString tapeFile() const { return tape.fileName(); }
    // Whether the speech component can be had; the tape creates it anew.
    void setSpeechThere(bool there) {
        speech.available = there;
        tape.CreateSpeech();
    }

    // Writes the fare data file of route stem `stem` ("12" -> 12.hy3) into the data folder.
    void writeRoute(const QString& stem, const QList<DataIo::StopRecord>& stops) {
        const DataIo::Hy3WriteResult r =
            DataIo::writeHy3File(dir.filePath(stem + QStringLiteral(".hy3")), stops);
        ASSERT_TRUE(r.ok());
    }
    void writeRawRoute(const QString& stem, const QByteArray& bytes) {
        QFile f(dir.filePath(stem + QStringLiteral(".hy3")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The console's presses, with what the console holds.
    PressResult reset(const QString& route, const QString& section) {
        PressResult r = panel.Reset({route, section}, console.given);
        if (r.refusal)
            refusals.push_back(*r.refusal);
        return r;
    }
    PressResult forward() { return panel.DataForward(console.given); }
    PressResult back() { return panel.DataBack(console.given); }
    PressResult clear(bool pressed) { return panel.DisplayClear(pressed, console.given); }
    PressResult tapeNext() { return panel.Announce(TapeStep::Next, console.given); }
    PressResult tapeBack() { return panel.Announce(TapeStep::Back, console.given); }

    QVariant cell(int i) const { return board.cells[size_t(i)]; }

    QTemporaryDir dir;
    HookClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
    // The clock is in place before the model is made: a first start's fixed date is today's.
    ClockInstalled clockInstalled{clock};
    OptionsModel model;
    FakeBoard board;
    FakeConsole console;
    FakeSoundPlayer sound;
    FakeSpeech speech;
    AnnouncementTape tape{speech};
    FakeSeirikenPreview preview;
    FarePanel panel{board, console, model, sound, tape, preview};
    std::vector<SndRequest>& sounds = sound.requests;
    std::vector<qint16>& previews = preview.rows;
    // The messages of the refused Resets, in order.
    std::vector<UserMessage> refusals;

    // The fare panel's route state under its own names.
    DataIo::RouteState& route = panel.route();
    const DataIo::FareTableRows& FareTable = route.FareTable;
    QString& RouteNo = route.RouteNo;
    qint16& SectionNo = route.SectionNo;
    qint16& CurrentStop = route.CurrentStop;
    qint16& StopCount = route.StopCount;
    QString& KeptDate = route.KeptDate;
    qint16& SavedTsugiwaMode = route.SavedTsugiwaMode;
};
