#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/frmCtl.h"
#include "settings/frmOption.h"
#include "widgets/FormControls.h"

#include <QCheckBox>

namespace mdl257_000 {

namespace {

// Ticket-number colours at backlight OFF, ON1 and ON2.
constexpr OleColor kLabelColours[3] = {0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};

frmOption& options() {
    if (frmOption* w = frmOption::instance())
        return *w;
    return *new frmOption;
}

} // namespace

void SetModelDefault() {
    frmOption& opt = options();
    opt.Check1->setChecked(true);
    for (int i = 0; i < 3; ++i)
        opt.Command5[i]->setFaceColor(kLabelColours[i]);

    if (Form1* board = Form1::instance()) {
        board->setPicture(board->imgRes[0]);
        board->imgRes[1] = board->imgRes[0];
        board->imgRes[2] = board->imgRes[0];
    }

    // Applying the options reads the console's backlight buttons: the console comes into
    // being here, and its load steps run before the options are applied.
    if (!frmCtl::instance())
        new frmCtl;
    opt.SetProp();
}

} // namespace mdl257_000
