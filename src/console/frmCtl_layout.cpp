// The console's controls as a table: where each one sits (layout units of 1/1440 inch,
// relative to its frame), its colours and font, and what it is called. Later rows lie above
// earlier ones of the same frame, which the entry panels rely on: each route list covers the
// right part of its left neighbour.

#include "console/frmCtl_layout.h"
#include "console/frmCtl.h"

#include "widgets/FormLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

using formlayout::ControlDef;
using formlayout::Kind;
using formlayout::Look;
namespace st = formlayout::style;

namespace consolelayout {

namespace {

// Text colours (0x00BBGGRR) and fonts that the rows share; the face colours stand on the rows
// (style::Filled with the row's colour).
// clang-format off
constexpr Look kWhite        = {0x00FFFFFF};
constexpr Look kWhiteCentred = {0x00FFFFFF, nullptr, 0, false, Qt::AlignCenter};
constexpr Look kWhiteTopLeft = {0x00FFFFFF, nullptr, 0, false, Qt::AlignLeft | Qt::AlignTop};
constexpr Look kPanelTitle   = {0x00FFFFFF, "ＭＳ Ｐゴシック", 14.25, false, Qt::AlignCenter};
constexpr Look kDigitList    = {{}, "ＭＳ ゴシック", 12.75};
constexpr Look kEntryDisplay = {0x000080FF, "ＭＳ ゴシック", 14.25, false, Qt::AlignRight | Qt::AlignTop};
constexpr Look kDigitKey     = {{}, "ＭＳ Ｐゴシック", 15.75, true};
constexpr Look kModeKey      = {{}, "ＭＳ Ｐゴシック", 8.25};
// Centred in height: at the top the digits would run into the sunken border and lose their feet.
constexpr Look kScrollValue  = {0x0080C0FF, nullptr, 0, false, Qt::AlignRight | Qt::AlignVCenter};
constexpr Look kBlack        = {0x00000000};
constexpr Look kRed          = {0x000000FF};
constexpr Look kBlue         = {0x00FF0000};
constexpr Look kYellow       = {0x0000FFFF};
// clang-format on

// name, kind, frame, caption, x, y, width, height, flags, colour, accessible name, look
// clang-format off
constexpr ControlDef kControls[] = {
    // Ten-key panel first, so that the list panel lies in front at the first start.
    {"Frame1[1]", Kind::Frame, nullptr, nullptr, 30, -60, 1995, 2625, st::Filled, 0x00000000, QT_TRANSLATE_NOOP("frmCtl", "テンキー")},
    {"Label9", Kind::Label, "Frame1[1]", "", 255, 165, 1545, 330, st::Bordered, 0, QT_TRANSLATE_NOOP("frmCtl", "系統・区間表示")},
    {"Label2[0]", Kind::Label, "Frame1[1]", "", 225, 180, 810, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "系統番号"), kEntryDisplay},
    {"Label2[1]", Kind::Label, "Frame1[1]", "-", 1125, 180, 150, 150, st::Filled, 0x00000000, nullptr, kEntryDisplay},
    {"Label2[2]", Kind::Label, "Frame1[1]", "", 1290, 180, 465, 270, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "区間番号"), kEntryDisplay},
    {"CommandButton1[7]", Kind::KeyButton, "Frame1[1]", "7", 330, 570, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[8]", Kind::KeyButton, "Frame1[1]", "8", 810, 570, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[9]", Kind::KeyButton, "Frame1[1]", "9", 1290, 570, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[4]", Kind::KeyButton, "Frame1[1]", "4", 330, 975, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[5]", Kind::KeyButton, "Frame1[1]", "5", 810, 975, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[6]", Kind::KeyButton, "Frame1[1]", "6", 1290, 975, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[1]", Kind::KeyButton, "Frame1[1]", "1", 330, 1395, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[2]", Kind::KeyButton, "Frame1[1]", "2", 810, 1395, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[3]", Kind::KeyButton, "Frame1[1]", "3", 1290, 1395, 450, 390, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[0]", Kind::KeyButton, "Frame1[1]", "0", 330, 1815, 450, 405, st::Filled, 0x00E0E0E0, nullptr, kDigitKey},
    {"CommandButton1[10]", Kind::KeyButton, "Frame1[1]", QT_TRANSLATE_NOOP("frmCtl", "系統"), 810, 1815, 450, 390, st::Filled, 0x0000FFFF, nullptr, kModeKey},
    {"CommandButton1[11]", Kind::KeyButton, "Frame1[1]", QT_TRANSLATE_NOOP("frmCtl", "区間"), 1290, 1815, 450, 390, st::Filled, 0x0000FFFF, nullptr, kModeKey},
    {"Command1[1]", Kind::Button, "Frame1[1]", QT_TRANSLATE_NOOP("frmCtl", "リセット"), 330, 2250, 1380, 315},

    {"Frame1[0]", Kind::Frame, nullptr, nullptr, 30, -60, 1995, 2625, st::Filled, 0x00000000, QT_TRANSLATE_NOOP("frmCtl", "系統・区間リスト")},
    {"Label5", Kind::Label, "Frame1[0]", QT_TRANSLATE_NOOP("frmCtl", "系統設定"), 225, 255, 1530, 375, st::Centered, 0, nullptr, kPanelTitle},
    {"Label6", Kind::Label, "Frame1[0]", QT_TRANSLATE_NOOP("frmCtl", "系　統"), 240, 705, 705, 240, st::Centered | st::Filled, 0x00000000, nullptr, kWhiteCentred},
    {"Label7", Kind::Label, "Frame1[0]", QT_TRANSLATE_NOOP("frmCtl", "区間"), 1425, 705, 360, 240, st::Filled, 0x00000000, nullptr, kWhiteTopLeft},
    {"List2[0]", Kind::ListBox, "Frame1[0]", nullptr, 90, 915, 465, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "系統 1桁目"), kDigitList},
    {"List2[1]", Kind::ListBox, "Frame1[0]", nullptr, 285, 915, 465, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "系統 2桁目"), kDigitList},
    {"List2[2]", Kind::ListBox, "Frame1[0]", nullptr, 480, 915, 465, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "系統 3桁目"), kDigitList},
    {"List2[3]", Kind::ListBox, "Frame1[0]", nullptr, 675, 915, 465, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "系統 4桁目"), kDigitList},
    {"List2[4]", Kind::ListBox, "Frame1[0]", nullptr, 870, 915, 465, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "系統 5桁目"), kDigitList},
    {"Picture1", Kind::Picture, "Frame1[0]", nullptr, 1065, 825, 165, 465, st::Filled, 0x00000000, QT_TRANSLATE_NOOP("frmCtl", "系統と区間の区切り")},
    {"List3[0]", Kind::ListBox, "Frame1[0]", nullptr, 1230, 915, 225, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "区間 1桁目"), kDigitList},
    {"List3[1]", Kind::ListBox, "Frame1[0]", nullptr, 1470, 915, 225, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "区間 2桁目"), kDigitList},
    {"List3[2]", Kind::ListBox, "Frame1[0]", nullptr, 1710, 915, 225, 315, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "区間 3桁目"), kDigitList},
    {"Command1[0]", Kind::Button, "Frame1[0]", QT_TRANSLATE_NOOP("frmCtl", "リセット"), 105, 1455, 1845, 315},

    // Stepping and display clear; disabled until the first successful Reset.
    {"Command2[0]", Kind::WrapButton, nullptr, QT_TRANSLATE_NOOP("frmCtl", "データ戻し"), 2070, 495, 645, 750, st::Disabled | st::Filled, 0x0000FFFF},
    {"Command2[1]", Kind::WrapButton, nullptr, QT_TRANSLATE_NOOP("frmCtl", "データ送り"), 2730, 495, 690, 750, st::Disabled | st::Filled, 0x0000FFFF},
    {"Check1", Kind::PushCheck, nullptr, QT_TRANSLATE_NOOP("frmCtl", "表示消去"), 2130, 75, 1275, 375, st::Disabled},

    // Announcement group: disabled until a speech component and an announcement file exist.
    // Its caption tells that state, its name what it is.
    {"grpK_Tape", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmCtl", "音合使用不可"), 2085, 1260, 1290, 1275, st::Disabled | st::Filled, 0x00969696, QT_TRANSLATE_NOOP("frmCtl", "音声合成放送"), kYellow},
    {"cmdTapeBack", Kind::Button, "grpK_Tape", QT_TRANSLATE_NOOP("frmCtl", "戻し"), 75, 225, 585, 690, st::Disabled | st::Filled, 0x0000C000, QT_TRANSLATE_NOOP("frmCtl", "放送戻し")},
    {"cmdTapeNext", Kind::Button, "grpK_Tape", QT_TRANSLATE_NOOP("frmCtl", "送り"), 660, 225, 570, 690, st::Disabled | st::Filled, 0x0000C000, QT_TRANSLATE_NOOP("frmCtl", "放送送り")},
    {"cmdTapeStop", Kind::Button, "grpK_Tape", "■", 75, 930, 585, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmCtl", "放送停止")},
    {"cmdTapeSet", Kind::Button, "grpK_Tape", QT_TRANSLATE_NOOP("frmCtl", "調整"), 660, 930, 570, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmCtl", "放送調整")},

    // Backlight.
    {"Frame2", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmCtl", "バックライト"), 3465, 60, 1695, 720, st::Filled, 0x00000000, nullptr, kWhite},
    {"Option4[0]", Kind::PushOption, "Frame2", "OFF", 75, 330, 510, 330, st::Checked, 0, nullptr, kBlack},
    {"Option4[1]", Kind::PushOption, "Frame2", "ON1", 615, 330, 510, 330, 0, 0, nullptr, kRed},
    {"Option4[2]", Kind::PushOption, "Frame2", "ON2", 1140, 330, 510, 330, 0, 0, nullptr, kBlue},

    // Scroll settings and the late-night fare.
    {"Frame6", Kind::Frame, nullptr, nullptr, 3450, 780, 1725, 1410, st::Filled, 0x00000000, QT_TRANSLATE_NOOP("frmCtl", "スクロールと深夜料金")},
    {"Label3[0]", Kind::Label, "Frame6", QT_TRANSLATE_NOOP("frmCtl", "ｽｸﾛｰﾙ速度"), 60, 150, 975, 210, 0, 0, nullptr, kWhite},
    {"HScroll1[0]", Kind::HScrollBar, "Frame6", nullptr, 120, 405, 1440, 180, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "ｽｸﾛｰﾙ速度")},
    {"Label1[0]", Kind::Label, "Frame6", "1", 1050, 135, 570, 240, st::Bordered | st::Filled, 0x00000000, QT_TRANSLATE_NOOP("frmCtl", "ｽｸﾛｰﾙ速度の値"), kScrollValue},
    {"Label3[1]", Kind::Label, "Frame6", QT_TRANSLATE_NOOP("frmCtl", "ｽｸﾛｰﾙ間隔"), 60, 645, 960, 210, 0, 0, nullptr, kWhite},
    {"HScroll1[1]", Kind::HScrollBar, "Frame6", nullptr, 135, 900, 1410, 180, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "ｽｸﾛｰﾙ間隔")},
    {"Label1[1]", Kind::Label, "Frame6", "0", 1050, 615, 570, 240, st::Bordered | st::Filled, 0x00000000, QT_TRANSLATE_NOOP("frmCtl", "ｽｸﾛｰﾙ間隔の値"), kScrollValue},
    {"Check2", Kind::CheckBox, "Frame6", QT_TRANSLATE_NOOP("frmCtl", "深夜料金"), 120, 1140, 1455, 210, 0, 0, nullptr, kWhite},

    {"Command4", Kind::Button, nullptr, QT_TRANSLATE_NOOP("frmCtl", "設定..."), 3450, 2250, 840, 300},
    {"Command8", Kind::Button, nullptr, QT_TRANSLATE_NOOP("frmCtl", "ﾊﾞｰｼﾞｮﾝ"), 4290, 2250, 870, 300},

    // Ticket preview; everything but its opener lies beyond the right edge until it opens.
    // The opener's caption is an arrow that turns with it, so it has a name of its own.
    {"Check4", Kind::PushCheck, nullptr, ">>", 4935, 45, 330, 300, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "整理券プレビューの開閉")},
    {"Label4", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmCtl", "整理券プレビュー"), 5370, 135, 1350, 225, 0, 0, nullptr, kWhite},
    {"picSeirikenPrev", Kind::Picture, nullptr, nullptr, 5415, 390, 3300, 1395, st::Filled, 0x00FFFFFF, QT_TRANSLATE_NOOP("frmCtl", "整理券プレビューの画像")},
    {"Combo1", Kind::ComboBox, nullptr, nullptr, 5430, 2160, 3000, 300, 0, 0, QT_TRANSLATE_NOOP("frmCtl", "プレビューする整理券")},
};
// clang-format on

} // namespace

std::span<const ControlDef> controls() {
    return kControls;
}

} // namespace consolelayout

void frmCtl::buildControls() {
    formlayout::Binder b("frmCtl", formlayout::buildForm(this, consolelayout::controls()));
    b.bind(Frame1, "Frame1");
    b.bind(Label5, "Label5");
    b.bind(Label6, "Label6");
    b.bind(Label7, "Label7");
    b.bind(List2, "List2");
    b.bind(Picture1, "Picture1");
    b.bind(List3, "List3");
    b.bind(Command1, "Command1");
    b.bind(Label9, "Label9");
    b.bind(Label2, "Label2");
    b.bind(CommandButton1, "CommandButton1");
    b.bind(Command2, "Command2");
    b.bind(Check1, "Check1");
    b.bind(Frame2, "Frame2");
    b.bind(Option4, "Option4");
    b.bind(Frame6, "Frame6");
    b.bind(Label3, "Label3");
    b.bind(HScroll1, "HScroll1");
    b.bind(Label1, "Label1");
    b.bind(Check2, "Check2");
    b.bind(grpK_Tape, "grpK_Tape");
    b.bind(cmdTapeBack, "cmdTapeBack");
    b.bind(cmdTapeNext, "cmdTapeNext");
    b.bind(cmdTapeStop, "cmdTapeStop");
    b.bind(cmdTapeSet, "cmdTapeSet");
    b.bind(Command4, "Command4");
    b.bind(Command8, "Command8");
    b.bind(Check4, "Check4");
    b.bind(Label4, "Label4");
    b.bind(picSeirikenPrev, "picSeirikenPrev");
    b.bind(Combo1, "Combo1");
    b.finish();

    // The copy menu of the preview: never in a menu bar, only popped up on the picture.
    MnuHide = new QMenu(this);
    MnuHide->setObjectName(QStringLiteral("MnuHide"));
    MnuHideCopy = MnuHide->addAction(tr("コピー(&C)"));
    MnuHideCopy->setObjectName(QStringLiteral("MnuHideCopy"));

    styleControls();
}

void frmCtl::styleControls() {
    // Digit lists: one entry high, "0".."9", nothing chosen until the operator picks.
    auto fillDigits = [](QListWidget* list) {
        for (int d = 0; d <= 9; ++d)
            list->addItem(QString::number(d));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
    };
    for (QListWidget* list : List2) {
        fillDigits(list);
        // The scroll bar lies under the right neighbour, as does the rest of the list but for
        // the strip with the digit.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    for (QListWidget* list : List3) {
        fillDigits(list);
        // Only 15 pixels wide: a scroll bar would leave no room for the digit.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    Check4->setToolTip(tr("整理券プレビューを開きます"));
}
