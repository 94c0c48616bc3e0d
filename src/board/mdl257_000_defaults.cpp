#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "settings/OptionsModel.h"

namespace mdl257_000 {

namespace {

// Ticket-number colours at backlight OFF, ON1 and ON2.
constexpr OleColor kLabelColours[3] = {0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};

} // namespace

void SetModelDefault(Form1& board, OptionsModel& options) {
    options.setLabelsShown(true);
    for (int i = 0; i < 3; ++i)
        options.setBacklightLabelColor(i, kLabelColours[i]);

    board.setPicture(board.imgRes[0]);
    board.imgRes[1] = board.imgRes[0];
    board.imgRes[2] = board.imgRes[0];
}

} // namespace mdl257_000
