#include "app/Program.h"

#include "app/FirstPaintExit.h"
#include "app/SettingsBinder.h"
#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/frmCtl.h"
#include "faredata/RouteEntry.h"
#include "faredata/TimetableFile.h"
#include "options/frmOption.h"
#include "replay/frmReplay.h"
#include "reslib/Clock.h"
#include "reslib/Messages.h"
#include "reslib/WindowPlace.h"
#include "ride/FarePanel.h"
#include "ride/Replay.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/Speech.h"
#include "sound/SystemSpeech.h"
#include "sound/mdlSndAPI.h"
#include "ticket/ConsoleTicketPreview.h"

#include <QGuiApplication>
#include <QTimer>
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
          preview(options) {}
    ~SystemServices() {
        if (waveLibraries.joinable())
            waveLibraries.join();
    }

    // Once the board has painted: the speech engine opens on its own thread and answers the
    // console's creation of it, the sound output opens and starts idle on its own, and the wave
    // decoder's libraries are opened, so that neither the start nor the first sound waits for
    // them.
    void afterFirstPaint() {
        speech.open();
        if (auto* device = dynamic_cast<DeviceSoundOutput*>(output.get()))
            device->prepare();
        waveLibraries = std::thread(openWaveLibraries);
    }

    SoundMixer mixer;
    std::unique_ptr<SoundOutput> output;
    EngineSoundPlayer sound;
    SystemSpeech speech;
    ConsoleTicketPreview preview;
    DesktopMessages messages;
    std::thread waveLibraries;
};

Program::Program(const QString& settingsPath, int recordFps, Messages* messages)
    : m_own(std::make_unique<SystemServices>(m_model, recordFps)), m_sound(&m_own->sound),
      m_speech(&m_own->speech), m_preview(&m_own->preview),
      m_messages(messages ? messages : &m_own->messages), m_tape(*m_speech),
      m_settings(settingsPath), m_companion(mdlIniIoEx::companionPathFor(settingsPath), m_speech),
      m_board(std::make_unique<Form1>()) {}

Program::Program(const ProgramServices& services, const QString& settingsPath)
    : m_sound(&services.sound), m_speech(&services.speech), m_preview(&services.preview),
      m_messages(&services.messages), m_tape(*m_speech), m_settings(settingsPath),
      m_companion(mdlIniIoEx::companionPathFor(settingsPath), m_speech),
      m_board(std::make_unique<Form1>()) {}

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
    // A replay under way stops at a Reset (another route), pauses at the display clear, and
    // goes on from the stop the operator steps the board to.
    actions.reset = [this](const KeyedEntry& entry) {
        m_replay->stop();
        m_farePanel->Reset(entry);
        if (m_replayWindow)
            m_replayWindow->routeChanged();
    };
    actions.dataBack = [this] {
        m_farePanel->DataBack();
        m_replay->boardStepped();
    };
    actions.dataForward = [this] {
        m_farePanel->DataForward();
        m_replay->boardStepped();
    };
    actions.displayClear = [this](bool pressed) {
        if (pressed)
            m_replay->pause();
        m_farePanel->DisplayClear(pressed);
    };
    actions.showReplayWindow = [this] { openReplayWindow(); };
    actions.currentStopName = [this] { return m_farePanel->route().currentStop().StopName; };
    actions.showOptionsWindow = [this] { openOptions(); };
    actions.saveOnExit = [this] { saveSettings(); };
    // The console's load step runs in its constructor: the board's caption, the ten-key
    // regions, the speech component.
    m_console = std::make_unique<frmCtl>(
        ConsolePeers{*m_sound, m_tape, *m_messages, m_board.get(), &m_model, std::move(actions)});
    m_farePanel = std::make_unique<FarePanel>(*m_board, *m_console, m_model, *m_sound, m_tape,
                                              *m_preview, *m_messages);
    m_replay = std::make_unique<Replay>(*m_farePanel, m_tape, *m_sound, m_model, appClock());
    frmCtl* console = m_console.get();
    // The console is locked while the board's cell settings dialog is open.
    QObject::connect(m_board.get(), &Form1::cellDialogOpen, console,
                     [console](bool open) { console->setEnabled(!open); });
    // A close of the board asks the console's exit question, as a close of the console does.
    QObject::connect(m_board.get(), &Form1::closeRequested, console,
                     [console] { console->confirmExit(); });
    return *m_console;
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
    if (frmOption* window = options())
        window->runModal();
}

void Program::openReplayWindow() {
    if (!m_replay)
        return;
    if (!m_replayWindow) {
        m_replayWindow = std::make_unique<frmReplay>(*m_replay, m_console.get());
        QObject::connect(m_replay.get(), &Replay::changed, m_replayWindow.get(),
                         &frmReplay::refresh);
        // First shown just above the console, right-aligned with it, clear of the board.
        m_replayWindow->adjustSize();
        const QRect console = m_console->frameGeometry();
        m_replayWindow->move(std::max(console.right() - m_replayWindow->width(), 0),
                             std::max(console.top() - m_replayWindow->height() - 40, 0));
    }
    m_replayWindow->show();
    m_replayWindow->raise();
    m_replayWindow->activateWindow();
}

bool Program::startReplay(const QString& route, const QString& section, int speed, QString* why) {
    frmCtl& console = ensureConsole();
    // The timetable is looked for before anything is keyed, so that a route without one
    // changes nothing.
    const QString stem = DataIo::routeFileStem(route);
    const QString path = DataIo::timetablePathFor(
        DataIo::withFolderSeparator(m_model.fareFolder()) + stem + QStringLiteral(".hy3"));
    const DataIo::TimetableData times = DataIo::readTimetableFile(path);
    if (!times.ok()) {
        if (why)
            *why = times.status == DataIo::TimetableStatus::Missing
                       ? QStringLiteral("route %1 has no timetable: there is no file %2")
                             .arg(stem, path)
                       : QStringLiteral("%1: %2").arg(path, DataIo::timetableProblem(times));
        return false;
    }
    console.keyOnTenKey(route, section);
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
    settingsbinder::LoadSettings(m_settings, m_companion, *m_board, m_model, ensureConsole(),
                                 *m_messages);
    if (const std::optional<int> lead = m_companion.replayLead())
        m_replay->setLeadSeconds(*lead);
}

void Program::saveSettings() {
    ensureConsole();
    m_companion.setReplayLead(m_replay->leadSeconds());
    settingsbinder::SaveSettings(m_settings, m_companion, *m_board, m_model, *m_console,
                                 *m_messages);
}

void Program::startUp() {
    // Only a confirmed exit ends the program; no window's closing does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Form1& board = *m_board;
    m_sound->CloseAllSnd();
    mdl257_000::ClearDegit(&board);
    // Applying the model's defaults reads the console's backlight buttons, so the console
    // exists before that.
    frmCtl& console = ensureConsole();
    mdl257_000::SetModelDefault(board, m_model);
    applyOptions();

    console.show();
    console.raise();
    board.move(0, 0);
    console.placeAtBottomRight();
    board.applyRoundRegion();
    board.update();
    loadSettings();
    board.show();
    if (m_own)
        afterFirstPaint(board, [own = m_own.get()] { own->afterFirstPaint(); });
    // The console is the board's tool window: above it, whatever the board does.
    announceOwner(console, &board);
    // Once more when the window manager has surely taken the board in: it maps windows in its
    // own time, and a relation to a window it does not know yet is lost.
    QTimer::singleShot(500, &console, [&console, &board] { announceOwner(console, &board); });
    // The console is where the operator works; the board takes no keys.
    console.takeFocus();
}
