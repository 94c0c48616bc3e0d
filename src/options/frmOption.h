#pragma once
// options/: the options window frmOption ("オプション"), a view of the options model
// (settings/OptionsModel.h). The program's owner (app/Program.h) builds it the first time
// 設定... opens it; each opening fills its controls from the model, and every change of a
// control is written back into the model at once, so that the model stays the one store of the
// options. OK applies the visual options (SetProp) onto the board (Form1), the stop-name strip
// and the console's backlight (frmCtl). The window's layout is data (frmOptionLayout.h); its
// handlers are grouped by concern: frmOption.cpp (creation, pages, load step, OK),
// frmOption_rules.cpp (enabling rules), frmOption_dialogs.cpp (folder, colour, file and date
// dialogs), frmOption_SetProp.cpp (applying the options), frmOption_info.cpp (the model into
// the controls and back), frmOption_plugin.cpp (the ticket plug-in page).
//
// Indexed controls are arrays indexed as the layout numbers them; an index the layout does
// not use holds nullptr (Label4[0], Label5[0], Label1[6], Label1[8], txtSelectSound[2],
// cmdSelectSound[2]).

#include "reslib/OleColor.h"
#include "settings/OptionsModel.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <optional>

namespace settingstable {
struct Setting;
}
namespace ticket {
struct PlgInfo;
}

class ColorButton;
class Form1;
class Messages;
class frmCtl;
class K_Degit;
class PushOptionButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmOption : public QDialog {
    Q_OBJECT

public:
    // The window shows and edits `model`. `board` receives the visual options and holds the
    // window above it, `console` its backlight and the plug-in's picture size and companies;
    // without them (a test of the window alone) those parts are left out.
    // Its messages (a plug-in that does not load, no file browser) go through `messages`.
    frmOption(OptionsModel& model, Messages& messages, Form1* board = nullptr,
              frmCtl* console = nullptr, QWidget* parent = nullptr);
    ~frmOption() override;

    // Fills the controls from the model, then runs the window modally until OK.
    int runModal();

    // Copies the visual options of `model` onto the board, the strip and the console's
    // backlight; a missing board leaves its part out, and without a console the model's
    // backlight state goes onto the board (ShowBacklightOnBoard). A label style the board
    // cannot caption is told through `messages`.
    static void SetProp(const OptionsModel& model, Form1* board, frmCtl* console,
                        Messages& messages);
    // The same for this window's model, board and console.
    void SetProp();
    // The model's backlight state (OFF without one) on the board as the console's button
    // shows it: its panel picture and the labels' colour. A user's picture that cannot be read
    // leaves the board's picture and is told by the console's button.
    static void ShowBacklightOnBoard(const OptionsModel& model, Form1* board);

    // ---- The model and the controls (frmOption_info.cpp). ----
    // The controls into `info`; nothing changes on screen.
    void GetOptionInfo(mdlIniIoEx::OptionInfo& info) const;
    // `info` into the controls, in the order their handlers need, and then into the model. A
    // value a control refuses (a list position beyond its entries, a check box value other
    // than 0, 1, 2) ends the writes with that failure; what was written before stays.
    mdlIniIoEx::FileFailure SetOptionInfo(const mdlIniIoEx::OptionInfo& info);
    // The model into the controls, as each opening does.
    void showModel();
    // The control a setting of the settings table stands for (settings/SettingsTable.h), by
    // the control's name there; nullptr for a setting of no control of this window.
    QWidget* settingControl(const settingstable::Setting& setting) const;
    // ---- The ticket plug-in (frmOption_plugin.cpp). ----
    // Loads the plug-in at `path`: its notes into txtPlginComment, what it can print into
    // List1, and, with `toConsole`, its picture size and companies onto the console. 2 when
    // it loaded; 0 for an empty path or a file that is no plug-in (nothing changes; the
    // reasons go to standard error).
    qint32 SetPlgin(const QString& path, bool toConsole = true);
    // Takes the path typed into txtSeiriPlgDir, as leaving the field and OK do; nothing when it
    // is the path taken last. An empty text clears the plug-in as Command11 does; a plug-in is
    // taken as a chosen one (Command1); a text that names no plug-in is refused as a chosen
    // one is: the message, and the box back at the previous path. False when refused.
    bool takeTypedPlugin();
    // The lines List1 shows for a plug-in's record.
    static QStringList pluginProperties(const ticket::PlgInfo& info);
    // Fills the label-style list Combo2 and chooses its first entry.
    void AddComboItem();
    // Folder dialog; the chosen folder or an empty text. The argument is not used.
    QString GetPathString(const QString& defaultFolder = QString());
    // Colour dialog starting from the button's face colour; a confirmed colour becomes the face.
    void GetBtnColor(ColorButton* button);

    // Index of the page frame in front (0..5).
    int currentPage() const;
    // Index of the sound frame in front: 1 step sounds, 0 sounds before an announcement.
    int currentSoundPage() const;

    // The 17 custom colours of the colour dialog, the model's: handed to the dialog, which may
    // change them, and kept by the settings file.
    std::array<OleColor, 17>& CustColors;

    // ---- Window: page buttons, page frames, OK. ----
    std::array<PushOptionButton*, 6> Option1{};
    std::array<QGroupBox*, 6> Frame1{};
    QPushButton* Command4 = nullptr;

    // ---- Page 0: data folders. ----
    std::array<QLabel*, 2> Label3{};
    std::array<QLineEdit*, 2> Text2{};
    std::array<QPushButton*, 2> Command3{};
    std::array<QPushButton*, 2> Command10{};

    // ---- Page 1: panel and ticket-number labels. ----
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> Label4{};
    std::array<ColorButton*, 3> Command5{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 8> Option3{};
    std::array<QGroupBox*, 3> Frame6{};
    std::array<QLineEdit*, 3> txtSelectPanel{};
    std::array<QPushButton*, 3> Command6{};
    QLabel* Label12 = nullptr;
    std::array<QLabel*, 2> Label5{};

    // ---- Page 2: cell colours and information numbers. ----
    std::array<QGroupBox*, 2> Frame5{};
    std::array<QLabel*, 4> Label6{};
    std::array<ColorButton*, 3> Command8{};
    K_Degit* K_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    std::array<QComboBox*, 5> Combo4{};
    QLabel* Label7 = nullptr;

    // ---- Page 3: stop-name strip. ----
    QGroupBox* Frame11 = nullptr;
    std::array<QLabel*, 3> Label8{};
    std::array<ColorButton*, 3> Command9{};
    QLabel* Label9 = nullptr;
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QGroupBox* Frame12 = nullptr;
    QLabel* Label17 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLabel* Label16 = nullptr;
    QComboBox* Combo5 = nullptr;
    QCheckBox* Check5 = nullptr;

    // ---- Page 4: sounds. ----
    std::array<QLabel*, 12> Label1{};
    std::array<QLineEdit*, 11> txtSelectSound{};
    std::array<QPushButton*, 11> cmdSelectSound{};
    std::array<PushOptionButton*, 2> Option5{};
    std::array<QGroupBox*, 2> Frame2{};
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    std::array<QRadioButton*, 2> Option6{};
    std::array<QRadioButton*, 4> Option2{};
    std::array<QRadioButton*, 2> Option7{};
    QComboBox* Combo1 = nullptr;

    // ---- Page 5: ticket preview. ----
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command11 = nullptr;
    QLabel* Label11 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label13 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option4{};
    QLabel* Label14 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Command7 = nullptr;

    // ---- Handlers, public so that other windows and tests can run them as a click would. ----
    void Command3_Click(int i);
    void Command10_Click(int i);
    void Command5_Click(int i);
    void Command8_Click(int i);
    void Command9_Click(int i);
    void Command6_Click(int i);
    void cmdSelectSound_Click(int i);
    void Command7_Click();
    void Command4_Click();
    void Command1_Click();  // choose a plug-in
    void Command11_Click(); // clear the plug-in

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void styleControls();
    void connectRules();
    void connectDialogs();
    void Form_Load();

    // Enabling and showing rules, run at every change of their controls.
    void Check1_Click();
    void Check3_Click(int i);
    void Option3_Click();
    void chkUseSeiriPrev_Click();
    void Option1_Click(int i);
    void Option5_Click(int i);
    // The preview cell takes the three cell colours.
    void updatePreview();
    // Every change of a control goes into the model at once.
    void connectModel();
    void storeToModel();
    // The end of SetOptionInfo: what was written goes into the model.
    mdlIniIoEx::FileFailure stored(const mdlIniIoEx::FileFailure& failure);

    OptionsModel& m_model;
    Messages& m_messages;
    Form1* m_board = nullptr;
    QPointer<frmCtl> m_console;
    // The chooser's steps after its dialog: the console's company list emptied, then `path`
    // loaded onto the page and the console and put into the box; a file that is no plug-in is
    // told and the box keeps what it holds. False when it did not load.
    bool takeChosenPlugin(const QString& path);
    // The path whose plug-in the page and the console show: the one taken last (restored,
    // chosen, typed or cleared).
    QString m_takenPlugin;
    // While the controls are filled from the model, their changes are not written back.
    bool m_filling = false;
};
