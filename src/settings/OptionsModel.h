#pragma once
// The options model: the one store of every option, with no widgets. The program's owner
// (app/Program.h) keeps one for the run; the settings file fills it at start-up and saves it
// at the exit, the options window (options/frmOption.h) shows it and writes back into it, and
// everything else reads an option here, by its meaning. The record is the settings file's own
// (OptionInfo), so what is stored is what is in force. The settings of the companion file (the
// voice, the backlight, the company, the window scale, the replay's lead) are held here too;
// the owner moves them into the speech component, the console and the replay after a load and
// takes them back before a save. Every setting is declared in settings/SettingsTable.h.
//
// Values follow the controls they stand for: check boxes 0 clear, 1 checked, 2 grey; option
// buttons -1 selected, 0 not, one at most selected in each group of buttons (the frames of the
// window); list positions -1 (none) up to the list's last entry. A check box read as a flag
// counts as checked for 1 only, except where its option asks for "not clear" (Check1) or is a
// non-zero flag (Check2).

#include "reslib/OleColor.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsTable.h"
#include "sound/SpeechVoice.h"

#include <QString>
#include <array>
#include <optional>
#include <span>

class OptionsModel {
public:
    // The options of a first start: the window as laid out, the fixed date today's (by the
    // program's clock) or `today` ("yyyy/MM/dd").
    OptionsModel();
    explicit OptionsModel(const QString& today);

    const mdlIniIoEx::OptionInfo& record() const { return m_info; }
    // The options window's controls as they stand, taken whole.
    void setRecord(const mdlIniIoEx::OptionInfo& record) { m_info = record; }

    // The settings file's options, taken in the order of the settings table, as the window's
    // controls take them: a selected option button clears the others of its group, and the
    // first value a control would refuse (a check box value other than 0, 1, 2, a list
    // position beyond the list) ends the taking with invalidProperty(); what was taken before
    // stays.
    struct FileTake {
        mdlIniIoEx::FileFailure failure;
        // The panel pictures (the first two steps) were taken, so the backlight is due again.
        bool picturesTaken = false;
    };
    FileTake takeFromFile(const mdlIniIoEx::OptionInfo& file);

    // The 17 custom colours of the colour dialog, kept by the settings file.
    std::array<OleColor, mdlIniIoEx::kCustomColours> CustColors{};

    // ---- The companion file's settings (what is held; nothing held: the component's own). ----
    const mdlIniIoEx::CompanionRecords& companion() const { return m_companion; }
    // Takes what the companion file holds; a setting it lacks, or holds out of its range,
    // keeps what is held.
    void takeCompanion(const mdlIniIoEx::CompanionRecords& file);
    // The voice held, each part the speech component's `own` where none is held.
    SpeechVoice voice(const SpeechVoice& own) const;
    // The setters refuse (false, nothing changes) a value outside the setting's range.
    bool setVoice(const SpeechVoice& voice);
    std::optional<int> backlight() const; // the console's Option4: 0 OFF, 1 ON1, 2 ON2
    bool setBacklight(std::optional<int> state);
    std::optional<QString> company() const; // the console's Combo1, by the entry's name
    bool setCompany(std::optional<QString> name);
    int displayScale() const; // --scale: 1, 2, 3, or 0 to follow the desktop
    bool setDisplayScale(int scale);
    // The interface's language chosen on the console (settingstable::languageNames()), for
    // the next start; nullopt follows the locale.
    std::optional<int> language() const;
    bool setLanguage(std::optional<int> language);
    std::optional<int> replayLead() const; // seconds of the trip before the first departure
    bool setReplayLead(int seconds);
    std::optional<QString> realtimeSource() const; // the live follow's feed (--realtime)
    bool setRealtimeSource(std::optional<QString> source);
    // The feed kept in bytes that are not UTF-8 instead of a name: never opened.
    std::optional<QByteArray> realtimeSourceNotUtf8() const;
    // The English names: the strip shows each stop's name in Japanese, then in English, and
    // the announcements say the next stop in both. Held by the companion, or turned on for
    // this run only (--english), which a save does not keep.
    bool englishShown() const;
    bool setEnglishShown(bool shown);
    void setEnglishForRun(bool on) { m_englishForRun = on; }
    bool englishForRun() const { return m_englishForRun; }
    int englishSeconds() const; // how long each name stands on the strip, 1..30
    bool setEnglishSeconds(int seconds);

    // ---- The model's defaults (the board model's profile sets them). ----
    void setLabelsShown(bool shown);                    // Check1
    void setBacklightLabelColor(int state, OleColor c); // Command5[state]

    // ---- The options by meaning. ----
    QString fareFolder() const;       // Text2[0]: the folder of the fare data files
    QString tapeFolder() const;       // Text2[1]: the folder of the announcement files
    QString soundFile(int box) const; // txtSelectSound[box]; empty for a box there is not
    bool namesMidiSound() const;      // some txtSelectSound[box] would play as MIDI
    // The ticket-number labels.
    bool labelsShown() const;      // Check1
    qint16 labelStyle() const;     // Combo2
    bool labelsZeroPadded() const; // Check2
    // Information numbers: the cell (1..50) each is shown in, nullopt when it is not used.
    std::optional<int> stopPositionCell() const; // Check3[0] with its cell Combo4[0]
    bool stopPositionFromZero() const;           // Check3[4]
    std::optional<int> ticketNumberCell() const; // Check3[1] with Combo4[1]
    std::optional<int> routeNumberCell() const;  // Check3[2] with Combo4[2]
    std::optional<int> dataValueCell() const;    // Check3[3] with Combo4[3]
    int dataValueColumn() const; // Combo4[4]: the data column (1..150, 0 none) of that cell
    // The cells' colours: back, unlit segments, lit segments (Command8[0..2]).
    OleColor cellColor(int which) const;
    // The stop-name strip.
    OleColor stripColor(int which) const; // Command9[0] back, [1] fore, [2] prefix
    qint16 stripFontMode() const;         // Combo3
    bool stripFontBold() const;           // Check4
    qint16 tsugiwaMode() const;           // Combo6: the prefix mode of the stop names
    qint16 tsugiwaFontMode() const;       // Combo5
    bool tsugiwaBold() const;             // Check5
    // The step sound.
    int stepSoundColumn() const;       // Combo1: the data column that picks the step sound
    bool stepSoundAlways() const;      // Option2[0]: always the same step sound
    bool stepSoundSynchronous() const; // Option6[0]: the step waits for its sound
    // The sound before an announcement.
    bool preAnnouncementAlways() const;      // Option2[2]: always the same sound
    bool preAnnouncementSynchronous() const; // Option7[0]: the speech waits for it
    // The ticket preview.
    bool previewUsed() const;   // chkUseSeiriPrev
    QString pluginPath() const; // txtSeiriPlgDir
    enum class TicketDate { Unset, EveryDrawing, KeptFromReset, Fixed };
    TicketDate ticketDateMode() const; // Option4[0], Option4[1], Option4[2]
    QString fixedTicketDate() const;   // Label10: the fixed date, "yyyy/MM/dd"
    // The backlight states 0 OFF, 1 ON1, 2 ON2.
    OleColor backlightLabelColor(int state) const; // Command5[state]
    // Option3[1] (pictures set individually) with the state's "ユーザーパネル" choice.
    bool usesUserPanel(int state) const;
    QString userPanelFile(int state) const; // txtSelectPanel[state]

private:
    bool m_englishForRun = false;
    mdlIniIoEx::OptionInfo m_info;
    mdlIniIoEx::CompanionRecords m_companion;
};
