// Pages 3 to 5 of the options window: stop-name strip; sounds; ticket preview.

#include "options/frmOptionLayout.h"
#include "settings/OptionsModel.h"

namespace optionlayout {

using formlayout::ControlDef;
using formlayout::Kind;
namespace st = formlayout::style;

namespace {

// clang-format off
constexpr ControlDef kPage3[] = {
    {"Frame11", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "停名部分の設定"), 330, 360, 7470, 1800},
    {"Label8[0]", Kind::Label, "Frame11", QT_TRANSLATE_NOOP("frmOption", "背景色："), 495, 330, 720, 240},
    {"Command9[0]", Kind::ColorButton, "Frame11", nullptr, 1155, 270, 1275, 300, 0, 0x00808080, QT_TRANSLATE_NOOP("frmOption", "停名部分の背景色")},
    {"Label8[1]", Kind::Label, "Frame11", QT_TRANSLATE_NOOP("frmOption", "文字色："), 2610, 315, 720, 240},
    {"Command9[1]", Kind::ColorButton, "Frame11", nullptr, 3285, 255, 1275, 300, 0, 0x0000FFFF, QT_TRANSLATE_NOOP("frmOption", "停名部分の文字色")},
    {"Label9", Kind::Label, "Frame11", QT_TRANSLATE_NOOP("frmOption", "フォントオプション："), 525, 930, 1425, 255},
    {"Combo3", Kind::ComboBox, "Frame11", nullptr, 2055, 885, 3765, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "停名部分のフォントオプション")},
    {"Check4", Kind::CheckBox, "Frame11", QT_TRANSLATE_NOOP("frmOption", "太字（表示の不具合はサポート対象外）"), 2175, 1320, 3600, 210},
    {"Frame12", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "「次は」の表示設定(データの最初は「次は」は表示されません)"), 330, 2370, 7485, 2040},
    {"Label17", Kind::Label, "Frame12", QT_TRANSLATE_NOOP("frmOption", "「次は」表示オプション："), 330, 330, 1800, 255},
    {"Combo6", Kind::ComboBox, "Frame12", nullptr, 2160, 300, 4095, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "「次は」表示オプション")},
    {"Label8[2]", Kind::Label, "Frame12", QT_TRANSLATE_NOOP("frmOption", "「次は」の文字色："), 2160, 810, 1380, 240},
    {"Command9[2]", Kind::ColorButton, "Frame12", nullptr, 3570, 750, 1275, 300, 0, 0x0000FFFF, QT_TRANSLATE_NOOP("frmOption", "「次は」の文字色")},
    {"Label16", Kind::Label, "Frame12", QT_TRANSLATE_NOOP("frmOption", "フォントオプション："), 615, 1215, 1425, 255},
    {"Combo5", Kind::ComboBox, "Frame12", nullptr, 2145, 1170, 3765, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "「次は」のフォントオプション")},
    {"Check5", Kind::CheckBox, "Frame12", QT_TRANSLATE_NOOP("frmOption", "太字（表示の不具合はサポート対象外）"), 2175, 1605, 3600, 210},
};
// clang-format on

// Frame2[1] (step sounds) and Frame2[0] (sounds before an announcement) lie on top of each
// other; the window brings the one of the selected Option5 to the front.
// clang-format off
constexpr ControlDef kPage4[] = {
    {"Label1[0]", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmOption", "系統設定時のサウンド："), 225, 315, 1815, 270},
    {"txtSelectSound[0]", Kind::TextBox, nullptr, nullptr, 2070, 285, 5385, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "系統設定時のサウンド")},
    {"cmdSelectSound[0]", Kind::Button, nullptr, "...", 7500, 270, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "系統設定時のサウンドを選択")},
    {"Label1[1]", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmOption", "リセット時のサウンド："), 255, 720, 1815, 270},
    {"txtSelectSound[1]", Kind::TextBox, nullptr, nullptr, 2070, 675, 5385, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "リセット時のサウンド")},
    {"cmdSelectSound[1]", Kind::Button, nullptr, "...", 7500, 660, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "リセット時のサウンドを選択")},
    {"Option5[1]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時のサウンド..."), 210, 1080, 2655, 375, st::Checked},
    {"Option5[0]", Kind::PushOption, nullptr, QT_TRANSLATE_NOOP("frmOption", "放送前のサウンド..."), 2865, 1080, 2655, 375},
    {"Frame2[1]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時のサウンド"), 180, 1530, 7725, 2925},
    {"Frame8", Kind::Frame, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "再生方法"), 165, 225, 7380, 660},
    {"Option6[0]", Kind::OptionButton, "Frame8", QT_TRANSLATE_NOOP("frmOption", "同期再生(サウンドが完全に再生された後で運賃切り替え)"), 180, 210, 3690, 405},
    {"Option6[1]", Kind::OptionButton, "Frame8", QT_TRANSLATE_NOOP("frmOption", "非同期再生(サウンドを再生しながら運賃切り替え)"), 4065, 210, 3120, 390, st::Checked},
    {"Option2[0]", Kind::OptionButton, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "常に右記のサウンドを鳴らす"), 165, 1020, 2520, 210, st::Checked},
    {"txtSelectSound[7]", Kind::TextBox, "Frame2[1]", nullptr, 2625, 945, 4575, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時に常に鳴らすサウンド")},
    {"cmdSelectSound[7]", Kind::Button, "Frame2[1]", "...", 7230, 930, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時に常に鳴らすサウンドを選択")},
    {"Option2[1]", Kind::OptionButton, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"), 165, 1275, 7335, 450},
    {"Label1[2]", Kind::Label, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "運賃データの                        　　　　　　　　　列目                     のデータが、"), 165, 1800, 1320, 975},
    {"Combo1", Kind::ComboBox, "Frame2[1]", nullptr, 240, 2115, 840, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "サウンドを判断するデータの列")},
    {"Label1[3]", Kind::Label, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "「1」の場合"), 1605, 1815, 870, 270},
    {"txtSelectSound[8]", Kind::TextBox, "Frame2[1]", nullptr, 2505, 1770, 4635, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時「1」の場合のサウンド")},
    {"cmdSelectSound[8]", Kind::Button, "Frame2[1]", "...", 7185, 1755, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時「1」の場合のサウンドを選択")},
    {"Label1[4]", Kind::Label, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "「2」の場合"), 1605, 2190, 855, 270},
    {"txtSelectSound[9]", Kind::TextBox, "Frame2[1]", nullptr, 2505, 2145, 4635, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時「2」の場合のサウンド")},
    {"cmdSelectSound[9]", Kind::Button, "Frame2[1]", "...", 7185, 2145, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時「2」の場合のサウンドを選択")},
    {"Label1[5]", Kind::Label, "Frame2[1]", QT_TRANSLATE_NOOP("frmOption", "「3」の場合"), 1605, 2550, 885, 270},
    {"txtSelectSound[10]", Kind::TextBox, "Frame2[1]", nullptr, 2520, 2520, 4620, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時「3」の場合のサウンド")},
    {"cmdSelectSound[10]", Kind::Button, "Frame2[1]", "...", 7185, 2520, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "送り・戻し時「3」の場合のサウンドを選択")},
    {"Frame2[0]", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"), 180, 1530, 7725, 2925},
    {"Frame9", Kind::Frame, "Frame2[0]", QT_TRANSLATE_NOOP("frmOption", "再生方法"), 255, 240, 7290, 720},
    {"Option7[0]", Kind::OptionButton, "Frame9", QT_TRANSLATE_NOOP("frmOption", "同期再生(サウンドが完全に再生された後で放送開始)"), 195, 225, 3600, 405, st::Checked},
    {"Option7[1]", Kind::OptionButton, "Frame9", QT_TRANSLATE_NOOP("frmOption", "非同期再生(サウンドを再生しながら放送開始)"), 4005, 225, 3135, 420},
    {"Option2[2]", Kind::OptionButton, "Frame2[0]", QT_TRANSLATE_NOOP("frmOption", "常に右記のサウンドを鳴らす"), 120, 1095, 2520, 210, st::Checked},
    {"txtSelectSound[3]", Kind::TextBox, "Frame2[0]", nullptr, 2580, 1020, 4575, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前に常に鳴らすサウンド")},
    {"cmdSelectSound[3]", Kind::Button, "Frame2[0]", "...", 7185, 1005, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前に常に鳴らすサウンドを選択")},
    {"Option2[3]", Kind::OptionButton, "Frame2[0]", QT_TRANSLATE_NOOP("frmOption", "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）"), 120, 1395, 7410, 375},
    {"Label1[9]", Kind::Label, "Frame2[0]", QT_TRANSLATE_NOOP("frmOption", "「1」の場合"), 105, 1905, 915, 270},
    {"txtSelectSound[4]", Kind::TextBox, "Frame2[0]", nullptr, 1005, 1845, 6135, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前「1」の場合のサウンド")},
    {"cmdSelectSound[4]", Kind::Button, "Frame2[0]", "...", 7185, 1800, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前「1」の場合のサウンドを選択")},
    {"Label1[10]", Kind::Label, "Frame2[0]", QT_TRANSLATE_NOOP("frmOption", "「2」の場合"), 105, 2235, 855, 270},
    {"txtSelectSound[5]", Kind::TextBox, "Frame2[0]", nullptr, 1005, 2175, 6135, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前「2」の場合のサウンド")},
    {"cmdSelectSound[5]", Kind::Button, "Frame2[0]", "...", 7185, 2145, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前「2」の場合のサウンドを選択")},
    {"Label1[11]", Kind::Label, "Frame2[0]", QT_TRANSLATE_NOOP("frmOption", "「3」の場合"), 105, 2565, 885, 270},
    {"txtSelectSound[6]", Kind::TextBox, "Frame2[0]", nullptr, 1005, 2520, 6135, 285, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前「3」の場合のサウンド")},
    {"cmdSelectSound[6]", Kind::Button, "Frame2[0]", "...", 7185, 2490, 435, 330, 0, 0, QT_TRANSLATE_NOOP("frmOption", "放送前「3」の場合のサウンドを選択")},
    {"Label1[7]", Kind::Label, nullptr, QT_TRANSLATE_NOOP("frmOption", "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。"), 255, 4500, 6240, 450},
};
// clang-format on

// Command11 shows a drawn cross (the window gives it its face).
// clang-format off
constexpr ControlDef kPage5[] = {
    {"chkUseSeiriPrev", Kind::CheckBox, nullptr, QT_TRANSLATE_NOOP("frmOption", "整理券プレビュー機能を使用する"), 330, 225, 3210, 285},
    {"Frame10", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "整理券プラグイン設定"), 150, 540, 7740, 2640, st::Hidden | st::Disabled},
    {"Label2", Kind::Label, "Frame10", QT_TRANSLATE_NOOP("frmOption", "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："), 210, 270, 6345, 210},
    {"txtSeiriPlgDir", Kind::TextBox, "Frame10", nullptr, 225, 465, 6225, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "整理券プラグイン")},
    {"Command1", Kind::Button, "Frame10", "...", 6465, 465, 525, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "整理券プラグインを選択")},
    {"Command11", Kind::Button, "Frame10", nullptr, 7035, 465, 525, 300, 0, 0, QT_TRANSLATE_NOOP("frmOption", "プラグインの指定を解除")},
    {"Label11", Kind::Label, "Frame10", QT_TRANSLATE_NOOP("frmOption", "上記プラグインのプロパティ："), 195, 810, 2730, 210},
    {"List1", Kind::ListBox, "Frame10", nullptr, 90, 1020, 4515, 1500, 0, 0, QT_TRANSLATE_NOOP("frmOption", "プラグインのプロパティ")},
    {"Label13", Kind::Label, "Frame10", QT_TRANSLATE_NOOP("frmOption", "上記プラグインの特記事項："), 4665, 810, 2820, 210},
    {"txtPlginComment", Kind::TextArea, "Frame10", nullptr, 4665, 1005, 2955, 1515, 0, 0, QT_TRANSLATE_NOOP("frmOption", "プラグインの特記事項")},
    {"Frame7", Kind::Frame, nullptr, QT_TRANSLATE_NOOP("frmOption", "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), 150, 3285, 7740, 1635, st::Hidden | st::Disabled},
    {"Option4[0]", Kind::OptionButton, "Frame7", QT_TRANSLATE_NOOP("frmOption", "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), 240, 240, 5850, 240, st::Checked},
    {"Option4[1]", Kind::OptionButton, "Frame7", QT_TRANSLATE_NOOP("frmOption", "システムの日付を使用（系統設定した時点の日付を保持）"), 240, 555, 5655, 240},
    {"Label14", Kind::Label, "Frame7", QT_TRANSLATE_NOOP("frmOption", "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。"), 540, 810, 6945, 375},
    {"Option4[2]", Kind::OptionButton, "Frame7", QT_TRANSLATE_NOOP("frmOption", "右記の日付に固定"), 240, 1275, 1995, 240},
    {"Label10", Kind::Label, "Frame7", nullptr, 2235, 1260, 1335, 285, st::Bordered | st::Centered, 0, QT_TRANSLATE_NOOP("frmOption", "固定する日付")},
    {"Command7", Kind::Button, "Frame7", QT_TRANSLATE_NOOP("frmOption", "日付選択..."), 3630, 1245, 1170, 315},
};
// clang-format on

} // namespace

// Works as pages0to2 does, for the tables of this file. Within each table a row that names a
// parent comes after that parent's own row, for example Frame2[1], then Frame8, then Option6[0].
// Keep this when inserting rows, so that a pass from top to bottom has met each parent before its
// children.
std::span<const ControlDef> detail::pages3to5(int page) {
    // The cases use the window's page numbers and not offsets into this file, so pageTable can
    // pass its argument on unchanged.
    switch (page) {
    case 3:
        // Positions add up through the parents: Command9[2] at 3570, 750 in Frame12 (330, 2370) on
        // Frame1[3] (1455, 75) comes to 5355, 3195 in the window. Command9 and Label8 run across
        // both frames, with 0 and 1 in Frame11 and 2 in Frame12, so the index does not tell the
        // frame. The rows of Combo3, Combo5 and Combo6 give place and size only; their entries
        // come from the functions at the end of this file.
        return kPage3;
    // The sound fields are numbered by use: 0 and 1 lie on the page itself, 3 to 6 in Frame2[0]
    // and 7 to 10 in Frame2[1]. In each frame the first number is the sound that is always played,
    // and the next three belong to the values 1 to 3. Value 2 therefore means txtSelectSound[5]
    // before an announcement (3 + 2) and txtSelectSound[9] for a step (7 + 2). Index 2 has no row,
    // so code that walks the array meets a null pointer there.
    case 4:
        // Frame2[0] comes later than Frame2[1] in the same rectangle, so row order alone would put
        // it in front although Option5[1] is the button marked Checked; the window has to raise
        // the right frame at the start too. Option6 and Option7 have frames of their own, Frame8
        // and Frame9, which keeps them apart from the Option2 buttons: with a shared parent,
        // choosing a playback mode would clear the choice of sound.
        return kPage4;
    case 5:
        // Frame10 and Frame7 start hidden and disabled, which agrees with chkUseSeiriPrev starting
        // unticked. The check box has no parent in the table and so stays usable while both frames
        // are off. Label14 explains Option4[1] and sits between it and Option4[2], so the three
        // date choices are not evenly spaced. Label10 starts without text, as the fixed date is
        // not part of the layout.
        return kPage5;
    }
    // Reached for numbers outside 3 to 5; through pageTable that means 6 and above, since smaller
    // ones go to the other function.
    return {};
}

// The one entry point for page rows: callers need not know which file holds a table. The result is
// a view of constant data, so it can be asked for repeatedly and kept without copying the rows.
std::span<const ControlDef> pageTable(int page) {
    // The 3 must agree with the cases of the two functions: page 2 goes to the first and page 3 to
    // the second. If a table moves to the other file without a change here, its page comes back
    // empty with no error. The range is not checked against kPageCount; -1 and 6 both end in an
    // empty span.
    return page < 3 ? detail::pages0to2(page) : detail::pages3to5(page);
}

// Font choices for the stop name. The entries are kept with the options model, so the window and
// other users of optionlists work from one list and a position means the same entry to both.
std::span<const char* const> combo3Entries() {
    // The optionlists qualifier is essential: inside this namespace a plain combo3Entries() would
    // find this very function and call itself without end. The same holds for the two functions
    // below.
    return optionlists::combo3Entries();
}
// Font choices for the 「次は」 text, kept apart from those of Combo3 although both rows carry the
// same kind of label.
std::span<const char* const> combo5Entries() {
    // Only the view is handed on, a pointer and a length, so the texts stay where optionlists
    // keeps them.
    return optionlists::combo5Entries();
}
// Display choices for 「次は」, not fonts, despite the number following on from Combo5; Combo6 stands
// above Combo5 in Frame12.
std::span<const char* const> combo6Entries() {
    // The order and number of entries matter beyond the screen, because SetOptionInfo stops at a
    // list position the control does not have: with three entries 0 to 2 are accepted, and 3 ends
    // the writes with a failure.
    return optionlists::combo6Entries();
}

} // namespace optionlayout
