#include "app/Program.h"

#include "app/FirstPaintExit.h"
#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/frmCtl.h"
#include "faredata/FarePanel.h"
#include "reslib/WindowPlace.h"
#include "settings/frmOption.h"
#include "settings/mdlIniIoEx.h"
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
    : m_own(std::make_unique<SystemServices>()), m_sound(&m_own->sound), m_speech(&m_own->speech),
      m_preview(&m_own->preview), m_tape(*m_speech), m_settings(settingsPath),
      m_board(std::make_unique<Form1>()) {}

Program::Program(const ProgramServices& services, const QString& settingsPath)
    : m_sound(&services.sound), m_speech(&services.speech), m_preview(&services.preview),
      m_tape(*m_speech), m_settings(settingsPath), m_board(std::make_unique<Form1>()) {}

Program::~Program() = default;

frmOption& Program::ensureOptions() {
    if (!m_options)
        m_options = std::make_unique<frmOption>(m_board.get());
    return *m_options;
}

frmCtl& Program::ensureConsole() {
    if (m_console)
        return *m_console;
    frmOption& options = ensureOptions();
    m_farePanel = std::make_unique<FarePanel>(*m_board, options, *m_sound, m_tape, *m_preview);
    // The console's load step runs in its constructor: the board's caption, the ten-key
    // regions, the speech component.
    m_console = std::make_unique<frmCtl>(
        ConsolePeers{*m_sound, m_tape, m_board.get(), &options, m_farePanel.get(), &m_settings});
    m_farePanel->attachConsole(*m_console);
    options.attachConsole(m_console.get());
    if (m_own)
        m_own->preview.attach(options, *m_farePanel, *m_console);
    m_board->consoleWindow = m_console.get();
    // A close of the board asks the console's exit question, as a close of the console does.
    QObject::connect(m_board.get(), &Form1::closeRequested, m_console.get(),
                     [console = m_console.get()] { console->confirmExit(); });
    return *m_console;
}

void Program::buildWindows() {
    ensureConsole();
}

void Program::startUp() {
    // Only a confirmed exit ends the program; no window's closing does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Form1& board = *m_board;
    m_sound->CloseAllSnd();
    mdl257_000::ClearDegit(&board);
    // The model's defaults are the first use of the options window. Applying the options at
    // their end reads the console's backlight buttons, so the console exists before that.
    frmOption& options = ensureOptions();
    frmCtl& console = ensureConsole();
    mdl257_000::SetModelDefault(board, options);

    console.show();
    console.raise();
    board.move(0, 0);
    console.placeAtBottomRight();
    board.applyRoundRegion();
    board.update();
    m_settings.LoadSettings(board, options, console);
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
