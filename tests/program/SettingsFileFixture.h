#pragma once
// The program's windows on a settings file in a temporary folder, with a fixed clock, and
// every message of the programs a test makes recorded in `boxes`; a question is answered いいえ
// unless the test asks the exit question through exitAnsweringYes.
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/ModalDriver.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "ride/Replay.h"
#include "settings/CompanionFile.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"
#include "support/PrivateMount.h"
#include "support/TestProgram.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/FormControls.h"
#include "widgets/FormLayout.h"
#include "widgets/K_Degit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

struct ShownBox {
    QString title;
    QString text;
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setAppClock(&clock);
        path = dir.filePath(QStringLiteral("fareboard.in4"));
    }
    void TearDown() override { setAppClock(nullptr); }

    std::unique_ptr<TestProgram> newProgram() {
        auto app = std::make_unique<TestProgram>(TestProgram::WithWindows, false, path);
        for (const FakeMessages::Said& said : app->messages.said)
            boxes.push_back({said.message.title, said.message.text});
        app->messages.answer = false;
        app->messages.onMessage = [this](const FakeMessages::Said& said) {
            boxes.push_back({said.message.title, said.message.text});
        };
        return app;
    }
    static void load(TestProgram& app) {
        Program& p = app.program;
        p.loadSettings();
    }
    static void save(TestProgram& app) {
        Program& p = app.program;
        p.saveSettings();
    }
    // What the windows of `app` hold now, as the file would keep it.
    static mdlIniIoEx::SettingsRecords held(TestProgram& app) {
        Program& p = app.program;
        mdlIniIoEx::SettingsRecords r;
        p.options()->GetOptionInfo(r.Option);
        p.console()->GetCtrlDataInfo(r.CtrlData);
        p.board().GetFormInfo(r.Form);
        for (size_t i = 0; i < r.CustColors.size(); ++i)
            r.CustColors[i] = qint32(p.options()->CustColors[i]);
        for (int n = 1; n <= mdlIniIoEx::kCellRules; ++n) {
            const K_Degit& c = *p.board().Degit[size_t(n)];
            r.DegitRules[size_t(n - 1)] = {c.Shift(), c.ZeroMode(), c.FillZero()};
        }
        return r;
    }
    void writeFile(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray fileBytes(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Asks the console's exit question of `app` and answers はい; the texts of the messages
    // it told, in order (the question first), kept out of `boxes`. `ended` says whether the
    // program ended.
    std::vector<QString> exitAnsweringYes(TestProgram& app, bool* ended) {
        const size_t before = app.messages.said.size();
        const auto recordInBoxes = std::exchange(app.messages.onMessage, nullptr);
        app.messages.answers = {true};
        *ended = app.program.console()->confirmExit();
        app.messages.onMessage = recordInBoxes;
        std::vector<QString> seen;
        for (size_t i = before; i < app.messages.said.size(); ++i) {
            const FakeMessages::Said& said = app.messages.said[i];
            EXPECT_EQ(said.question, i == before) << "only the exit question is a question";
            seen.push_back(said.message.text);
        }
        return seen;
    }

    QTemporaryDir dir;
    QString path;
    SteppedClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
    std::vector<ShownBox> boxes;
    MessageBoxGuard noRealBox;
};
