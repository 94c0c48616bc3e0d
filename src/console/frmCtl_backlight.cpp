// The backlight buttons OFF, ON1 and ON2: each state shows its panel picture (built-in or the
// user's file, as the options window says) and gives the ticket-number labels its colour.

#include "board/Form1.h"
#include "console/PanelPicture.h"
#include "console/frmCtl.h"
#include "reslib/FileExists.h"
#include "reslib/Messages.h"
#include "settings/OptionsModel.h"

#include <QLabel>
#include <QPushButton>

void frmCtl::connectBacklight() {
    for (int s = 0; s < int(Option4.size()); ++s) {
        connect(Option4[s], &QPushButton::toggled, this, [this, s](bool on) {
            if (on)
                Option4_Click(s);
        });
    }
}

std::optional<int> frmCtl::checkedBacklight() const {
    for (int s = 0; s < int(Option4.size()); ++s) {
        if (Option4[s]->isChecked())
            return s;
    }
    return std::nullopt;
}

void frmCtl::pressBacklight(int s) {
    if (s >= 0 && s < int(Option4.size()))
        Option4[size_t(s)]->setChecked(true);
}

int frmCtl::selectedBacklight() const {
    if (Option4[0]->isChecked())
        return 0;
    if (Option4[1]->isChecked())
        return 1;
    return 2;
}

void frmCtl::Option4_Click(int s) {
    if (s < 0 || s > 2)
        return;
    Form1* board = m_board;
    const OptionsModel* options = m_options;

    int failure = panelpicture::Ok;
    if (options && options->usesUserPanel(s)) {
        // A user picture that names no file is no error: the board keeps its picture. The
        // file is read anew every time.
        const QString file = options->userPanelFile(s);
        if (FileExists(file)) {
            QImage picture;
            failure = panelpicture::load(file, &picture);
            if (failure == panelpicture::Ok && board)
                board->setPicture(picture);
        }
    } else if (board) {
        board->setPicture(board->imgRes[s]);
    }

    if (failure != panelpicture::Ok) {
        m_messages.tell(
            {tr("エラー"), panelpicture::errorMessage(failure), UserMessage::Icon::Critical}, this);
    }

    // The colour also after a failed picture.
    if (board && options) {
        const QColor colour = toQColor(options->backlightLabelColor(s));
        for (int n = 1; n < int(board->lblSeiriNum.size()); ++n) {
            QLabel* label = board->lblSeiriNum[n];
            if (!label)
                continue;
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, colour);
            label->setPalette(pal);
        }
    }
}
