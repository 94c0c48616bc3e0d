// SetProp: the visual options onto the board (labels, fare and clock cells), the stop-name
// strip and the console's backlight, in this fixed order. The cells keep their values.

#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/PanelPicture.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/FileExists.h"
#include "reslib/Messages.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QLabel>
#include <QPushButton>

namespace {

struct StripOptions {
    OleColor backColor;
    OleColor foreColor;
    qint16 fontMode; // list positions, -1 when nothing is chosen
    bool fontBold;
    qint16 tsugiwaMode;
    OleColor tsugiwaColor;
    qint16 tsugiwaFontMode;
    bool tsugiwaBold;
};

// The stop-name strip of the board, in this order.
void applyToStrip(ChimeiCtl_DX* strip, const StripOptions& o) {
    if (!strip)
        return;
    strip->setBackColor(o.backColor);
    strip->setForeColor(o.foreColor);
    strip->setFontMode(o.fontMode);
    strip->setFontBold(o.fontBold);
    strip->setTsugiwaMode(o.tsugiwaMode);
    strip->setTsugiwaColor(o.tsugiwaColor);
    strip->setTsugiwaFontMode(o.tsugiwaFontMode);
    strip->setTsugiwaBold(o.tsugiwaBold);
}

void setLabelColour(QLabel* label, OleColor colour) {
    // A palette set anew is a change the label and its window hear of, also for the same colour.
    if (label->testAttribute(Qt::WA_SetPalette) &&
        label->palette().color(QPalette::WindowText) == toQColor(colour))
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, toQColor(colour));
    label->setPalette(pal);
}

void setCellColours(K_Degit* cell, OleColor back, OleColor baseFore, OleColor degitFore) {
    if (!cell)
        return;
    cell->setBackColor(back);
    cell->setBaseForeColor(baseFore);
    cell->setDegitForeColor(degitFore);
}

} // namespace

void frmOption::ShowBacklightOnBoard(const OptionsModel& model, Form1* board) {
    if (!board)
        return;
    int state = model.backlight().value_or(0);
    if (state < 0 || state >= int(board->imgRes.size()))
        state = 0;
    if (!model.usesUserPanel(state)) {
        board->setPicture(board->imgRes[size_t(state)]);
    } else if (const QString file = model.userPanelFile(state); FileExists(file)) {
        QImage picture;
        if (panelpicture::load(file, &picture) == panelpicture::Ok)
            board->setPicture(picture);
    }
    const OleColor colour = model.backlightLabelColor(state);
    for (int n = 1; n < int(board->lblSeiriNum.size()); ++n) {
        if (board->lblSeiriNum[size_t(n)])
            setLabelColour(board->lblSeiriNum[size_t(n)], colour);
    }
}

void frmOption::SetProp() {
    SetProp(m_model, m_board, m_console.data(), m_messages);
}

void frmOption::SetProp(const OptionsModel& model, Form1* board, frmCtl* console,
                        Messages& messages) {
    constexpr int kLabels = 50;

    if (board) {
        // 1. Ticket-number labels shown exactly when Check1 is checked.
        const bool shown = model.labelsShown();
        for (int n = 1; n <= kLabels; ++n) {
            if (board->lblSeiriNum[size_t(n)])
                board->lblSeiriNum[size_t(n)]->setVisible(shown);
        }
    }

    // 2. Captions and the face of label 1 for the chosen style. Without a board there are no
    // labels to caption (and the routine would report that in a message).
    if (board)
        mdl257_000::SeirikenNumSet(board, model.labelStyle(),
                                   qint16(model.labelsZeroPadded() ? 1 : 0), messages);

    if (board && console) {
        // 3. The colour of the console's backlight state, black when none is selected.
        const std::optional<int> state = console->checkedBacklight();
        const OleColor colour = state ? model.backlightLabelColor(*state) : OleColor(0);
        for (int n = 1; n <= kLabels; ++n) {
            if (board->lblSeiriNum[size_t(n)])
                setLabelColour(board->lblSeiriNum[size_t(n)], colour);
        }
    }

    const OleColor back = model.cellColor(0);
    const OleColor baseFore = model.cellColor(1);
    const OleColor degitFore = model.cellColor(2);
    if (board) {
        // 4. Fare cells, then 5. the clock cells.
        for (int n = 1; n <= kLabels; ++n)
            setCellColours(board->Degit[size_t(n)], back, baseFore, degitFore);
        setCellColours(board->TimeDegit[0], back, baseFore, degitFore);
        setCellColours(board->TimeDegit[1], back, baseFore, degitFore);

        // 6. The stop-name strip.
        applyToStrip(board->ChimeiCtl, StripOptions{
                                           model.stripColor(0),
                                           model.stripColor(1),
                                           model.stripFontMode(),
                                           model.stripFontBold(),
                                           model.tsugiwaMode(),
                                           model.stripColor(2),
                                           model.tsugiwaFontMode(),
                                           model.tsugiwaBold(),
                                       });
    }

    // 7. The backlight state of the console, which sets the panel picture and the label colour;
    // before the console is built, the model's.
    if (console)
        console->Option4_Click(console->selectedBacklight());
    else
        ShowBacklightOnBoard(model, board);
}
