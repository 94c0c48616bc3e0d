/*
 * Holds the options in two records, m_info for the settings file's own fields and m_companion for
 * the companion file's values, and answers questions about them by meaning. File contents enter
 * through takeFromFile() and takeCompanion(), which take values by way of the settings table,
 * while setRecord() replaces m_info whole and unchecked. For that reason the getters do their own
 * range checks before they index an array or name a cell. Most companion setters put the new value
 * into an empty record, have the table judge it, and store it only when it passes.
 */
#include "settings/OptionsModel.h"

#include "reslib/Clock.h"
#include "sound/mdlSndAPI.h"

using mdlIniIoEx::FileFailure;
using mdlIniIoEx::OptionInfo;

namespace {

// Also guards the colour getters, whose index is a part (back, unlit, lit) and not a backlight
// state; both kinds index arrays with entries 0 to 2.
bool validState(int state) {
    return state >= 0 && state <= 2;
}

// A check box that governs something only when checked: 1. A grey box (2) is not checked.
bool checked(qint16 value) {
    return value == 1;
}

// The cell (0..50) that list position `p` of an information-number cell list names: p + 1.
// No entry chosen (-1) names the hidden spare cell 0; nullopt for a cell not used (its box not
// checked).
std::optional<int> cellIfUsed(qint16 used, qint16 listPosition) {
    // The sum is an int, so even the largest qint16 position cannot wrap. Position 49 gives cell
    // 50; position 50 gives 51 and is refused, as is anything below -1.
    const int cell = listPosition + 1;
    if (!checked(used) || cell < 0 || cell > optionlists::kCells)
        return std::nullopt;
    return cell;
}

// The data column (1..150) that list position `p` names, or 0 (a column no stop holds) when
// none is chosen.
int dataColumn(qint16 listPosition) {
    // Position 149 gives column 150. A position past the list gives 0 just as -1 does, so callers
    // have a single "no column" value to test.
    const int column = listPosition + 1;
    return (column >= 1 && column <= optionlists::kDataColumns) ? column : 0;
}

} // namespace

// The clock is read once, here; a model that lives past midnight keeps the date it started with.
OptionsModel::OptionsModel()
    : OptionsModel(appClock().now().date().toString(QStringLiteral("yyyy/MM/dd"))) {}

OptionsModel::OptionsModel(const QString& today) : m_info(settingstable::defaultOptions(today)) {}

OptionsModel::FileTake OptionsModel::takeFromFile(const OptionInfo& file) {
    using settingstable::Kind;
    FileTake result;
    for (const settingstable::Setting& s : settingstable::options()) {
        // Set on reaching the first setting past the picture step, before its value is checked: a
        // refusal at that very setting still reports the pictures as taken. This relies on the
        // table listing the picture settings first.
        if (s.step > settingstable::kPictureStep)
            result.picturesTaken = true;
        // Texts are stored without asking accepts(), so only a number can end the taking.
        if (settingstable::holdsText(s)) {
            settingstable::setText(s, m_info, settingstable::textIn(s, file));
            continue;
        }
        const qint32 v = settingstable::numberIn(s, file);
        if (!settingstable::accepts(s, v)) {
            result.failure = mdlIniIoEx::invalidProperty();
            return result;
        }
        // A 0 clears just its own button. A group whose values are all 0 therefore ends with none
        // selected, which ticketDateMode() reports as Unset.
        if (s.kind != Kind::Option || v == 0) {
            settingstable::setNumber(s, m_info, v);
            continue;
        }
        // Any value but 0 selects the button and clears the others of its group.
        for (const settingstable::Setting& other : settingstable::options()) {
            if (other.kind == Kind::Option && other.group == s.group)
                settingstable::setNumber(other, m_info, 0);
        }
        // Must follow the loop, which clears this button too. When a file selects several buttons
        // of a group, the last in table order wins: -1, -1, 0 ends as 0, -1, 0.
        settingstable::setNumber(s, m_info, -1);
    }
    return result;
}

void OptionsModel::takeCompanion(const mdlIniIoEx::CompanionRecords& file) {
    settingstable::takeCompanion(m_companion, file);
    // One feed is held: a name or, when the file names it in bytes that are not UTF-8, those.
    if (file.realtimeSource)
        m_companion.realtimeSourceNotUtf8.reset();
    // Tested last, so the bytes win if a record carries both forms.
    if (file.realtimeSourceNotUtf8) {
        m_companion.realtimeSource.reset();
        m_companion.realtimeSourceNotUtf8 = file.realtimeSourceNotUtf8;
    }
}

// Each part falls back by itself: with only a rate held, the variant, pitch and volume come from
// `own`.
SpeechVoice OptionsModel::voice(const SpeechVoice& own) const {
    return {m_companion.voiceVariant.value_or(own.variant),
            m_companion.voiceRate.value_or(own.rate), m_companion.voicePitch.value_or(own.pitch),
            m_companion.voiceVolume.value_or(own.volume)};
}

bool OptionsModel::setVoice(const SpeechVoice& voice) {
    mdlIniIoEx::CompanionRecords r;
    r.voiceVariant = voice.variant;
    r.voiceRate = voice.rate;
    r.voicePitch = voice.pitch;
    r.voiceVolume = voice.volume;
    // All four parts are judged together before any is stored, so one bad part leaves the whole
    // held voice as it was.
    if (!settingstable::acceptsAll(r))
        return false;
    takeCompanion(r);
    return true;
}

std::optional<int> OptionsModel::backlight() const {
    return m_companion.backlight;
}

bool OptionsModel::setBacklight(std::optional<int> state) {
    mdlIniIoEx::CompanionRecords r;
    r.backlight = state;
    if (!settingstable::acceptsAll(r))
        return false;
    // Assigned directly and not through takeCompanion(), which keeps the held value where the
    // record has none; nullopt could then never clear the state.
    m_companion.backlight = state;
    return true;
}

std::optional<QString> OptionsModel::company() const {
    return m_companion.company;
}

bool OptionsModel::setCompany(std::optional<QString> name) {
    mdlIniIoEx::CompanionRecords r;
    r.company = name;
    if (!settingstable::acceptsAll(r))
        return false;
    m_companion.company = std::move(name);
    return true;
}

int OptionsModel::displayScale() const {
    return m_companion.scale.value_or(0);
}

bool OptionsModel::setDisplayScale(int scale) {
    mdlIniIoEx::CompanionRecords r;
    // 0 stands for "no value" and is left out of the record, so storing r.scale below clears the
    // held scale. displayScale() turns the missing value back into 0.
    if (scale != 0)
        r.scale = scale;
    if (!settingstable::acceptsAll(r))
        return false;
    m_companion.scale = r.scale;
    return true;
}

std::optional<int> OptionsModel::language() const {
    return m_companion.language;
}

bool OptionsModel::setLanguage(std::optional<int> language) {
    mdlIniIoEx::CompanionRecords r;
    r.language = language;
    if (!settingstable::acceptsAll(r))
        return false;
    m_companion.language = language;
    return true;
}

std::optional<int> OptionsModel::replayLead() const {
    return m_companion.replayLead;
}

// Takes a plain int, so it can replace a held lead but not return it to "none held".
bool OptionsModel::setReplayLead(int seconds) {
    mdlIniIoEx::CompanionRecords r;
    r.replayLead = seconds;
    if (!settingstable::acceptsAll(r))
        return false;
    m_companion.replayLead = seconds;
    return true;
}

bool OptionsModel::englishShown() const {
    return m_englishForRun || m_companion.english.value_or(0) == 1;
}

// Clearing the run's flag first is what lets `false` take effect: englishShown() is true while
// either source says so. Only 0 or 1 can be stored, so there is no range to check.
bool OptionsModel::setEnglishShown(bool shown) {
    // A choice made in the run replaces --english's.
    m_englishForRun = false;
    m_companion.english = shown ? 1 : 0;
    return true;
}

int OptionsModel::englishSeconds() const {
    return m_companion.englishSeconds.value_or(4);
}

bool OptionsModel::setEnglishSeconds(int seconds) {
    mdlIniIoEx::CompanionRecords r;
    r.englishSeconds = seconds;
    if (!settingstable::acceptsAll(r))
        return false;
    m_companion.englishSeconds = seconds;
    return true;
}

std::optional<QString> OptionsModel::realtimeSource() const {
    return m_companion.realtimeSource;
}

bool OptionsModel::setRealtimeSource(std::optional<QString> source) {
    mdlIniIoEx::CompanionRecords r;
    r.realtimeSource = source;
    if (!settingstable::acceptsAll(r))
        return false;
    m_companion.realtimeSource = std::move(source);
    // Runs for nullopt as well, so clearing the source drops a feed held as bytes too.
    m_companion.realtimeSourceNotUtf8.reset();
    return true;
}

std::optional<QByteArray> OptionsModel::realtimeSourceNotUtf8() const {
    return m_companion.realtimeSourceNotUtf8;
}

void OptionsModel::setLabelsShown(bool shown) {
    m_info.Check1 = shown ? 1 : 0;
}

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

// Asks soundFile() and not the array, so a MIDI name stored in box 2 does not count.
bool OptionsModel::namesMidiSound() const {
    for (int box = 0; box < int(m_info.txtSelectSound.size()); ++box) {
        if (isMidiSoundFile(soundFile(box)))
            return true;
    }
    return false;
}

// The labels are hidden only when Check1 is clear: a grey box shows them.
bool OptionsModel::labelsShown() const {
    return m_info.Check1 != 0;
}

qint16 OptionsModel::labelStyle() const {
    return m_info.Combo2;
}

// The box's value is handed on as the leading-zero flag, which counts when not 0.
bool OptionsModel::labelsZeroPadded() const {
    return m_info.Check2 != 0;
}

std::optional<int> OptionsModel::stopPositionCell() const {
    return cellIfUsed(m_info.Check3[0], m_info.Combo4[0]);
}

// Does not look at Check3[0]; the answer matters only when stopPositionCell() names a cell.
bool OptionsModel::stopPositionFromZero() const {
    return checked(m_info.Check3[4]);
}

std::optional<int> OptionsModel::ticketNumberCell() const {
    return cellIfUsed(m_info.Check3[1], m_info.Combo4[1]);
}

std::optional<int> OptionsModel::routeNumberCell() const {
    return cellIfUsed(m_info.Check3[2], m_info.Combo4[2]);
}

std::optional<int> OptionsModel::dataValueCell() const {
    return cellIfUsed(m_info.Check3[3], m_info.Combo4[3]);
}

// Returns the column even when Check3[3] is clear; dataValueCell() tells whether it is shown.
int OptionsModel::dataValueColumn() const {
    return dataColumn(m_info.Combo4[4]);
}

OleColor OptionsModel::cellColor(int which) const {
    return validState(which) ? OleColor(m_info.Command8[size_t(which)]) : OleColor(0);
}

OleColor OptionsModel::stripColor(int which) const {
    return validState(which) ? OleColor(m_info.Command9[size_t(which)]) : OleColor(0);
}

// The raw list position, like the other Combo getters that return qint16: it can be -1 when no
// entry is chosen.
qint16 OptionsModel::stripFontMode() const {
    return m_info.Combo3;
}

bool OptionsModel::stripFontBold() const {
    return checked(m_info.Check4);
}

qint16 OptionsModel::tsugiwaMode() const {
    return m_info.Combo6;
}

qint16 OptionsModel::tsugiwaFontMode() const {
    return m_info.Combo5;
}

bool OptionsModel::tsugiwaBold() const {
    return checked(m_info.Check5);
}

int OptionsModel::stepSoundColumn() const {
    return dataColumn(m_info.Combo1);
}

// Option buttons hold -1 when selected, so they are compared with 0; checked() accepts only 1 and
// would miss them.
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
    return checked(m_info.chkUseSeiriPrev);
}

QString OptionsModel::pluginPath() const {
    return m_info.txtSeiriPlgDir;
}

// The buttons are tested in order, so if a record has several selected the first one counts.
OptionsModel::TicketDate OptionsModel::ticketDateMode() const {
    if (m_info.Option4[0] != 0)
        return TicketDate::EveryDrawing;
    if (m_info.Option4[1] != 0)
        return TicketDate::KeptFromReset;
    if (m_info.Option4[2] != 0)
        return TicketDate::Fixed;
    return TicketDate::Unset;
}

// Returned whatever the mode is; it applies only when ticketDateMode() is Fixed.
QString OptionsModel::fixedTicketDate() const {
    return m_info.Label10;
}

OleColor OptionsModel::backlightLabelColor(int state) const {
    return validState(state) ? OleColor(m_info.Command5[size_t(state)]) : OleColor(0);
}

bool OptionsModel::usesUserPanel(int state) const {
    // The "ユーザーパネル" button of each state's frame: Option3[6], [2], [5].
    constexpr size_t kUserPanel[3] = {6, 2, 5};
    // The range test stands first so that kUserPanel is never indexed out of bounds. For state 1
    // both Option3[1] and Option3[2] must be selected.
    return validState(state) && m_info.Option3[1] != 0 && m_info.Option3[kUserPanel[state]] != 0;
}

// Gives the stored name even when the state does not use it; ask usesUserPanel() first.
QString OptionsModel::userPanelFile(int state) const {
    return validState(state) ? m_info.txtSelectPanel[size_t(state)] : QString();
}
