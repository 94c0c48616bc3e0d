#pragma once
// app/: the program's owner. Program owns the options model, builds the board, and at their
// points of the start-up sequence the console and the fare panel, owns them, and hands each at
// construction the references it needs: the board and the model to everyone, the console to
// the fare panel as the panel's narrow view of it, the console's presses to the fare panel;
// the owner tells a refused Reset's message through the messages. A ride is moved on its own by
// one driver at a time (ride/RideDriver.h), the replay by the timetable the first: the owner's
// wiring and the window "自動運行" reach the active driver only through that interface.
// The options window is built the first time 設定... opens it. It also installs the outside
// effects (the sound player, the speech component, the ticket preview): the system's own, or a
// test's fakes. Nothing else in the program is global but the clock (reslib/Clock.h).

#include "app/SettingsBinder.h"
#include "app/SettingsCompanion.h"
#include "settings/OptionsModel.h"
#include "settings/SettingsLock.h"
#include "settings/mdlIniIoEx.h"
#include "sound/mdlK_Tape.h"

#include <functional>
#include <memory>

class FarePanel;
class Messages;
class RideDriver;
struct ConsoleInputs;
struct KeyedEntry;
class OfflineSoundOutput;
class SoundMixer;
class SystemSpeech;
class Form1;
class LiveFollow;
class LiveSession;
class Replay;
namespace realtime {
class FeedSource;
}
class SeirikenPreview;
class SoundPlayer;
class Speech;
class frmCtl;
class frmOption;
class frmReplay;

// The outside effects the windows use; not owned.
struct ProgramServices {
    SoundPlayer& sound;
    Speech& speech;
    SeirikenPreview& preview;
    Messages& messages;
};

class Program {
public:
    // The system's sound output, speech component and ticket preview. The settings file at
    // `settingsPath` is read at start-up and written at the confirmed exit; none when empty.
    // With `recordFps` > 0 the sound goes to a recording's output instead (recordingOutput()).
    // Messages go to the desktop's message boxes, or to `messages` when given (a recording's,
    // which must outlive the program).
    explicit Program(const QString& settingsPath = {}, int recordFps = 0,
                     Messages* messages = nullptr);
    // The given services, which must outlive the program (a test's fakes).
    explicit Program(const ProgramServices& services, const QString& settingsPath = {});
    ~Program();
    // The system's own services, when the program has them (none with a test's fakes).
    OfflineSoundOutput* recordingOutput();
    SystemSpeech* systemSpeech();
    SoundMixer* mixer();
    // Waits until what the system's services open on threads of their own after the board's
    // first paint (the wave decoder's libraries, the SoundFont) or after OK (the SoundFont) is
    // open. False before the first paint, and with a test's services.
    bool waitForSoundLibraries();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence: closes the sounds, clears the cells, applies the model's defaults
    // and the board's and the model's part of the settings file, and shows the board, shaped,
    // at its place (its top-left corner without a file). One turn after the board's first
    // paint (at once in a recording) the console is built, takes its part of the settings,
    // shows at its place (the screen's bottom-right corner without a file) and takes the keys,
    // and then `started` runs. A settings file that another running program uses is said to be
    // in use, and this program then saves nothing at its exit (a recording, which never saves,
    // does not ask).
    void startUp(std::function<void()> started = {});
    // Whether the start-up has come to its end: the console shown and taking the keys.
    bool started() const { return m_started; }

    // Creates the console and the fare panel if they do not exist yet, wired as start-up
    // wires them, without the rest of the start-up (for tests).
    void buildWindows();

    Form1& board() { return *m_board; }
    Messages& messages() { return *m_messages; }
    OptionsModel& optionsModel() { return m_model; }
    // The options window, built at the first call, as 設定... builds it, and filled from the
    // model; nullptr until the console exists.
    frmOption* options();
    // Whether the options window has been built.
    bool optionsWindowBuilt() const { return m_options != nullptr; }
    // nullptr until start-up (or buildWindows) has created them.
    frmCtl* console() { return m_console.get(); }
    FarePanel* farePanel() { return m_farePanel.get(); }
    // The replay of a trip by its timetable, built with the fare panel; its window "自動運行",
    // built the first time the console opens it (nullptr until then).
    Replay* replay() { return m_replay.get(); }
    // The driver of the ride in force (the replay, or the live follow once startFollow has
    // begun it), nullptr until the fare panel exists.
    RideDriver* rideDriver() { return m_driver; }
    frmReplay* replayWindow() { return m_replayWindow.get(); }
    void openReplayWindow();
    // The command line's replay: keys `route` and `section` on the console's ten-key, presses
    // リセット and starts the replay at stop 1 at `speed`. False with `why` when the route has no
    // timetable that fits it (then nothing is keyed) or the Reset did not load it.
    bool startReplay(const QString& route, const QString& section, int speed, QString* why);
    // The command line's live follow: what to key and what to follow.
    struct FollowRequest {
        QString route;
        QString source;      // a snapshot file, a folder of snapshots, or an http(s) URL
        QString vehicle;     // its id or label; empty: the bus the follow picks
        int pollSeconds = 0; // between fetches of a URL; 0: the source's own
        int speed = 1;       // of a folder's play and of the follow between snapshots
    };
    // Keys the route on the console's ten-key, presses リセット and follows the feed with the
    // live follow as the active driver. False with `why` when the route has no usable trip
    // file or the feed cannot be read (then nothing is keyed), or the Reset did not load it.
    bool startFollow(const FollowRequest& request, QString* why);
    // The live follow and its feed, built with the fare panel (nullptr before it).
    LiveFollow* liveFollow() { return m_follow.get(); }
    LiveSession* liveSession() { return m_live.get(); }
    // Whether a recorded feed (a folder, a file) has handed out its last snapshot; never for
    // a fetched one.
    bool feedPlayedOut() const;
    // Whether a live feed is being read for the follow (none before --follow, none after a
    // Reset ended it).
    bool readingFeed() const;
    // Whether the exit question has been answered はい and the exit sequence has run. The loops
    // that ran then have been told to end; one begun afterwards (the main loop, when the
    // question was answered during the start) has not, and must not begin.
    bool ending() const;
    AnnouncementTape& tape() { return m_tape; }
    const AnnouncementTape& tape() const { return m_tape; }
    mdlIniIoEx::SettingsFile& settings() { return m_settings; }
    // The settings file into the windows and the model, as start-up's last step does; the
    // windows and the model into the file, as the confirmed exit does.
    void loadSettings();
    void saveSettings();
    // The visual options onto the board, the strip and the console's backlight (SetProp).
    void applyOptions();

private:
    struct SystemServices;
    frmCtl& ensureConsole();
    // The start-up's second half, once the board has painted.
    void startConsole();
    // The companion's settings in the model into the speech, the console and the replay.
    void consoleTakesCompanion();
    void openOptions();
    // The console's presses of the ride: the fare panel's rule, its refusal told, the driver
    // told of the operator's own steps.
    void resetPressed(const KeyedEntry& entry, const ConsoleInputs& inputs);
    void stepPressed(bool forward, const ConsoleInputs& inputs);
    void announcePressed(bool next, const ConsoleInputs& inputs);
    void displayClearPressed(bool pressed, const ConsoleInputs& inputs);

    OptionsModel m_model;
    // The system's own services when none were given.
    std::unique_ptr<SystemServices> m_own;
    SoundPlayer* m_sound;
    Speech* m_speech;
    SeirikenPreview* m_preview;
    Messages* m_messages;
    AnnouncementTape m_tape;
    mdlIniIoEx::SettingsFile m_settings;
    mdlIniIoEx::SettingsLock m_lock;
    bool m_recording = false;
    mdlIniIoEx::SettingsCompanion m_companion;
    settingsbinder::PendingLoad m_pendingLoad; // the console's part, until it is built
    std::function<void()> m_whenStarted;
    bool m_started = false;
    // Destroyed in reverse: the options window and the fare panel first, which use the console
    // and the board.
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<frmCtl> m_console;
    std::unique_ptr<FarePanel> m_farePanel;
    std::unique_ptr<Replay> m_replay;
    std::unique_ptr<LiveFollow> m_follow;
    std::unique_ptr<LiveSession> m_live; // the follow's feed
    RideDriver* m_driver = nullptr;      // the active driver: the replay, or the live follow
    std::unique_ptr<frmOption> m_options;
    std::unique_ptr<frmReplay> m_replayWindow;
};
