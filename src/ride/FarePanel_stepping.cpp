// Data back and forward with the step sound, the display clear, which blanks the board and
// locks the console until it is released, the announce-and-step rule of the announcement
// buttons, and the start of the board at a stop.

#include "ride/FarePanel.h"

#include "ride/FareDisplay.h"
#include "ride/PanelRules.h"
#include "settings/OptionsModel.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"

#include <algorithm>

namespace {

// The pre-announcement sounds as the options choose them.
TapeSounds tapeSounds(const OptionsModel& options) {
    TapeSounds s;
    s.always = options.preAnnouncementAlways();
    s.alwaysFile = options.soundFile(3);
    for (int i = 0; i < 3; ++i)
        s.flagFiles[i] = options.soundFile(4 + i);
    s.synchronous = options.preAnnouncementSynchronous();
    return s;
}

} // namespace

// The step sound of the stop just reached. A synchronous sound ends before the board changes;
// a step made meanwhile has already moved CurrentStop, so the caller reads the stop after it.
void FarePanel::stepSound() {
    const qint16 value = m_route.currentStop().Fare(m_options.stepSoundColumn());
    const int box = panelrules::stepSoundBox(m_options.stepSoundAlways(), value);
    if (box >= 0)
        m_sound.PlaySnd(m_options.soundFile(box), QStringLiteral("S2"),
                        m_options.stepSoundSynchronous(), 0);
}

PressResult FarePanel::DataBack(const ConsoleInputs& inputs) {
    if (m_route.CurrentStop <= 0)
        return {};
    --m_route.CurrentStop;
    stepSound();
    return DispData(qint16(m_route.CurrentStop + 1), inputs);
}

PressResult FarePanel::DataForward(const ConsoleInputs& inputs) {
    // At the last stop, and with no route loaded at all, there is nowhere to go.
    if (m_route.CurrentStop >= m_route.StopCount - 1)
        return {};
    ++m_route.CurrentStop;
    stepSound();
    return DispData(qint16(m_route.CurrentStop + 1), inputs);
}

PressResult FarePanel::DisplayClear(bool pressed, const ConsoleInputs& inputs) {
    PressResult result;
    result.displayCleared = pressed;
    m_cleared = pressed;
    if (pressed) {
        ++m_boardWrites;
        m_board.blankBoard();
        m_console.takeResult(result);
        return result;
    }
    // The announcement group comes back only with the announcements of the route on the board.
    result.tapeUsable = m_tape.SpeechAvailable() && m_tape.TapeLoaded();
    BoardCells cells;
    cells.resumeClock = true;
    return show(qint16(m_route.CurrentStop + 1), inputs, std::move(result), std::move(cells));
}

PressResult FarePanel::Announce(TapeStep step, const ConsoleInputs& inputs) {
    const TapeSounds sounds = tapeSounds(m_options);
    m_tape.setEnglishSpoken(m_options.englishShown());
    if (step == TapeStep::Next)
        m_tape.TapeNext(sounds, m_sound);
    else
        m_tape.TapeBack(sounds, m_sound);
    // Also at an end of the tape: the line the cursor stays on decides.
    if (m_tape.StepFlag(m_tape.TapeCursor()) != 1)
        return {};
    PressResult result = step == TapeStep::Next ? DataForward(inputs) : DataBack(inputs);
    result.stepAsked = true;
    return result;
}

bool FarePanel::lineBeingSpoken() const {
    return m_tape.SpeechAvailable() && m_tape.TapeLoaded() && m_tape.Speaking();
}

FarePanel::Departure FarePanel::Depart(const ConsoleInputs& inputs) {
    for (;;) {
        if (lineBeingSpoken())
            return Departure::Held;
        if (m_tape.SpeechAvailable() && m_tape.TapeLoaded() &&
            m_tape.TapeCursor() < m_tape.TapeCount()) {
            if (!Announce(TapeStep::Next, inputs).stepAsked)
                continue;
        } else {
            DataForward(inputs);
        }
        return Departure::Left;
    }
}

qint16 FarePanel::startSection(int stop) const {
    return qint16(std::clamp(stop, 1, int(m_keyedSection)));
}

PressResult FarePanel::startAt(int stop, const ConsoleInputs& inputs) {
    if (stop < 1 || stop > m_route.StopCount)
        return {};
    // A trip begun before the keyed section has its passengers from there: with the section
    // kept, every cell before it would stay blank.
    m_route.SectionNo = startSection(stop);
    BoardCells cells;
    for (int i = 1; i <= 50; ++i)
        cells.value[size_t(i)] = QVariant::fromValue(qint16(0));
    return startAt(qint16(stop), inputs, {}, std::move(cells));
}

PressResult FarePanel::startAt(qint16 stop, const ConsoleInputs& inputs, PressResult result,
                               BoardCells cells) {
    m_route.CurrentStop = qint16(stop - 1);
    // The next announcement is the one after the stop the board starts at.
    if (m_tape.TapeLoaded())
        m_tape.SeekToStop(stop);
    return show(stop, inputs, std::move(result), std::move(cells));
}
