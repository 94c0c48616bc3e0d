#pragma once
// console/: the operator console frmCtl ("集中操作盤"): its layout (frmCtl_layout.cpp), the
// two entry panels for route and section (frmCtl_entry.cpp), its life from the load steps to
// the confirmed exit with the settings, version and scroll controls (frmCtl_lifecycle.cpp), its
// keyboard use and where the focus goes (frmCtl_keys.cpp),
// the backlight buttons (frmCtl_backlight.cpp) and the ticket preview's opener and copy menu
// (frmCtl_preview.cpp). The program's owner (app/Program.h) creates it with what it works with
// (ConsolePeers): the board and its stop-name strip, the options model, the sound player, the
// announcement tape, and the actions its keys start (Reset, stepping, the display clear, the
// options window, the settings save), which the owner carries out, handing each the console's
// inputs (ConsoleView.h). The fare panel reaches the console through ride/ConsoleView.h only.

#include "ride/ConsoleView.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class AnnouncementTape;
class Form1;
class Messages;
class OptionsModel;
class SoundPlayer;
class WindowSystemCloses;
namespace ticket {
struct PlgInfo;
}

class QAction;
class QImage;
class QCheckBox;
class QContextMenuEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;
class QScrollBar;
class QWheelEvent;
class QKeyEvent;
class QMoveEvent;
class QTimer;

// What the console's keys start beyond the console itself, each press with what the console
// holds (rideInputs()). An empty action is left out (a test of the console alone).
struct ConsoleActions {
    std::function<void(const KeyedEntry&, const ConsoleInputs&)> reset; // with the entry keyed
    std::function<void(const ConsoleInputs&)> dataBack;
    std::function<void(const ConsoleInputs&)> dataForward;
    std::function<void(bool pressed, const ConsoleInputs&)> displayClear;
    std::function<void(const ConsoleInputs&)> tapeNext; // 送り: the announce-and-step rule
    std::function<void(const ConsoleInputs&)> tapeBack; // 戻し
    std::function<QString()> currentStopName; // the stop on the board, empty before a route
    std::function<void()> showOptionsWindow;  // the options window, modally
    std::function<void()> saveOnExit;         // the settings file, at the confirmed exit
    std::function<void()> showReplayWindow;   // the replay's window "自動運行"
    std::function<void()> voiceAdjusted;      // the voice dialog (cmdTapeSet) has closed
    // The interface's language for the next start (settingstable::languageNames()), chosen on
    // the console's menu, and the one chosen so far (nullopt: none, the locale's).
    std::function<void(int language)> chooseLanguage;
    std::function<std::optional<int>()> chosenLanguage;
    // The context menu's English names: shown in turn with the Japanese ones or not, and how
    // long each name stands on the strip (seconds). The menu shows what the options hold.
    std::function<void(bool)> englishChosen;
    std::function<void(int)> englishSecondsChosen;
};

// What the console works with besides its own controls. Board and options are missing only in
// a test of the console alone; the console then leaves out what needs them.
struct ConsolePeers {
    SoundPlayer& sound;
    AnnouncementTape& tape;
    Messages& messages; // the exit question, a panel picture that does not load
    Form1* board = nullptr;
    const OptionsModel* options = nullptr;
    ConsoleActions actions;
};

class frmCtl : public QWidget, public ConsoleView {
    Q_OBJECT

public:
    explicit frmCtl(const ConsolePeers& peers, QWidget* parent = nullptr);
    ~frmCtl() override;

    // ---- Controls, by their names; indexed controls as arrays. ----
    // Entry panels: [0] digit lists, [1] ten-key. They lie on top of each other.
    std::array<QFrame*, 2> Frame1{};
    // List panel.
    QLabel* Label5 = nullptr;            // "系統設定"
    QLabel* Label6 = nullptr;            // "系　統"
    QLabel* Label7 = nullptr;            // "区間"
    std::array<QListWidget*, 5> List2{}; // route digits, most significant first
    QLabel* Picture1 = nullptr;          // black bar between route and section lists
    std::array<QListWidget*, 3> List3{}; // section digits, most significant first
    // Reset buttons: [0] on the list panel, [1] on the ten-key panel.
    std::array<QPushButton*, 2> Command1{};
    // Ten-key panel: display frame, route display, "-", section display, keys 0..9, 系統, 区間.
    QLabel* Label9 = nullptr;
    std::array<QLabel*, 3> Label2{};
    std::array<QPushButton*, 12> CommandButton1{};

    // Data back [0], data forward [1]; display clear (a push button that stays down).
    std::array<QPushButton*, 2> Command2{};
    QPushButton* Check1 = nullptr;

    // Backlight: OFF, ON1, ON2, one selected at a time.
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 3> Option4{};

    // Scroll settings and the late-night fare box.
    QFrame* Frame6 = nullptr;
    std::array<QLabel*, 2> Label3{};
    std::array<QScrollBar*, 2> HScroll1{}; // [0] speed 2000..1, [1] start wait 3000..0
    std::array<QLabel*, 2> Label1{};       // the values of HScroll1
    QCheckBox* Check2 = nullptr;           // "深夜料金"

    // Announcement group.
    QGroupBox* grpK_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr;
    QPushButton* cmdTapeNext = nullptr;
    QPushButton* cmdTapeStop = nullptr;
    QPushButton* cmdTapeSet = nullptr;

    QPushButton* Command4 = nullptr; // "設定..."
    QPushButton* Command8 = nullptr; // "ﾊﾞｰｼﾞｮﾝ"

    // Ticket preview: the opener and, beyond the console's right edge, the preview itself.
    QPushButton* Check4 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr;

    // ---- State. ----
    // The entry panel last sent to the back (0: lists behind, 1: ten-key behind). Saved with
    // the console's state.
    qint16 EntryMode = 1;
    // Where ten-key digits go: -1 route display, 0 section display. Not saved.
    qint16 TenKeyMode = 0;

    // ---- Start-up. ----
    // The load steps: the board's caption, the ten-key regions, the speech component.
    void Form_Load();
    // Moves the console, frame included, to the bottom-right corner of the screen's available
    // area (the screen less the task bars and docks). A window manager adds the frame only
    // after the window is shown: until the console is moved otherwise (the stored place, the
    // operator), it goes to the corner again whenever its frame or the available area changes.
    void placeAtBottomRight();
    // After the stored places are taken: a stored console place that covers the board, where
    // the corner would not, is given up for the corner. A place kept under another display
    // scale lands elsewhere on the screen (half as far under half the scale), often on the board.
    void keepClearOfBoard();
    // Where the available area comes from: the console's screen unless a test puts its own in.
    void setAvailableAreaSource(std::function<QRect()> area);

    // Makes the console the active window with the keyboard focus on a control of the entry
    // panel in front (unless the focus already is on a control that can take keys), and lets
    // every control show its focus mark. Start-up calls it, and the console itself after each
    // dialog and message box.
    void takeFocus();
    // The entry panel in front: 0 the digit lists, 1 the ten-key.
    int frontPanel() const;

    // ---- What the fare panel and the options ask of the console. ----
    // Route and section as keyed on entry panel `panel`: 0 the digit lists (the selected digit
    // of each list, none for a list without a selection), 1 the ten-key displays.
    using Entry = KeyedEntry;
    Entry entry(int panel) const;
    // What a press of the ride takes from the console: Check2, the ticket picture's size and
    // the company chosen.
    ConsoleInputs rideInputs() const;
    ConsoleInputs inputs() const override { return rideInputs(); }
    // A press's result, in the order Reset and the display clear change the console: the
    // announcement group (setTapeLoaded), the stepping controls, the display clear's lock, the
    // ticket picture.
    void takeResult(const PressResult& result) override;
    // Data back, data forward and the display clear, which Reset enables.
    void setSteppingEnabled(bool on);
    // The display clear: while `cleared` the entry panels, the stepping buttons, the
    // announcement group and the scroll settings are disabled; afterwards they are enabled
    // again, the announcement group only when `tapeUsable`.
    void setDisplayCleared(bool cleared, bool tapeUsable);
    // Check2: the late-night tariff is on.
    bool lateNight() const;
    // Reset has read the route's announcement file (`read`) or failed to: with a speech
    // component the announcement group and its buttons come on; without a file the group goes
    // off.
    void setTapeLoaded(bool read);
    // The backlight button that is down (0 OFF, 1 ON1, 2 ON2), if any.
    std::optional<int> checkedBacklight() const;
    // Presses backlight button Option4(s) (its handler runs, as for a click).
    void pressBacklight(int s);

    // ---- The settings file (frmCtl_info.cpp). ----
    void GetCtrlDataInfo(mdlIniIoEx::CtrlDataInfo& info) const;
    // The window's place (unless no screen would show it there), the scroll bars (their
    // handlers run), EntryMode, the preview opener, the late-night box, then the panel switch.
    // A value a control refuses ends the writes with that failure.
    mdlIniIoEx::FileFailure SetCtrlDataInfo(const mdlIniIoEx::CtrlDataInfo& info);
    // The failure SetCtrlDataInfo would end with, found without a console: the board's part of
    // a load goes through only when the console's would.
    static mdlIniIoEx::FileFailure checkCtrlDataInfo(const mdlIniIoEx::CtrlDataInfo& info);
    // The scroll bars' ranges: the strip's speed and its start wait.
    static constexpr int kSpeedMin = 1, kSpeedMax = 2000;
    static constexpr int kStartWaitMin = 0, kStartWaitMax = 3000;

    // ---- Entry panels. ----
    // Sends panel i to the back and records it in EntryMode; the other one shows.
    void Frame1_DblClick(int i);
    void CommandButton1_Click(int k);
    void List2_Click(int i);
    void List3_Click(int i);
    void Command1_Click(int i);
    // Keys `route` and `section` (digits) on the ten-key as the operator does, 系統 and its
    // digits, then 区間 and its digits, and presses its リセット.
    void keyOnTenKey(const QString& route, const QString& section);
    // Keys them in the entry panel in front, as the operator would: on the ten-key, or on the
    // digit lists (each on its digit), then that panel's リセット.
    void keyInFront(const QString& route, const QString& section);

    // ---- Lifecycle. ----
    // Asks the exit question; true when the program is ending (the exit sequence has run).
    bool confirmExit();
    // Whether a confirmed exit has run its sequence: the program is ending.
    bool exiting() const { return m_exiting; }
    void Command4_Click();
    void Command8_Click();
    void HScroll1_Change(int i);
    // Ends the program at the end of a confirmed exit; QCoreApplication::exit(0) unless a test
    // puts its own in.
    void setQuitHandler(std::function<void()> quit);

    // ---- Announcement tape (frmCtl_tape.cpp). ----
    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click();
    void cmdTapeSet_Click();

    // ---- Ticket preview. ----
    // Opens (pressed) or closes the preview at the console's right.
    void Check4_Click();
    // Empties the clipboard and puts the preview's picture on it.
    void MnuHideCopy_Click();
    // The ticket picture: its size in pixels (a plug-in sets it), and a drawing to show. A
    // ticket larger than the preview area is shown whole, scaled down without smoothing; the
    // copy keeps its full size.
    QSize ticketPictureSize() const;
    void setTicketPictureSize(int width, int height);
    void setTicketPicture(const QImage& picture);
    // The company list Combo1 (a plug-in appends its names): emptied before another plug-in
    // is chosen; the position chosen, -1 for none.
    void clearCompanies();
    int companyIndex() const;
    // The company chosen in Combo1, by its name; none when nothing (or no name) is chosen.
    std::optional<QString> companyName() const;
    // Chooses the company of Combo1 named `name`; false (nothing changes) when none is.
    bool chooseCompany(const QString& name);
    // The plug-in's picture size and its companies (none chosen yet) onto the preview; the
    // plug-in is read from `path`, and nothing changes when it is no plug-in.
    void takePlugin(const QString& path);
    void takePlugin(const QString& path, const ticket::PlgInfo& info);

    // ---- Backlight. ----
    // Applies backlight state s (0 OFF, 1 ON1, 2 ON2) to the board.
    void Option4_Click(int s);
    // The state of the selected backlight button: 0 for OFF, else 1 for ON1, else 2.
    int selectedBacklight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The console's own menu: 自動運行... (frmCtl_replay.cpp).
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildControls();
    void connectStepping();
    void connectTape();
    // The announcement group after the speech component was or was not created.
    void showSpeechState();
    // The speech component has answered (at the load, or later for one that opens once the
    // windows have painted): the announcement group as it would stand had it answered at the
    // load, with the display clear and the announcement file of a Reset since then applied.
    void speechCreated();
    // Plays the entry sound of options box `box` on "S1", asynchronously.
    void playEntrySound(int box);
    // The wheel over a digit list picks the next or previous digit, so that the digit the list
    // shows is the one chosen. False when `watched` is no digit list's viewport.
    bool wheelOnDigitList(QObject* watched, QWheelEvent* event);
    // Up, Down and a typed digit on a digit list choose its digit, with the list's sound.
    bool keyOnDigitList(QObject* watched, QKeyEvent* event);
    // The route (List2) or section (List3) digit list that `watched` is, or whose viewport it
    // is; `route` tells which.
    QListWidget* digitListOf(const QObject* watched, bool& route) const;
    // Where a step of `list` starts: its chosen digit, else the one it shows.
    static int digitListRow(const QListWidget* list);
    void chooseDigit(QListWidget* list, int row, bool route);
    void styleControls();
    void connectEntry();
    void connectLifecycle();
    void connectBacklight();
    void connectPreview();
    // After the preview opened or closed: the console within the available area.
    void keepPreviewOnScreen(bool open);
    // A mouse button pressed on the preview picture: the copy menu for the right button.
    bool previewMousePress(QMouseEvent* event);
    void shapeTenKeys();
    // Keys and focus (frmCtl_keys.cpp): the keyboard's keys for the console's keys, their
    // tooltips, the focus after a dialog.
    void connectKeys();
    // The menu and the key that open the replay's window (frmCtl_replay.cpp).
    void connectReplay();
    // The menu's choice of the interface's language (frmCtl_language.cpp).
    void connectLanguage();
    // The console's own context menu, made at its first entry.
    void connectEnglish();
    // The console's context menu, made on first use.
    QMenu* contextMenu();
    // Only the panel in front is shown: the one behind is out of the tab order and takes no
    // key.
    void showFrontPanelOnly();
    // The ten-key key that keyboard key `key` presses, -1 for none.
    int tenKeyFor(const QKeyEvent* event) const;
    // The focus to the first control of the panel in front that takes keys.
    void focusFrontPanel();
    // A modal window has closed: the focus comes back to the console once none is left.
    void afterModalClosed();
    // The corner of the available area for the current frame and size.
    void moveToCorner();
    // Holds `place`, the stored place just asked for, until the window manager has framed the
    // console (see holdStoredPlace).
    void holdPlace(const QPoint& place);
    // A window manager may frame the console after it was shown and its place asked for, and
    // then keep the client's corner there, the frame above and to the left of it: once the
    // frame is known (or changes), the stored place is asked for once more by the frame known.
    // Held until the frame's corner is there, or the console is moved otherwise while framed.
    void holdStoredPlace();
    // Moves the console's frame to `place`; a stored place still held becomes `place`.
    void moveHeld(const QPoint& place);
    // The frame margins of the native window, none until the window manager reports a frame.
    QMargins knownFrame() const;
    QRect availableArea() const;
    // Clears the strip, closes the sounds, releases the speech component, saves the settings
    // and ends the program.
    void runExitSequence();

    SoundPlayer& m_sound;
    AnnouncementTape& m_tape;
    Messages& m_messages;
    QPointer<Form1> m_board;
    const OptionsModel* m_options;
    ConsoleActions m_actions;
    std::function<void()> m_quit;
    bool m_exiting = false;
    bool m_asking = false;
    // The window system's closes of the console and the board (reslib/WindowClose.h).
    std::unique_ptr<WindowSystemCloses> m_consoleCloses;
    std::unique_ptr<WindowSystemCloses> m_boardCloses;
    bool m_askAgain = false; // a close came while the question was on its way
    std::function<QRect()> m_availableArea;
    // Kept at the corner until moved otherwise; the frame margins and place it was put at.
    bool m_keepAtCorner = false;
    bool m_storedPlaceTaken = false; // by the last SetCtrlDataInfo, until keepClearOfBoard
    QMargins m_cornerFrame;
    QPoint m_cornerPlace;
    QTimer* m_cornerCheck = nullptr;
    int m_cornerChecks = 0;
    // The stored place held until the frame is known, and the frame margins it was asked by.
    std::optional<QPoint> m_heldPlace;
    QMargins m_heldFrame;
    // How far the console moved left to show the preview, given back when it closes.
    int m_previewShift = 0;
    // The ten-key key held down by a keyboard key (shown pressed until it is let go).
    QPointer<QPushButton> m_heldKey;
    // The console's control that last had the focus.
    QPointer<QWidget> m_lastFocus;
    // The ticket at the plug-in's size, which the copy takes; the picture shows it scaled
    // down to the preview area when it is larger. Unset until a plug-in sizes it.
    QSize m_ticketSize;
    QImage m_ticketPicture;
    // What a speech component answering late must take into account.
    bool m_displayCleared = false;
    enum class TapeRead { NotYet, Read, Failed } m_tapeRead = TapeRead::NotYet;
    QMenu* m_menu = nullptr;
};
