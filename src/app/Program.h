#pragma once
// app/: the program's owner. Program builds the board, and at their points of the start-up
// sequence the options window and the console, owns them, and hands each the references it
// needs: the board to everyone, the options window and the fare panel to the console, the
// console to the fare panel and the options window. It also installs the outside effects (the
// sound player, the speech component, the ticket preview): the system's own, or a test's
// fakes. Nothing else in the program is global but the clock (reslib/Clock.h).

#include "settings/mdlIniIoEx.h"
#include "sound/mdlK_Tape.h"

#include <memory>

class FarePanel;
class Form1;
class SeirikenPreview;
class SoundPlayer;
class Speech;
class frmCtl;
class frmOption;

// The outside effects the windows use; not owned.
struct ProgramServices {
    SoundPlayer& sound;
    Speech& speech;
    SeirikenPreview& preview;
};

class Program {
public:
    // The system's sound output, speech component and ticket preview. The settings file at
    // `settingsPath` is read at start-up and written at the confirmed exit; none when empty.
    explicit Program(const QString& settingsPath = {});
    // The given services, which must outlive the program (a test's fakes).
    explicit Program(const ProgramServices& services, const QString& settingsPath = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence: closes the sounds, clears the cells, creates the options window
    // and the console and applies the model's defaults, shows the console at the screen's
    // bottom-right corner and the board, shaped, at its top-left corner.
    void startUp();

    // Creates whichever of the options window, the fare panel and the console do not exist
    // yet, wired as start-up wires them, without the rest of the start-up (for tests).
    void buildWindows();

    Form1& board() { return *m_board; }
    // nullptr until start-up (or buildWindows) has created them.
    frmOption* options() { return m_options.get(); }
    frmCtl* console() { return m_console.get(); }
    FarePanel* farePanel() { return m_farePanel.get(); }
    AnnouncementTape& tape() { return m_tape; }
    mdlIniIoEx::SettingsFile& settings() { return m_settings; }
    const AnnouncementTape& tape() const { return m_tape; }

private:
    struct SystemServices;
    frmOption& ensureOptions();
    frmCtl& ensureConsole();

    // The system's own services when none were given.
    std::unique_ptr<SystemServices> m_own;
    SoundPlayer* m_sound;
    Speech* m_speech;
    SeirikenPreview* m_preview;
    AnnouncementTape m_tape;
    mdlIniIoEx::SettingsFile m_settings;
    // Destroyed in reverse: the console first, which uses the fare panel, the options window
    // and the board.
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<frmOption> m_options;
    std::unique_ptr<FarePanel> m_farePanel;
    std::unique_ptr<frmCtl> m_console;
};
