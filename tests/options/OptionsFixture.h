#pragma once
// A fresh options window for each test, with a fixed clock and fake messages. A message that
// the test did not take fails it; so does a real message box, which is closed instead of
// waiting for a person.

#include "ModalDriver.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "support/FakeMessages.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock);
        model = std::make_unique<OptionsModel>();
        options = std::make_unique<frmOption>(*model, messages);
    }
    void TearDown() override {
        EXPECT_EQ(messages.count(), 0)
            << "unexpected: " << messages.texts().join(" / ").toStdString();
        options.reset();
        model.reset();
        setAppClock(nullptr);
    }

    SteppedClock clock{QDateTime(QDate(2008, 1, 5), QTime(9, 30))};
    std::unique_ptr<OptionsModel> model;
    FakeMessages messages;
    std::unique_ptr<frmOption> options;
    MessageBoxGuard guard;
};
