/*
 * Holds one options record and answers questions about it by meaning. Values loaded from a file
 * pass through a small taker that applies the rules of the window's controls and remembers its
 * first refusal, after which it changes nothing more. Other writers, such as setRecord(), bypass
 * those checks, so the readers guard their own indexes and positions and fall back to empty, 0 or
 * nullopt. List positions are stored from 0 while cells and data columns count from 1, and two
 * helpers convert between them.
 */
#include "settings/OptionsModel.h"

#include "reslib/Clock.h"

#include <initializer_list>

using mdlIniIoEx::FileFailure;
using mdlIniIoEx::OptionInfo;

namespace optionlists {

namespace {

// clang-format off
constexpr const char* kCombo3[] = {
    "ゴシック体",
    "明朝体",
    "漢字はゴシック、それ以外は明朝",
    "漢字は明朝、それ以外はゴシック",
    "英数字はゴシック、それ以外は明朝",
    // LED dot fonts, after the outline entries so that their stored positions keep meaning.
    "ドット書体 18 ドット（ゴシック）",
    "ドット書体 18 ドット（明朝）",
    "ドット書体 16 ドット（ゴシック）",
    "ドット書体 16 ドット（明朝）",
};
// The settings file stores a position in this list, so a new entry belongs at the end. With 8
// entries, takeFromFile() accepts positions -1 to 7.
constexpr const char* kCombo5[] = {
    "すべてゴシック体",
    "「は」だけ明朝体",
    "すべて明朝体",
    "「は」だけゴシック体",
    "ドット書体 18 ドット（ゴシック）",
    "ドット書体 18 ドット（明朝）",
    "ドット書体 16 ドット（ゴシック）",
    "ドット書体 16 ドット（明朝）",
};
constexpr const char* kCombo6[] = {
    "「次は」表示なし",
    "「次は」を表示（「は」が小さい）",
    "「次は」を表示（同じ大きさ）",
};
// clang-format on

} // namespace

// The span views a static array and stays valid for the whole run. Its size is also the limit
// takeFromFile() applies, so a longer array widens the accepted range by itself.
std::span<const char* const> combo3Entries() {
    return kCombo3;
}
std::span<const char* const> combo5Entries() {
    return kCombo5;
}
std::span<const char* const> combo6Entries() {
    return kCombo6;
}

} // namespace optionlists

namespace {

// Takes the file's values one at a time, as the window's controls would, and stops at the
// first one a control would refuse.
class Take {
public:
    // A refused value leaves the field as it was. Once a failure is set, later calls do nothing,
    // so a caller can make a whole run of calls and test failure() once at the end.
    void check(qint16& field, qint16 v) {
        if (!m_failure.ok())
            return;
        if (v < 0 || v > 2) {
            m_failure = mdlIniIoEx::invalidProperty();
            return;
        }
        field = v;
    }
    // Any value but 0 selects the button and clears the others of its group; 0 clears it.
    template <size_t N>
    void option(std::array<qint16, N>& buttons, size_t i, std::initializer_list<size_t> group,
                qint16 v) {
        if (!m_failure.ok())
            return;
        // Clearing one button selects no other, so a group can end with none selected;
        // ticketDateMode() answers Unset in that case.
        if (v == 0) {
            buttons[i] = 0;
            return;
        }
        // The group contains the button itself, so the clearing has to come before the selecting.
        // If the file has -1 for both buttons of {0, 1}, the second call clears the first button
        // and the later one wins.
        for (size_t other : group)
            buttons[other] = 0;
        buttons[i] = -1;
    }
    // Position -1 means no entry chosen and is accepted. With 50 entries the range is -1 to 49; 50
    // is refused.
    void list(qint16& field, qint16 v, int entries) {
        if (!m_failure.ok())
            return;
        if (v < -1 || v >= entries) {
            m_failure = mdlIniIoEx::invalidProperty();
            return;
        }
        field = v;
    }
    // Colours and texts have no refused values; they are skipped only after an earlier failure.
    void colour(qint32& field, qint32 v) {
        if (m_failure.ok())
            field = v;
    }
    void text(QString& field, const QString& v) {
        if (m_failure.ok())
            field = v;
    }
    const FileFailure& failure() const { return m_failure; }

private:
    FileFailure m_failure;
};

// Four pairs that together cover buttons 0 to 7 once each. Selecting button 6, for example, clears
// 7 and touches no other pair.
constexpr std::initializer_list<size_t> kPictureGroups[] = {{0, 1}, {7, 6}, {3, 2}, {4, 5}};

// Returns a view of the static table, not a copy of the numbers. An index outside 0 to 7 gets an
// empty group, so selecting it would clear nothing else.
std::initializer_list<size_t> pictureGroupOf(size_t i) {
    for (const auto& g : kPictureGroups) {
        for (size_t k : g) {
            if (k == i)
                return g;
        }
    }
    return {};
}

// Serves the backlight states and the colour indexes alike, since both pick one of three array
// elements.
bool validState(int state) {
    return state >= 0 && state <= 2;
}

// The cell (0..50) that list position `p` of an information-number cell list names: p + 1.
// No entry chosen (-1) names the hidden spare cell 0; nullopt for a cell not used.
std::optional<int> cellIfUsed(qint16 used, qint16 listPosition) {
    // The sum is made in int, so the largest qint16 does not wrap. Position 4 gives cell 5; a
    // position below -1, possible through setRecord(), gives a negative cell and nullopt.
    const int cell = listPosition + 1;
    if (used == 0 || cell < 0 || cell > optionlists::kCells)
        return std::nullopt;
    return cell;
}

// The data column (1..150) that list position `p` names, or 0 (a column no stop holds) when
// none is chosen.
int dataColumn(qint16 listPosition) {
    // Position 0 gives column 1 and 149 gives 150; -1 and anything from 150 up give 0.
    const int column = listPosition + 1;
    return (column >= 1 && column <= optionlists::kDataColumns) ? column : 0;
}

} // namespace

OptionsModel::OptionsModel()
    : OptionsModel(appClock().now().date().toString(QStringLiteral("yyyy/MM/dd"))) {}

// Only the Option part of the first-start records is kept; the console and board places are
// dropped.
OptionsModel::OptionsModel(const QString& today)
    : m_info(mdlIniIoEx::firstStartRecords(today).Option) {
    // As the window is laid out: the board model's defaults (SetModelDefault) come later.
    m_info.Command5 = {0x00008000, 0x0000C000, 0x00C0FFC0};
}

// Values go straight into the live record with no rollback, so after a failure the fields not yet
// reached keep what the model held before. The order of the calls therefore decides which options
// survive a bad file.
OptionsModel::FileTake OptionsModel::takeFromFile(const OptionInfo& o) {
    namespace lists = optionlists;
    OptionInfo& m = m_info;
    Take t;
    FileTake result;
    // 1. Folders, the ticket-number labels and their colours and style.
    t.text(m.Text2[0], o.Text2[0]);
    t.text(m.Text2[1], o.Text2[1]);
    t.check(m.Check1, o.Check1);
    for (size_t i = 0; i < 3; ++i)
        t.colour(m.Command5[i], o.Command5[i]);
    t.list(m.Combo2, o.Combo2, lists::kLabelStyles);
    t.check(m.Check2, o.Check2);
    // 2. The panel pictures.
    for (size_t i : {0, 1, 7, 6, 3, 2, 4, 5})
        t.option(m.Option3, i, pictureGroupOf(i), o.Option3[i]);
    for (size_t i = 0; i < 3; ++i)
        t.text(m.txtSelectPanel[i], o.txtSelectPanel[i]);
    // Pictures and texts cannot be refused, so a failure seen here comes from Check1, Combo2 or
    // Check2. Returning now leaves picturesTaken false.
    if (!t.failure().ok()) {
        result.failure = t.failure();
        return result;
    }
    result.picturesTaken = true;
    // 3. Cell colours and information numbers.
    for (size_t i = 0; i < 3; ++i)
        t.colour(m.Command8[i], o.Command8[i]);
    t.check(m.Check3[0], o.Check3[0]);
    t.list(m.Combo4[0], o.Combo4[0], lists::kCells);
    t.check(m.Check3[4], o.Check3[4]);
    t.check(m.Check3[1], o.Check3[1]);
    t.list(m.Combo4[1], o.Combo4[1], lists::kCells);
    t.check(m.Check3[2], o.Check3[2]);
    t.list(m.Combo4[2], o.Combo4[2], lists::kCells);
    t.check(m.Check3[3], o.Check3[3]);
    // This list holds data columns, so its limit is 150, while the other Combo4 lists name cells
    // and stop at 50.
    t.list(m.Combo4[4], o.Combo4[4], lists::kDataColumns);
    t.list(m.Combo4[3], o.Combo4[3], lists::kCells);
    // A refusal in this step still returns picturesTaken as true, because the pictures are already
    // in the record.
    if (!t.failure().ok()) {
        result.failure = t.failure();
        return result;
    }
    // 4. The stop-name strip.
    t.colour(m.Command9[0], o.Command9[0]);
    t.colour(m.Command9[1], o.Command9[1]);
    t.list(m.Combo3, o.Combo3, int(lists::combo3Entries().size()));
    t.check(m.Check4, o.Check4);
    t.list(m.Combo6, o.Combo6, int(lists::combo6Entries().size()));
    t.colour(m.Command9[2], o.Command9[2]);
    t.list(m.Combo5, o.Combo5, int(lists::combo5Entries().size()));
    t.check(m.Check5, o.Check5);
    // 5. Sounds.
    t.text(m.txtSelectSound[0], o.txtSelectSound[0]);
    t.text(m.txtSelectSound[1], o.txtSelectSound[1]);
    // Option6 is taken before Option2 although the file stores them the other way round. The
    // groups are independent and no button value is refused, so the result is the same.
    t.option(m.Option6, 0, {0, 1}, o.Option6[0]);
    t.option(m.Option6, 1, {0, 1}, o.Option6[1]);
    t.option(m.Option2, 0, {0, 1}, o.Option2[0]);
    t.option(m.Option2, 1, {0, 1}, o.Option2[1]);
    t.text(m.txtSelectSound[7], o.txtSelectSound[7]);
    t.list(m.Combo1, o.Combo1, lists::kDataColumns);
    for (size_t i : {8, 9, 10})
        t.text(m.txtSelectSound[i], o.txtSelectSound[i]);
    t.option(m.Option7, 0, {0, 1}, o.Option7[0]);
    t.option(m.Option7, 1, {0, 1}, o.Option7[1]);
    // Option2 holds two separate groups: buttons 2 and 3 clear each other and leave 0 and 1 alone.
    t.option(m.Option2, 2, {2, 3}, o.Option2[2]);
    t.option(m.Option2, 3, {2, 3}, o.Option2[3]);
    for (size_t i : {3, 4, 5, 6})
        t.text(m.txtSelectSound[i], o.txtSelectSound[i]);
    // 6. The ticket preview.
    t.check(m.chkUseSeiriPrev, o.chkUseSeiriPrev);
    t.text(m.txtSeiriPlgDir, o.txtSeiriPlgDir);
    for (size_t i = 0; i < 3; ++i)
        t.option(m.Option4, i, {0, 1, 2}, o.Option4[i]);
    t.text(m.Label10, o.Label10);
    // A failure in steps 4 to 6 is reported here; the calls after it have already been ignored by
    // the taker.
    result.failure = t.failure();
    return result;
}

void OptionsModel::setLabelsShown(bool shown) {
    m_info.Check1 = shown ? 1 : 0;
}

// A state outside 0 to 2 is ignored.
void OptionsModel::setBacklightLabelColor(int state, OleColor c) {
    if (validState(state))
        m_info.Command5[size_t(state)] = qint32(c);
}

QString OptionsModel::fareFolder() const {
    return m_info.Text2[0];
}

QString OptionsModel::tapeFolder() const {
    return m_info.Text2[1];
}

QString OptionsModel::soundFile(int box) const {
    // Box 2 has no control on the window.
    if (box < 0 || box >= int(m_info.txtSelectSound.size()) || box == 2)
        return QString();
    return m_info.txtSelectSound[size_t(box)];
}

// The third check box value, 2, counts as on here and in the other check box readers.
bool OptionsModel::labelsShown() const {
    return m_info.Check1 != 0;
}

qint16 OptionsModel::labelStyle() const {
    return m_info.Combo2;
}

bool OptionsModel::labelsZeroPadded() const {
    return m_info.Check2 != 0;
}

std::optional<int> OptionsModel::stopPositionCell() const {
    return cellIfUsed(m_info.Check3[0], m_info.Combo4[0]);
}

bool OptionsModel::stopPositionFromZero() const {
    return m_info.Check3[4] != 0;
}

std::optional<int> OptionsModel::ticketNumberCell() const {
    return cellIfUsed(m_info.Check3[1], m_info.Combo4[1]);
}

std::optional<int> OptionsModel::routeNumberCell() const {
    return cellIfUsed(m_info.Check3[2], m_info.Combo4[2]);
}

// The cell comes from Combo4[3], while its data column is in Combo4[4]; the two are not in the
// order of the other cells.
std::optional<int> OptionsModel::dataValueCell() const {
    return cellIfUsed(m_info.Check3[3], m_info.Combo4[3]);
}

int OptionsModel::dataValueColumn() const {
    return dataColumn(m_info.Combo4[4]);
}

OleColor OptionsModel::cellColor(int which) const {
    return validState(which) ? OleColor(m_info.Command8[size_t(which)]) : OleColor(0);
}

OleColor OptionsModel::stripColor(int which) const {
    return validState(which) ? OleColor(m_info.Command9[size_t(which)]) : OleColor(0);
}

// The raw list position, -1 when none is chosen, so a caller must handle -1 before using it as an
// index.
qint16 OptionsModel::stripFontMode() const {
    return m_info.Combo3;
}

bool OptionsModel::stripFontBold() const {
    return m_info.Check4 != 0;
}

qint16 OptionsModel::tsugiwaMode() const {
    return m_info.Combo6;
}

qint16 OptionsModel::tsugiwaFontMode() const {
    return m_info.Combo5;
}

bool OptionsModel::tsugiwaBold() const {
    return m_info.Check5 != 0;
}

int OptionsModel::stepSoundColumn() const {
    return dataColumn(m_info.Combo1);
}

// Only the first button of the pair is looked at, so a group with none selected reads as false.
bool OptionsModel::stepSoundAlways() const {
    return m_info.Option2[0] != 0;
}

bool OptionsModel::stepSoundSynchronous() const {
    return m_info.Option6[0] != 0;
}

bool OptionsModel::preAnnouncementAlways() const {
    return m_info.Option2[2] != 0;
}

bool OptionsModel::preAnnouncementSynchronous() const {
    return m_info.Option7[0] != 0;
}

bool OptionsModel::previewUsed() const {
    return m_info.chkUseSeiriPrev != 0;
}

QString OptionsModel::pluginPath() const {
    return m_info.txtSeiriPlgDir;
}

// The buttons are tested in order, so a record set whole with several selected gives the first of
// them.
OptionsModel::TicketDate OptionsModel::ticketDateMode() const {
    if (m_info.Option4[0] != 0)
        return TicketDate::EveryDrawing;
    if (m_info.Option4[1] != 0)
        return TicketDate::KeptFromReset;
    if (m_info.Option4[2] != 0)
        return TicketDate::Fixed;
    return TicketDate::Unset;
}

// Returned whatever the mode is; ticketDateMode() tells whether this date applies.
QString OptionsModel::fixedTicketDate() const {
    return m_info.Label10;
}

OleColor OptionsModel::backlightLabelColor(int state) const {
    return validState(state) ? OleColor(m_info.Command5[size_t(state)]) : OleColor(0);
}

bool OptionsModel::usesUserPanel(int state) const {
    // The "ユーザーパネル" button of each state's frame: Option3[6], [2], [5].
    constexpr size_t kUserPanel[3] = {6, 2, 5};
    // The state is checked first because it indexes kUserPanel. State 1 needs both Option3[1] and
    // Option3[2] selected; on a first start Option3[1] is 0, so every state answers false.
    return validState(state) && m_info.Option3[1] != 0 && m_info.Option3[kUserPanel[state]] != 0;
}

// The stored path is returned even when usesUserPanel() is false for that state.
QString OptionsModel::userPanelFile(int state) const {
    return validState(state) ? m_info.txtSelectPanel[size_t(state)] : QString();
}
