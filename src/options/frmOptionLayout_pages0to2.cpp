// Window rows and pages 0 to 2 of the options window: data folders; panel and ticket-number
// labels; cell colours and information numbers.

#include "options/frmOptionLayout.h"

namespace optionlayout {

using formlayout::ControlDef;
using formlayout::Kind;
namespace st = formlayout::style;

namespace {

// The page frames come first so that the page buttons and OK lie above them.
// clang-format off
constexpr ControlDef kWindow[] = {
    {"Frame1[0]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "運賃データと放送用データ"), 1455, 75, 8000, 5000},
    {"Frame1[1]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "パネルと整理券番号表示"), 1455, 75, 8000, 5000},
    {"Frame1[2]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "デジタル部品と情報用数字"), 1455, 75, 8000, 5000},
    {"Frame1[3]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "停名の設定"), 1455, 75, 8000, 5000},
    {"Frame1[4]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"), 1455, 75, 8000, 5000},
    {"Frame1[5]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "整理券プレビュー"), 1455, 75, 8000, 5000},
    {"Option1[0]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "運賃データと　放送用データ"), 90, 45, 1250, 833, st::Checked},
    {"Option1[1]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "パネルと整理券番号表示"), 90, 900, 1250, 833},
    {"Option1[2]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "デジタル部品と情報用数字"), 90, 1740, 1250, 833},
    {"Option1[3]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "停名の設定"), 90, 2580, 1250, 833},
    {"Option1[4]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "サウンド"), 90, 3420, 1250, 833},
    {"Option1[5]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "　　整理券　　　プレビュー"), 90, 4260, 1250, 833},
    {"Command4", Kind::Button, nullptr, "OK", 7995, 5145, 1380, 375},
};
// clang-format on

// clang-format off
constexpr ControlDef kPage0[] = {
    {"Label3[0]", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmOption", "運賃データ(*.hy3)のあるフォルダー："), 270, 495, 2850, 300},
    {"Text2[0]", Kind::TextBox, nullptr, nullptr, 465, 795, 6645, 315, 0, 0, QT_TRANSLATE_NOOP("frmOption", "運賃データのフォルダー")},
    {"Command3[0]", Kind::Button, nullptr, "...", 7140, 780, 735, 360, 0, 0, QT_TRANSLATE_NOOP("frmOption", "運賃データのフォルダーを選択")},
    {"Command10[0]", Kind::Button, nullptr, QT_TRANSLATE_NOOP("frmOption", "上記運賃データの場所をエクスプローラで開く"), 495, 1200, 4425, 390},
    {"Label3[1]", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmOption", "放送用データ(*****Tp.csv)のあるフォルダー："), 285, 1875, 3765, 300},
    {"Text2[1]", Kind::TextBox, nullptr, nullptr, 480, 2130, 6645, 315, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送用データのフォルダー")},
    {"Command3[1]", Kind::Button, nullptr, "...", 7155, 2115, 735, 360, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送用データのフォルダーを選択")},
    {"Command10[1]", Kind::Button, nullptr, QT_TRANSLATE_NOOP("frmOption", "上記放送用データの場所をエクスプローラで開く"), 525, 2535, 4425, 390},
};
// clang-format on

// Frame3 comes before Check1, which sits on its top edge like a caption.
// clang-format off
constexpr ControlDef kPage1[] = {
    {"Frame3", Kind::Frame, nullptr, nullptr, 135, 300, 3495, 3885, st::Bordered, 0, QT_TRANSLATE_NOOP("frmOption", "整理券番号自動表示")},
    {"Check1", Kind::CheckBox, nullptr, QT_TRANSLATE_NOOP("frmOption", "整理券番号自動表示機能を使用"), 285, 315, 2835, 210, st::Checked},
    {"Label15", Kind::Label, "Frame3", QT_TRANSLATE_NOOP("frmOption", "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"), 105, 300, 3255, 570},
    {"Label4[1]", Kind::Label, "Frame3", QT_TRANSLATE_NOOP("frmOption", "整理券番号のバックライトカラー(文字色)"), 150, 990, 3150, 255},
    {"Label4[2]", Kind::Label, "Frame3", QT_TRANSLATE_NOOP("frmOption", "OFF："), 255, 1260, 480, 255},
    {"Command5[0]", Kind::ColorButton, "Frame3", nullptr, 165, 1455, 960, 270, 0, 0x00008000, QT_TRANSLATE_NOOP("frmOption", "整理券番号の文字色 OFF")},
    {"Label4[3]", Kind::Label, "Frame3", QT_TRANSLATE_NOOP("frmOption", "ON1："), 1245, 1275, 480, 255},
    {"Command5[1]", Kind::ColorButton, "Frame3", nullptr, 1215, 1455, 960, 270, 0, 0x0000C000, QT_TRANSLATE_NOOP("frmOption", "整理券番号の文字色 ON1")},
    {"Label4[4]", Kind::Label, "Frame3", QT_TRANSLATE_NOOP("frmOption", "ON2："), 2310, 1275, 480, 255},
    {"Command5[2]", Kind::ColorButton, "Frame3", nullptr, 2250, 1455, 960, 270, 0, 0x00C0FFC0, QT_TRANSLATE_NOOP("frmOption", "整理券番号の文字色 ON2")},
    {"Label4[5]", Kind::Label, "Frame3", QT_TRANSLATE_NOOP("frmOption", "整理券番号表示設定"), 105, 1845, 1965, 225},
    {"Combo2", Kind::ComboBox, "Frame3", nullptr, 135, 2130, 3270, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "整理券番号表示設定")},
    {"Check2", Kind::CheckBox, "Frame3", QT_TRANSLATE_NOOP("frmOption", "数字が1桁の番号は頭に0を付け足す"), 165, 2670, 3210, 210},
    {"Frame4", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "本体パネル"), 3720, 285, 4185, 3900},
    {"Option3[0]", Kind::OptionButton, "Frame4", QT_TRANSLATE_NOOP("frmOption", "内蔵しているパネルを自動で割り当てる"), 210, 225, 3420, 195, st::Checked},
    {"Option3[1]", Kind::OptionButton, "Frame4", QT_TRANSLATE_NOOP("frmOption", "個別に設定する"), 210, 510, 1560, 195},
    {"Frame6[0]", Kind::Frame, "Frame4", QT_TRANSLATE_NOOP("frmOption", "バックライトOFF時の画像："), 150, 840, 3915, 885, st::Hidden | st::Disabled},
    {"Option3[7]", Kind::OptionButton, "Frame6[0]", QT_TRANSLATE_NOOP("frmOption", "内蔵"), 225, 225, 1020, 195, st::Checked},
    {"Option3[6]", Kind::OptionButton, "Frame6[0]", QT_TRANSLATE_NOOP("frmOption", "ユーザーパネル"), 1635, 225, 1560, 195},
    {"txtSelectPanel[0]", Kind::TextBox, "Frame6[0]", nullptr, 105, 480, 3225, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "バックライトOFF時の画像ファイル")},
    {"Command6[0]", Kind::Button, "Frame6[0]", "...", 3405, 465, 420, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "バックライトOFF時の画像を選択")},
    {"Frame6[1]", Kind::Frame, "Frame4", QT_TRANSLATE_NOOP("frmOption", "ON1の画像："), 150, 1815, 3915, 945, st::Hidden | st::Disabled},
    {"Option3[3]", Kind::OptionButton, "Frame6[1]", QT_TRANSLATE_NOOP("frmOption", "内蔵"), 240, 270, 780, 195, st::Checked},
    {"Option3[2]", Kind::OptionButton, "Frame6[1]", QT_TRANSLATE_NOOP("frmOption", "ユーザーパネル"), 1650, 270, 1560, 195},
    {"txtSelectPanel[1]", Kind::TextBox, "Frame6[1]", nullptr, 105, 510, 3255, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "ON1の画像ファイル")},
    {"Command6[1]", Kind::Button, "Frame6[1]", "...", 3420, 495, 420, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "ON1の画像を選択")},
    {"Frame6[2]", Kind::Frame, "Frame4", QT_TRANSLATE_NOOP("frmOption", "ON2の画像："), 150, 2880, 3930, 900, st::Hidden | st::Disabled},
    {"Option3[4]", Kind::OptionButton, "Frame6[2]", QT_TRANSLATE_NOOP("frmOption", "内蔵"), 255, 240, 780, 195, st::Checked},
    {"Option3[5]", Kind::OptionButton, "Frame6[2]", QT_TRANSLATE_NOOP("frmOption", "ユーザーパネル"), 1650, 225, 1875, 195},
    {"txtSelectPanel[2]", Kind::TextBox, "Frame6[2]", nullptr, 105, 480, 3240, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "ON2の画像ファイル")},
    {"Command6[2]", Kind::Button, "Frame6[2]", "...", 3405, 480, 420, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "ON2の画像を選択")},
    {"Label12", Kind::Label, nullptr, nullptr, 420, 4305, 5040, 195, st::Filled, 0x0000FFFF, QT_TRANSLATE_NOOP("frmOption", "注意書きの帯")},
    {"Label5[1]", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmOption", "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。"), 270, 4320, 7470, 525},
};
// clang-format on

// The lists of Check3[0..3] sit in the blanks of the check boxes' captions, above them.
// clang-format off
constexpr ControlDef kPage2[] = {
    {"Frame5[0]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"), 150, 285, 7710, 825},
    {"Label6[0]", Kind::Label, "Frame5[0]", QT_TRANSLATE_NOOP("frmOption", "背景色："), 75, 450, 675, 225},
    {"Command8[0]", Kind::ColorButton, "Frame5[0]", nullptr, 705, 390, 975, 285, 0, 0x00808080, QT_TRANSLATE_NOOP("frmOption", "デジタル部品の背景色")},
    {"Label6[1]", Kind::Label, "Frame5[0]", QT_TRANSLATE_NOOP("frmOption", "未発光時の文字色："), 1740, 465, 1575, 225},
    {"Command8[1]", Kind::ColorButton, "Frame5[0]", nullptr, 3270, 375, 975, 285, 0, 0x00969696, QT_TRANSLATE_NOOP("frmOption", "デジタル部品の未発光時の文字色")},
    {"Label6[2]", Kind::Label, "Frame5[0]", QT_TRANSLATE_NOOP("frmOption", "発光時の文字色："), 4335, 465, 1380, 225},
    {"Command8[2]", Kind::ColorButton, "Frame5[0]", nullptr, 5700, 405, 975, 285, 0, 0x0072D2F8, QT_TRANSLATE_NOOP("frmOption", "デジタル部品の発光時の文字色")},
    {"Label6[3]", Kind::Label, "Frame5[0]", QT_TRANSLATE_NOOP("frmOption", "プレビュー"), 6780, 165, 855, 225},
    {"Frame5[1]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "情報用数字の設定"), 150, 1245, 7755, 3060},
    {"Check3[0]", Kind::CheckBox, "Frame5[1]", QT_TRANSLATE_NOOP("frmOption", "停留所の順番（区間・個数）を、　　　　　　  コマ目に表示する。"), 285, 435, 5100, 285},
    {"Combo4[0]", Kind::ComboBox, "Frame5[1]", nullptr, 2865, 405, 825, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmOption", "停留所の順番を表示するコマ")},
    {"Check3[4]", Kind::CheckBox, "Frame5[1]", QT_TRANSLATE_NOOP("frmOption", "0から数える"), 5595, 450, 1245, 285, st::Disabled},
    {"Check3[1]", Kind::CheckBox, "Frame5[1]", QT_TRANSLATE_NOOP("frmOption", "整理券番号を、  　　　　　　コマ目に表示する。"), 285, 915, 4410, 285},
    {"Combo4[1]", Kind::ComboBox, "Frame5[1]", nullptr, 1695, 900, 825, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmOption", "整理券番号を表示するコマ")},
    {"Check3[2]", Kind::CheckBox, "Frame5[1]", QT_TRANSLATE_NOOP("frmOption", "系統番号を、  　　　　　　コマ目に表示する。"), 285, 1380, 4410, 285},
    {"Combo4[2]", Kind::ComboBox, "Frame5[1]", nullptr, 1530, 1380, 825, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmOption", "系統番号を表示するコマ")},
    {"Check3[3]", Kind::CheckBox, "Frame5[1]", QT_TRANSLATE_NOOP("frmOption", "データの　　　  　　　　　列目の値を、  　　　　　　コマ目に表示する。"), 285, 1890, 5415, 285},
    {"Combo4[4]", Kind::ComboBox, "Frame5[1]", nullptr, 1410, 1875, 825, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmOption", "値を表示するデータの列")},
    {"Combo4[3]", Kind::ComboBox, "Frame5[1]", nullptr, 3270, 1860, 825, 300, st::Disabled, 0, QT_TRANSLATE_NOOP("frmOption", "データの値を表示するコマ")},
    {"Label7", Kind::Label, "Frame5[1]", QT_TRANSLATE_NOOP("frmOption", "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃の表示よりも優先されます。"), 270, 2505, 6825, 390},
};
// clang-format on

} // namespace

// clang-format off
const ControlDef kDegitPreview = {"K_Degit1", Kind::Frame, "Frame5[0]", nullptr, 6795, 390, 780, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "デジタル部品のプレビュー")};
// clang-format on

std::span<const ControlDef> windowTable() {
    // The span takes its length from the array, so a row added to kWindow needs no count updated,
    // and the array has static storage, so the view stays valid for the whole run. These rows name
    // no parent and lie on the window itself. The page frames share one rectangle, x 1455 to 9455,
    // and cover one another: by row order alone Frame1[5] would be in front, while the page button
    // marked Checked is Option1[0]. Bringing the matching frame forward is therefore up to the
    // window.
    return kWindow;
}

// The tables have internal linkage, so pageTable, which is defined in another source file, can
// reach them only through this function. The qualified name ties the definition to its declaration
// in the nested namespace, and the compiler rejects it if the signatures differ. The texts in the
// rows are still the source strings: QT_TRANSLATE_NOOP just marks them for the translation tools,
// so whoever shows them has to look them up in the context frmOption.
std::span<const ControlDef> detail::pages0to2(int page) {
    // There is no default branch: a number without a case leaves the switch and reaches the empty
    // result below. pageTable sends every number under 3 here, so a negative page such as -1 ends
    // there too.
    switch (page) {
    case 0:
        // No row of page 0 names a parent, so positions count from the corner of Frame1[0]:
        // Text2[0] at 465, 795 comes to 1920, 870 in the window, because the frame is at 1455, 75.
        // Index 0 stands for the fare data and index 1 for the broadcast data in Label3, Text2,
        // Command3 and Command10 alike, so the indices of these arrays must stay in step.
        return kPage0;
    // On page 1 the parents also form the radio groups, since Qt makes radio buttons with the same
    // parent exclude one another. Option3 splits into 0 and 1 in Frame4, 7 and 6 in Frame6[0], 3
    // and 2 in Frame6[1], 4 and 5 in Frame6[2], each group with one button marked Checked. The
    // numbering follows no pattern, hence the lookup kUserPanelOption: backlight state 1 gives
    // Option3[2]. Moving a button to another parent changes which buttons it switches off.
    case 1:
        // Check1 is drawn on Frame3 but is not its child. Qt disables children together with their
        // parent, so as a child it could not be ticked again once the frame was disabled. Label12
        // must stay before Label5[1]: the filled band (y 4305 to 4500) crosses the text (from y
        // 4320) and would cover it if it came later.
        return kPage1;
    // On page 2 Check3[i] goes with Combo4[i] for i from 0 to 3, but not for 4: Check3[4] is the
    // count-from-0 box beside Check3[0], and Combo4[4] chooses the data column for Check3[3],
    // whose display cell is Combo4[3]. A loop must not treat index 4 as one more pair.
    case 2:
        // The gaps in the captions are part of the layout: Combo4[0] covers x 2865 to 3690 within
        // Check3[0], which runs from 285 to 5385, so a reworded or translated caption needs its
        // gap at the same place or the list hides text. The preview cell is not among these rows;
        // kDegitPreview describes it separately, at y 390 in Frame5[0], just where its label
        // Label6[3] ends (165 + 225).
        return kPage2;
    }
    // A loop over the empty span does nothing, so a wrong page number shows up as a page without
    // controls and not as an error. Pages 3 to 5 give the same result when asked for here
    // directly.
    return {};
}

} // namespace optionlayout
