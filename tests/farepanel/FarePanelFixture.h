#pragma once
// The program's three windows and its fare panel, fresh for each test and wired as start-up
// wires them, for the tests of that wiring: the console's keys, the board's cells and strip,
// the owner's messages. A fake clock whose waits a test can look into; fare data files written
// into a temporary folder; the sounds, ticket previews and messages recorded (the messages by
// the program's FakeMessages, which answers every question with its `answer`). The fare
// panel's own rules are tested without windows (RideFixture.h).

#include "RideTestData.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "faredata/Hy3File.h"
#include "faredata/RouteEntry.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "support/TestProgram.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class FarePanelFixture : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(board->ChimeiCtl, nullptr);
        options->Text2[0]->setText(dir.path());
        options->Text2[1]->setText(dir.path() + QStringLiteral("/tape"));
    }

    // The announcement file the last Reset asked the tape to read.
    QString tapeFile() const { return app.program.tape().fileName(); }
    // Whether the speech component can be had; the tape creates it anew.
    void setSpeechThere(bool there) {
        app.speech.available = there;
        app.program.tape().CreateSpeech();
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

    // Reset from the ten-key panel with these displays.
    void resetByTenKey(const QString& route, const QString& section) {
        console->Label2[0]->setText(route);
        console->Label2[2]->setText(section);
        console->Command1[1]->click();
    }

    // Reset from the digit lists. Each character of `route` (5) and `section` (3) is the digit
    // to select in that list, or '-' for none selected.
    void resetByLists(const QString& route, const QString& section) {
        auto choose = [](QListWidget* list, QChar c) {
            list->clearSelection();
            if (c != QLatin1Char('-'))
                list->setCurrentRow(c.digitValue());
        };
        for (int i = 0; i < 5; ++i)
            choose(console->List2[size_t(i)], route[i]);
        for (int i = 0; i < 3; ++i)
            choose(console->List3[size_t(i)], section[i]);
        console->Command1[0]->click();
    }

    QVariant cell(int i) const { return board->Degit[size_t(i)]->Value(); }
    ChimeiCtl_DX& strip() const { return *board->ChimeiCtl; }

    // The strip image the board's strip would show for `name` under prefix mode `mode`, drawn
    // by a second strip with the same settings.
    QImage referenceStrip(const QString& name, qint16 mode) const {
        ChimeiCtl_DX ref;
        ref.resize(board->ChimeiCtl->size());
        ref.loadLayout(board->ChimeiCtl->saveLayout());
        ref.setTsugiwaMode(mode);
        ref.SetChimei(name);
        return ref.strip();
    }

    QTemporaryDir dir;
    HookClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
    // The clock is in place before the windows are built: the options window reads the date.
    ClockInstalled clockInstalled{clock};
    TestProgram app;
    Form1* board = &app.program.board();
    frmOption* options = app.program.options();
    frmCtl* console = app.program.console();
    FarePanel* panel = app.program.farePanel();
    std::vector<SndRequest>& sounds = app.sound.requests;
    std::vector<qint16>& previews = app.preview.rows;
    // What the program told or asked the user, in order.
    FakeMessages& messages = app.messages;

    // The fare panel's route state under its own names.
    DataIo::RouteState& route = panel->route();
    const DataIo::FareTableRows& FareTable = route.FareTable;
    QString& RouteNo = route.RouteNo;
    qint16& SectionNo = route.SectionNo;
    qint16& CurrentStop = route.CurrentStop;
    qint16& StopCount = route.StopCount;
    QString& KeptDate = route.KeptDate;
    qint16& SavedTsugiwaMode = route.SavedTsugiwaMode;
};
