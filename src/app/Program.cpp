#include "app/Program.h"

#include "app/FirstPaintExit.h"
#include "app/LiveSession.h"
#include "app/SettingsBinder.h"
#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/frmCtl.h"
#include "faredata/RouteEntry.h"
#include "faredata/TimetableFile.h"
#include "options/frmOption.h"
#include "realtime/FeedSource.h"
#include "replay/frmReplay.h"
#include "reslib/Clock.h"
#include "reslib/Messages.h"
#include "reslib/WindowPlace.h"
#include "ride/FarePanel.h"
#include "ride/LiveFollow.h"
#include "ride/Replay.h"
#include "ride/RouteFiles.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"
#include "sound/SoundOutput.h"
#include "sound/Speech.h"
#include "sound/SystemSpeech.h"
#include "sound/mdlSndAPI.h"
#include "ticket/ConsoleTicketPreview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include <thread>

struct Program::SystemServices {
    // `recordFps` > 0: the sound goes to a recording's output, stepped frame by frame, instead
    // of the sound server.
    SystemServices(const OptionsModel& options, int recordFps)
        : output(recordFps > 0
                     ? std::unique_ptr<SoundOutput>(new OfflineSoundOutput(mixer, recordFps))
                     : std::unique_ptr<SoundOutput>(new DeviceSoundOutput(mixer))),
          sound(mixer, *output, systemDecoders(mixer.format())), speech(mixer, *output),
          preview(options), options(options) {}
    ~SystemServices() { waitForLibraries(); }

    // Once the board has painted: the speech engine opens on its own thread and answers the
    // console's creation of it, the sound output opens and starts idle on its own, and on a
    // thread of their own the wave decoder's libraries open and, when the options name a MIDI
    // sound, the SoundFont loads, so that neither the start nor the first sound waits for them.
    // Without a MIDI sound no SoundFont is held: its memory is paid only by those who use it.
    void afterFirstPaint() {
        speech.open();
        if (auto* device = dynamic_cast<DeviceSoundOutput*>(output.get()))
            device->prepare();
        const bool midi = options.namesMidiSound();
        libraries = std::thread([midi] {
            openWaveLibraries();
            if (midi)
                openMidiSoundFont();
        });
        painted = true;
    }

    // After OK: the SoundFont loads on its thread when the options now name a MIDI sound and
    // it is not held yet. Before the first paint that paint loads it.
    void optionsConfirmed() {
        if (!painted || !options.namesMidiSound())
            return;
        waitForLibraries();
        const QString soundFont = systemSoundFont();
        if (soundFont.isEmpty() || soundFontHeld(soundFont))
            return;
        libraries = std::thread(openMidiSoundFont);
    }

    bool waitForLibraries() {
        if (libraries.joinable())
            libraries.join();
        return painted;
    }

    SoundMixer mixer;
    std::unique_ptr<SoundOutput> output;
    EngineSoundPlayer sound;
    SystemSpeech speech;
    ConsoleTicketPreview preview;
    DesktopMessages messages;
    const OptionsModel& options;
    std::thread libraries;
    bool painted = false;
};

Program::Program(const QString& settingsPath, int recordFps, Messages* messages)
    : m_own(std::make_unique<SystemServices>(m_model, recordFps)), m_sound(&m_own->sound),
      m_speech(&m_own->speech), m_preview(&m_own->preview),
      m_messages(messages ? messages : &m_own->messages), m_tape(*m_speech),
      m_settings(settingsPath), m_companion(mdlIniIoEx::companionPathFor(settingsPath)),
      m_board(std::make_unique<Form1>()) {
    m_recording = recordFps > 0;
}

Program::Program(const ProgramServices& services, const QString& settingsPath)
    : m_sound(&services.sound), m_speech(&services.speech), m_preview(&services.preview),
      m_messages(&services.messages), m_tape(*m_speech), m_settings(settingsPath),
      m_companion(mdlIniIoEx::companionPathFor(settingsPath)), m_board(std::make_unique<Form1>()) {}

Program::~Program() = default;

OfflineSoundOutput* Program::recordingOutput() {
    return m_own ? dynamic_cast<OfflineSoundOutput*>(m_own->output.get()) : nullptr;
}

SystemSpeech* Program::systemSpeech() {
    return m_own ? &m_own->speech : nullptr;
}

SoundMixer* Program::mixer() {
    return m_own ? &m_own->mixer : nullptr;
}

frmCtl& Program::ensureConsole() {
    if (m_console)
        return *m_console;
    // The console's keys reach the fare panel, built right after it, through the owner.
    ConsoleActions actions;
    actions.reset = [this](const KeyedEntry& entry, const ConsoleInputs& inputs) {
        resetPressed(entry, inputs);
    };
    actions.dataBack = [this](const ConsoleInputs& inputs) { stepPressed(false, inputs); };
    actions.dataForward = [this](const ConsoleInputs& inputs) { stepPressed(true, inputs); };
    actions.tapeBack = [this](const ConsoleInputs& inputs) { announcePressed(false, inputs); };
    actions.tapeNext = [this](const ConsoleInputs& inputs) { announcePressed(true, inputs); };
    actions.displayClear = [this](bool pressed, const ConsoleInputs& inputs) {
        displayClearPressed(pressed, inputs);
    };
    actions.showReplayWindow = [this] { openReplayWindow(); };
    actions.currentStopName = [this] { return m_farePanel->route().currentStop().StopName; };
    actions.showOptionsWindow = [this] { openOptions(); };
    actions.saveOnExit = [this] { saveSettings(); };
    // The companion's settings go into the model as they change, so that the model always
    // holds what is in force (the save takes them from there).
    actions.voiceAdjusted = [this] { m_model.setVoice(m_speech->voice()); };
    actions.chooseLanguage = [this](int language) { m_model.setLanguage(language); };
    actions.chosenLanguage = [this] { return m_model.language(); };
    // The English names change at once on the board; the announcements follow from the next.
    actions.englishChosen = [this](bool on) {
        m_model.setEnglishShown(on);
        m_farePanel->englishChanged(m_console->inputs());
    };
    actions.englishSecondsChosen = [this](int seconds) {
        m_model.setEnglishSeconds(seconds);
        m_farePanel->englishChanged(m_console->inputs());
    };
    // The console's load step runs in its constructor: the board's caption, the ten-key
    // regions, the speech component.
    m_console = std::make_unique<frmCtl>(
        ConsolePeers{*m_sound, m_tape, *m_messages, m_board.get(), &m_model, std::move(actions)});
    m_farePanel =
        std::make_unique<FarePanel>(*m_board, *m_console, m_model, *m_sound, m_tape, *m_preview);
    m_replay = std::make_unique<Replay>(*m_farePanel, *m_console, m_tape, m_model, appClock());
    m_driver = m_replay.get();
    m_follow = std::make_unique<LiveFollow>(*m_farePanel, *m_console, m_tape, m_model, appClock());
    m_live = std::make_unique<LiveSession>(
        *m_follow, m_model, appClock(),
        [this](const LiveRouteQuery& query, const realtime::RouteTrip& route,
               LiveRefusal* refusal) {
            return m_follow->start(m_farePanel->route().CurrentStop + 1, query, route, refusal);
        });
    // The driver that starts is the active one: the other stops, and the feed ends with the
    // live follow.
    for (RideDriver* driver :
         {static_cast<RideDriver*>(m_replay.get()), static_cast<RideDriver*>(m_follow.get())})
        QObject::connect(driver, &RideDriver::changed, m_console.get(), [this, driver] {
            if (driver == m_driver || driver->status().phase == RidePhase::Off)
                return;
            RideDriver* before = m_driver;
            m_driver = driver;
            before->stop();
            if (before == m_follow.get())
                m_live->end();
        });
    frmCtl* console = m_console.get();
    // The console is locked while the board's cell settings dialog is open.
    QObject::connect(m_board.get(), &Form1::cellDialogOpen, console,
                     [console](bool open) { console->setEnabled(!open); });
    for (QPushButton* button : console->Option4)
        QObject::connect(button, &QPushButton::toggled, console, [this, console](bool on) {
            if (on)
                m_model.setBacklight(console->checkedBacklight());
        });
    QObject::connect(console->Combo1, &QComboBox::currentIndexChanged, console,
                     [this, console] { m_model.setCompany(console->companyName()); });
    // A close of the board asks the console's exit question, as a close of the console does.
    QObject::connect(m_board.get(), &Form1::closeRequested, console,
                     [console] { console->confirmExit(); });
    return *m_console;
}

// A driver under way stops at a Reset (another route), pauses at the display clear, and goes
// on from the stop the operator steps the board to.
void Program::resetPressed(const KeyedEntry& entry, const ConsoleInputs& inputs) {
    m_driver->stop();
    // A followed feed ends with the follow: nothing is fetched for a bus no longer followed.
    m_live->end();
    const PressResult result = m_farePanel->Reset(entry, inputs);
    if (result.refusal)
        m_messages->tell(*result.refusal, m_console.get());
    if (result.tapeRefusal)
        m_messages->tell(*result.tapeRefusal, m_console.get());
    if (result.englishRefusal)
        m_messages->tell(*result.englishRefusal, m_console.get());
    if (m_replayWindow)
        m_replayWindow->routeChanged();
}

void Program::stepPressed(bool forward, const ConsoleInputs& inputs) {
    if (forward)
        m_farePanel->DataForward(inputs);
    else
        m_farePanel->DataBack(inputs);
    m_driver->boardStepped();
}

void Program::announcePressed(bool next, const ConsoleInputs& inputs) {
    if (m_farePanel->Announce(next ? TapeStep::Next : TapeStep::Back, inputs).stepAsked)
        m_driver->boardStepped();
}

void Program::displayClearPressed(bool pressed, const ConsoleInputs& inputs) {
    if (pressed)
        m_driver->pause();
    m_farePanel->DisplayClear(pressed, inputs);
}

frmOption* Program::options() {
    if (!m_console)
        return nullptr;
    if (!m_options)
        m_options =
            std::make_unique<frmOption>(m_model, *m_messages, m_board.get(), m_console.get());
    return m_options.get();
}

void Program::openOptions() {
    frmOption* window = options();
    if (!window)
        return;
    window->runModal();
    if (m_own)
        m_own->optionsConfirmed();
}

bool Program::waitForSoundLibraries() {
    return m_own && m_own->waitForLibraries();
}

void Program::openReplayWindow() {
    if (!m_driver)
        return;
    if (!m_replayWindow) {
        m_replayWindow =
            std::make_unique<frmReplay>(*m_replay, m_console.get(), m_follow.get(), m_live.get());
        for (RideDriver* driver :
             {static_cast<RideDriver*>(m_replay.get()), static_cast<RideDriver*>(m_follow.get())})
            QObject::connect(driver, &RideDriver::changed, m_replayWindow.get(),
                             &frmReplay::refresh);
        // Closed, it leaves the keyboard to the console, where Ctrl+R opens it again.
        QObject::connect(m_replayWindow.get(), &frmReplay::closed, m_console.get(),
                         &frmCtl::takeFocus);
        // The lead chosen in the window is the model's as soon as it is chosen.
        QObject::connect(m_replayWindow->spnLead, &QSpinBox::valueChanged, m_replayWindow.get(),
                         [this](int seconds) { m_model.setReplayLead(seconds); });
        // First shown just above the console, right-aligned with it, clear of the board.
        m_replayWindow->adjustSize();
        const QRect console = m_console->frameGeometry();
        m_replayWindow->move(std::max(console.right() - m_replayWindow->width(), 0),
                             std::max(console.top() - m_replayWindow->height() - 40, 0));
    }
    // Opened again while open: the timetable is looked for anew.
    if (m_replayWindow->isVisible())
        m_replayWindow->lookAgain();
    m_replayWindow->show();
    m_replayWindow->raise();
    m_replayWindow->activateWindow();
}

bool Program::startReplay(const QString& route, const QString& section, int speed, QString* why) {
    frmCtl& console = ensureConsole();
    // The timetable is looked for before anything is keyed, so that a route without one
    // changes nothing.
    const ride::RouteFiles files = ride::routeFiles(m_model, route);
    DataIo::TimetableData times;
    if (!ride::readTimetable(files, times, why))
        return false;
    const QString& stem = files.stem;
    console.keyInFront(route, section);
    // はい to a close during the Reset's lamp test: no trip begins.
    if (console.exiting()) {
        if (why)
            *why = QStringLiteral("the program is ending");
        return false;
    }
    if (DataIo::routeFileStem(m_farePanel->route().RouteNo) != stem ||
        m_farePanel->route().StopCount <= 0) {
        if (why)
            *why = QStringLiteral("route %1 could not be set").arg(stem);
        return false;
    }
    m_replay->setSpeed(speed);
    return m_replay->start(m_farePanel->route().CurrentStop + 1, why);
}

bool Program::ending() const {
    return m_console && m_console->exiting();
}

void Program::buildWindows() {
    ensureConsole();
}

void Program::applyOptions() {
    frmOption::SetProp(m_model, m_board.get(), m_console.get(), *m_messages);
}

void Program::loadSettings() {
    frmCtl& console = ensureConsole();
    settingsbinder::LoadSettings(m_settings, m_companion, *m_board, m_model, console, *m_messages);
    consoleTakesCompanion();
}

void Program::consoleTakesCompanion() {
    // The companion's settings, now in the model, into what uses them. The plug-in's company
    // list is filled by now; a backlight button pressed runs its handler.
    frmCtl& console = *m_console;
    const SpeechVoice own = m_speech->voice();
    if (const SpeechVoice voice = m_model.voice(own); voice != own)
        m_speech->setVoice(voice);
    if (const std::optional<int> state = m_model.backlight())
        console.pressBacklight(*state);
    if (const std::optional<QString> company = m_model.company())
        console.chooseCompany(*company);
    if (const std::optional<int> lead = m_model.replayLead())
        m_replay->setLeadSeconds(*lead);
}

void Program::saveSettings() {
    frmCtl& console = ensureConsole();
    // Another program holds the file: what it saves is not overwritten.
    if (!m_lock.maySave())
        return;
    // What the speech component, the console and the replay hold goes into the model first.
    m_model.setVoice(m_speech->voice());
    m_model.setBacklight(console.checkedBacklight());
    m_model.setCompany(console.companyName());
    m_model.setReplayLead(m_replay->leadSeconds());
    settingsbinder::SaveSettings(m_settings, m_companion, *m_board, m_model, console, *m_messages);
}

void Program::startUp(std::function<void()> started) {
    // Only a confirmed exit ends the program; no window's closing does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_whenStarted = std::move(started);
    Form1& board = *m_board;
    m_sound->CloseAllSnd();
    mdl257_000::ClearDegit(&board);
    // The board first: the model's defaults and the board's and the model's part of the
    // settings, then the board shaped at its place and shown. The console follows once the
    // board has painted, so that nothing of it keeps the board from the screen.
    mdl257_000::SetModelDefault(board, m_model);
    applyOptions();
    askForPlace(board, QPoint(0, 0));
    m_pendingLoad =
        settingsbinder::LoadBoardPart(m_settings, m_companion, board, m_model, *m_messages);
    // What the console's backlight will show (the companion's state), from the first paint.
    frmOption::ShowBacklightOnBoard(m_model, &board);
    board.applyRoundRegion();
    board.show();
    if (m_recording) {
        // A recording has no screen to be first on.
        startConsole();
        return;
    }
    // One turn after the paint, so that what waits for it runs first.
    afterFirstPaint(board,
                    [this] { QTimer::singleShot(0, m_board.get(), [this] { startConsole(); }); });
}

void Program::startConsole() {
    Form1& board = *m_board;
    // The console's load step, its options and its part of the settings, all before it is
    // shown and can take any input; it asks for its place before it is shown, as the board.
    frmCtl& console = ensureConsole();
    applyOptions();
    console.placeAtBottomRight();
    const settingsbinder::PendingLoad pending = std::exchange(m_pendingLoad, {});
    const mdlIniIoEx::FileFailure failure =
        settingsbinder::LoadConsolePart(m_settings, pending, board, m_model, console, *m_messages);
    consoleTakesCompanion();
    // A size set while it was hidden (the preview's opener) reaches the native window at the
    // show, and with it the client's corner as the place: taken over now, and the place asked
    // for once more as the frame's corner.
    if (QWindow* handle = console.windowHandle(); handle && handle->size() != console.size())
        handle->resize(console.size());
    askForPlace(console, console.pos());
    console.show();
    console.raise();
    // The console is the board's tool window: above it, whatever the board does.
    announceOwner(console, &board);
    // Once more when the window manager has surely taken the board in: it maps windows in its
    // own time, and a relation to a window it does not know yet is lost.
    QTimer::singleShot(500, &console, [&console, &board] { announceOwner(console, &board); });
    if (!m_recording && m_lock.take(m_settings.path()) == mdlIniIoEx::SettingsLock::State::InUse)
        m_messages->tell(
            {QCoreApplication::translate("Program", "ルミナRir4"),
             mdlIniIoEx::SettingsLock::inUseText(m_settings.path(), m_lock.holderPid())},
            &console);
    // The load's failures, over the console shown.
    settingsbinder::TellLoadFailures(m_settings, m_companion, pending, failure, board, console,
                                     *m_messages);
    // What waits for the first paint (the sound libraries) starts once both windows are on the
    // screen, so that it takes no time from either.
    if (m_own)
        afterFirstPaint(console, [own = m_own.get()] { own->afterFirstPaint(); });
    // The console is where the operator works; the board takes no keys.
    console.takeFocus();
    m_started = true;
    if (m_whenStarted)
        std::exchange(m_whenStarted, nullptr)();
}
