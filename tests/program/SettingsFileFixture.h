/*
 * Runs the program's windows against a settings path in a temporary folder, without a person to
 * answer the message boxes. SetUp installs the clock and starts a timer that records and closes
 * each modal box, and the tests then read the texts from `boxes`. A test sets `path` before
 * newProgram(), since the program gets the path when it is built. held() reads the windows back as
 * records, which can be compared with what was written or encoded into a file. exitAnsweringYes()
 * replaces the timer for the length of one exit, because the question there needs Yes and not OK.
 */
#pragma once
// The program's windows on a settings file in a temporary folder, with a fixed clock, and
// every message box recorded and closed with its first button.
#include "board/Form1.h"
#include "console/frmCtl.h"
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
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
        // A modal box runs its own event loop, in which this timer still fires. Without it the
        // call that shows the box would not return.
        boxWatch.setInterval(5);
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text()});
                box->done(QMessageBox::Ok);
            }
        });
        boxWatch.start();
    }
    void TearDown() override {
        boxWatch.stop();
        // The clock is a member of the fixture, so the pointer to it is withdrawn before it is
        // destroyed.
        setAppClock(nullptr);
    }

    std::unique_ptr<TestProgram> newProgram() {
        return std::make_unique<TestProgram>(TestProgram::WithWindows, false, path);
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
        // Cells count from 1 and rules from 0: cell 17 has its rule at index 16.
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
    // A file that is missing or cannot be opened gives empty bytes, the same as an empty file.
    QByteArray fileBytes(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Asks the console's exit question of `app` and answers はい; the texts of the message
    // boxes it showed, in order (the question first). `ended` says whether the program ended.
    std::vector<QString> exitAnsweringYes(TestProgram& app, bool* ended) {
        // Left running, it could close the exit question with OK before Yes is clicked.
        boxWatch.stop();
        std::vector<QString> seen;
        QTimer answers;
        answers.setInterval(5);
        QObject::connect(&answers, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.push_back(box->text());
            // The exit question has a Yes button. A failure box has none and is closed with OK.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->done(QMessageBox::Ok);
        });
        // Started before confirmExit(), which does not return until its boxes are closed.
        answers.start();
        *ended = app.program.console()->confirmExit();
        answers.stop();
        boxWatch.start();
        return seen;
    }

    QTemporaryDir dir;
    QString path;
    SteppedClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
    std::vector<ShownBox> boxes;
    QTimer boxWatch;
};
