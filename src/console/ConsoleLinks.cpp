#include "console/ConsoleLinks.h"

#include "board/Form1.h"
#include "faredata/DataIo.h"
#include "faredata/FarePanel.h"
#include "settings/frmOption.h"
#include "sound/mdlSndAPI.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/FormControls.h"

#include <QLineEdit>
#include <QRadioButton>

namespace consolelinks {

namespace {

// The board's stop-name strip, when there is a board.
ChimeiCtl_DX* strip() {
    Form1* board = Form1::instance();
    return board ? board->ChimeiCtl : nullptr;
}

} // namespace

void stripSetChimei(const QString& text) {
    if (ChimeiCtl_DX* s = strip())
        s->SetChimei(text);
}

void stripSetScroll(qint16 speed, qint32 startWait) {
    if (ChimeiCtl_DX* s = strip()) {
        s->setSpeed(speed);
        s->setScrollStartWait(startWait);
    }
}

QString currentStopName() {
    return DataIo::FareTable.row(DataIo::CurrentStop + 1).StopName;
}

void resetRoute(int panel) {
    farepanel::Reset(panel);
}

void showOptionsModal() {
    frmOption* options = frmOption::instance();
    if (!options)
        options = new frmOption(); // lives, hidden between uses, for the rest of the run
    options->exec();
}

void closeAllSounds() {
    CloseAllSnd();
}

void createSpeech() {
    // Waits for the announcement tape: CreateSpeech(). Without a speech component the group
    // stays disabled with "音合使用不可", as laid out.
}

void releaseSpeech() {
    // Waits for the announcement tape: ReleaseSpeech().
}

void saveSettings() {
    // Waits for the settings file: SaveSettings().
}

std::optional<BacklightChoice> backlightChoice(int s) {
    frmOption* options = frmOption::instance();
    if (!options || s < 0 || s > 2)
        return std::nullopt;
    // The "ユーザーパネル" choice of each state's frame.
    constexpr int kUserPanel[3] = {6, 2, 5};
    BacklightChoice choice;
    choice.labelColor = options->Command5[s]->faceColor();
    choice.individual =
        options->Option3[1]->isChecked() && options->Option3[kUserPanel[s]]->isChecked();
    choice.userPicture = options->txtSelectPanel[s]->text();
    return choice;
}

} // namespace consolelinks
