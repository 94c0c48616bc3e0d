#include "app/Program.h"

#include "app/FirstPaintExit.h"
#include "app/SettingsBinder.h"
#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/WindowPlace.h"
#include "ride/FarePanel.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/Speech.h"
#include "sound/SystemSpeech.h"
#include "sound/mdlSndAPI.h"
#include "ticket/ConsoleTicketPreview.h"

#include <QGuiApplication>
#include <QTimer>

#include <thread>

struct Program::SystemServices {
    explicit SystemServices(const OptionsModel& options) : preview(options) {}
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
        output.prepare();
        waveLibraries = std::thread(openWaveLibraries);
    }

    SoundMixer mixer;
    DeviceSoundOutput output{mixer};
    EngineSoundPlayer sound{mixer, output, systemDecoders(mixer.format())};
    SystemSpeech speech{mixer, output};
    ConsoleTicketPreview preview;
    std::thread waveLibraries;
};

Program::Program(const QString& settingsPath)
    : m_own(std::make_unique<SystemServices>(m_model)), m_sound(&m_own->sound),
      m_speech(&m_own->speech), m_preview(&m_own->preview), m_tape(*m_speech),
      m_settings(settingsPath), m_companion(mdlIniIoEx::companionPathFor(settingsPath), m_speech),
      m_board(std::make_unique<Form1>()) {}

Program::Program(const ProgramServices& services, const QString& settingsPath)
    : m_sound(&services.sound), m_speech(&services.speech), m_preview(&services.preview),
      m_tape(*m_speech), m_settings(settingsPath),
      m_companion(mdlIniIoEx::companionPathFor(settingsPath), m_speech),
      m_board(std::make_unique<Form1>()) {}

Program::~Program() = default;

frmCtl& Program::ensureConsole() {
    if (m_console)
        return *m_console;
    // The console's keys reach the fare panel, built right after it, through the owner.
    ConsoleActions actions;
    actions.reset = [this](const KeyedEntry& entry) { m_farePanel->Reset(entry); };
    actions.dataBack = [this] { m_farePanel->DataBack(); };
    actions.dataForward = [this] { m_farePanel->DataForward(); };
    actions.displayClear = [this](bool pressed) { m_farePanel->DisplayClear(pressed); };
    actions.currentStopName = [this] { return m_farePanel->route().currentStop().StopName; };
    actions.showOptionsWindow = [this] { openOptions(); };
    actions.saveOnExit = [this] { saveSettings(); };
    // The console's load step runs in its constructor: the board's caption, the ten-key
    // regions, the speech component.
    m_console = std::make_unique<frmCtl>(
        ConsolePeers{*m_sound, m_tape, m_board.get(), &m_model, std::move(actions)});
    m_farePanel =
        std::make_unique<FarePanel>(*m_board, *m_console, m_model, *m_sound, m_tape, *m_preview);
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
        m_options = std::make_unique<frmOption>(m_model, m_board.get(), m_console.get());
    return m_options.get();
}

void Program::openOptions() {
    if (frmOption* window = options())
        window->runModal();
}

void Program::buildWindows() {
    ensureConsole();
}

void Program::applyOptions() {
    frmOption::SetProp(m_model, m_board.get(), m_console.get());
}

void Program::loadSettings() {
    settingsbinder::LoadSettings(m_settings, m_companion, *m_board, m_model, ensureConsole());
}

void Program::saveSettings() {
    settingsbinder::SaveSettings(m_settings, m_companion, *m_board, m_model, ensureConsole());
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
