#pragma once
// A fresh options window for each test, with a fixed clock. A message box that nobody expects
// fails the test and is closed, instead of waiting for a person.

#include "ModalDriver.h"
#include "reslib/Clock.h"
#include "options/frmOption.h"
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
