#pragma once
// The console for the ride's tests (ride/ConsoleView.h): the inputs a test chooses, and every
// result handed to it, with the states they leave as the console would keep them. `onTake`,
// when set, runs at each result.

#include "ride/ConsoleView.h"

#include <functional>
#include <vector>

class FakeConsole : public ConsoleView {
public:
    ConsoleInputs inputs() const override {
        ++inputReads;
        return given;
    }
    void takeResult(const PressResult& result) override {
        results.push_back(result);
        if (result.tapeLoaded)
            tapeLoaded = *result.tapeLoaded;
        if (result.steppingAllowed)
            steppingEnabled = true;
        if (result.displayCleared) {
            cleared = *result.displayCleared;
            tapeGroupBack = !cleared && result.tapeUsable;
        }
        if (!result.ticketPicture.isNull())
            picture = result.ticketPicture;
        if (onTake)
            onTake(result);
    }

    // What inputs() gives (and what the tests hand to a press).
    ConsoleInputs given;
    mutable int inputReads = 0;
    std::vector<PressResult> results;
    // The announcement file of the last Reset was read; unset before any Reset.
    std::optional<bool> tapeLoaded;
    // Data back, data forward and the display clear are on (from the first route loaded).
    bool steppingEnabled = false;
    // Locked by the display clear; after its release, whether the announcement group came back.
    bool cleared = false;
    bool tapeGroupBack = false;
    QImage picture;
    std::function<void(const PressResult&)> onTake;
};
