// The dialogs of the options window: folders, colours, sound and picture files, the fixed
// ticket date, and opening a folder in the desktop's file browser. A cancelled dialog changes
// nothing.

#include "options/frmOption.h"
#include "reslib/Messages.h"

#include "reslib/Dialogs.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// The list alternates a label with its pattern, so each entry added here needs both strings, in
// that order.
QString soundFilter() {
    return reslib::makeFileFilter({frmOption::tr("Waveサウンド(*.wav)"), QStringLiteral("*.wav"),
                                   frmOption::tr("MIDIサウンド(*.mid)"), QStringLiteral("*.mid")});
}

QString pictureFilter() {
    return reslib::makeFileFilter({frmOption::tr("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"),
                                   frmOption::tr("GIF画像(*.gif)"), QStringLiteral("*.gif"),
                                   frmOption::tr("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")});
}

} // namespace

// Meant to run once, after the controls exist: the lambda connections would pile up on a second
// call, and one click would then open its dialog twice. Each lambda copies i, so a button keeps
// its own index after the loop ends.
void frmOption::connectDialogs() {
    // Command10 is walked by the size of Command3, so it needs at least as many buttons; both work
    // on the Text2 field of the same index.
    for (size_t i = 0; i < Command3.size(); ++i) {
        connect(Command3[i], &QAbstractButton::clicked, this,
                [this, i] { Command3_Click(int(i)); });
        connect(Command10[i], &QAbstractButton::clicked, this,
                [this, i] { Command10_Click(int(i)); });
    }
    for (size_t i = 0; i < 3; ++i) {
        connect(Command5[i], &QAbstractButton::clicked, this,
                [this, i] { Command5_Click(int(i)); });
        connect(Command8[i], &QAbstractButton::clicked, this,
                [this, i] { Command8_Click(int(i)); });
        connect(Command9[i], &QAbstractButton::clicked, this,
                [this, i] { Command9_Click(int(i)); });
        connect(Command6[i], &QAbstractButton::clicked, this,
                [this, i] { Command6_Click(int(i)); });
    }
    // Slots may be empty here, and connecting a null button would fail, so they are passed over.
    for (size_t i = 0; i < cmdSelectSound.size(); ++i) {
        if (!cmdSelectSound[i])
            continue;
        connect(cmdSelectSound[i], &QAbstractButton::clicked, this,
                [this, i] { cmdSelectSound_Click(int(i)); });
    }
    connect(Command7, &QAbstractButton::clicked, this, &frmOption::Command7_Click);
    connect(Command1, &QAbstractButton::clicked, this, &frmOption::Command1_Click);
    connect(Command11, &QAbstractButton::clicked, this, &frmOption::Command11_Click);
    // A typed plug-in path is taken when the field is left (and at OK, Command4_Click).
    connect(txtSeiriPlgDir, &QLineEdit::editingFinished, this, [this] { takeTypedPlugin(); });
    connect(Command4, &QAbstractButton::clicked, this, &frmOption::Command4_Click);
}

QString frmOption::GetPathString(const QString& /*defaultFolder*/) {
    return Lm3FolderDlg(this, tr("フォルダーを選択してください"));
}

// The dialog starts from the button's present colour and writes the choice back into the same
// variable; a non-zero result means nothing was chosen. CustColors is one member shared by all the
// colour buttons. No store is needed here, because connectModel() ties faceColorChanged to
// storeToModel().
void frmOption::GetBtnColor(ColorButton* button) {
    OleColor colour = button->faceColor();
    if (Lm3ChooseColor(this, &colour, &CustColors) != 0)
        button->setFaceColor(colour);
}

void frmOption::Command3_Click(int i) {
    const QString folder = GetPathString(Text2[size_t(i)]->text());
    if (!folder.isEmpty())
        Text2[size_t(i)]->setText(folder);
}

void frmOption::Command10_Click(int i) {
    // Whatever the text holds, it goes to the desktop's file browser, which reports a missing
    // folder itself. Without a file browser nothing would happen at all: that is said.
    const QString folder = Text2[size_t(i)]->text();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    // An empty field gets a placeholder text, so the message never ends in a blank line.
    m_messages.tell({Command10[size_t(i)]->text(),
                     tr("フォルダーを開くファイルマネージャーが見つかりません。\n%1")
                         .arg(folder.isEmpty() ? tr("（フォルダーの指定なし）") : folder),
                     UserMessage::Icon::Warning},
                    this);
}

void frmOption::Command5_Click(int i) {
    GetBtnColor(Command5[size_t(i)]);
}

void frmOption::Command8_Click(int i) {
    GetBtnColor(Command8[size_t(i)]);
    updatePreview();
}

void frmOption::Command9_Click(int i) {
    GetBtnColor(Command9[size_t(i)]);
}

// Index 0 is the background, 1 the base colour and 2 the digit colour, the same order in which
// SetProp reads cellColor(0) to cellColor(2). SetOptionInfo also calls this once the cell colours
// are written.
void frmOption::updatePreview() {
    K_Degit1->setBackColor(Command8[0]->faceColor());
    K_Degit1->setBaseForeColor(Command8[1]->faceColor());
    K_Degit1->setDegitForeColor(Command8[2]->faceColor());
}

void frmOption::Command6_Click(int i) {
    const QString path = Lm3FileDlg(this, 0, pictureFilter(), QString(), tr("パネル画像の選択"));
    if (!path.isEmpty())
        txtSelectPanel[size_t(i)]->setText(path);
}

void frmOption::cmdSelectSound_Click(int i) {
    // connectDialogs() tests only the button; the text field of the same index is tested here
    // before a dialog opens for it.
    if (!txtSelectSound[size_t(i)])
        return;
    const QString path = Lm3FileDlg(this, 0, soundFilter(), QString(), tr("サウンドの選択"));
    if (!path.isEmpty())
        txtSelectSound[size_t(i)]->setText(path);
}

void frmOption::Command7_Click() {
    std::array<qint16, 8> date{};
    if (Call_dlg111(this, date) == 0)
        return;
    // Parts 0, 1 and 3 make the caption and part 2 is skipped. With 2024, 4 and 5 in them the
    // label reads 2024/04/05.
    Label10->setText(QStringLiteral("%1/%2/%3")
                         .arg(date[0])
                         .arg(date[1], 2, 10, QLatin1Char('0'))
                         .arg(date[3], 2, 10, QLatin1Char('0')));
    // connectModel() listens to edits, boxes, option buttons, lists and colour buttons but to no
    // label, so without this call the new date would not reach the model until another control
    // changed.
    storeToModel();
}
