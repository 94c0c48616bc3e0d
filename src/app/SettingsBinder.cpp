#include "app/SettingsBinder.h"

#include "app/SettingsCompanion.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/Messages.h"
#include "settings/OptionsModel.h"
#include "settings/mdlIniIoEx.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QCoreApplication>
#include <QScopeGuard>

using mdlIniIoEx::FileFailure;

namespace settingsbinder {

namespace {

// Cells count from 1 in board.Degit and their rules from 0 in DegitRules, hence the n - 1 at each
// use: cell 50 takes rule 49.
constexpr int kCells = 50;

void showFailure(Messages& messages, const mdlIniIoEx::SettingsFile& file, QWidget* owner,
                 const FileFailure& failure, bool keptAsBad) {
    messages.tell({QCoreApplication::translate("Program", "ルミナRir4"),
                   file.failureText(failure, keptAsBad), UserMessage::Icon::None, file.path()},
                  owner);
}

// Back, unlit and lit segment colours.
void setCellColours(K_Degit& cell, const std::array<qint32, 3>& colours) {
    cell.setBackColor(OleColor(colours[0]));
    cell.setBaseForeColor(OleColor(colours[1]));
    cell.setDegitForeColor(OleColor(colours[2]));
}

// The board's and the model's part of the records, in the file's order: the cells, the clock
// cells, the strip, the options, and the board's place when the console's part would go through
// too (the console's own part comes with the console, ConsolePart below).
FileFailure applyToBoard(const mdlIniIoEx::SettingsRecords& r, Form1& board, OptionsModel& options,
                         Messages& messages, PendingLoad& pending) {
    // The colour dialog's own block, as read.
    for (size_t i = 0; i < r.CustColors.size(); ++i)
        options.CustColors[i] = OleColor(r.CustColors[i]);
    // The cells: their rules and colours, and blank until the first Reset.
    const mdlIniIoEx::OptionInfo& o = r.Option;
    for (int n = 1; n <= kCells; ++n) {
        K_Degit& cell = *board.Degit[size_t(n)];
        const mdlIniIoEx::DegitRule& rule = r.DegitRules[size_t(n - 1)];
        if (const FileFailure refused = mdlIniIoEx::checkDegitRule(rule, cell.Keta());
            !refused.ok())
            return refused;
        cell.setZeroMode(rule.ZeroMode);
        cell.setShift(rule.Shift);
        cell.setFillZero(rule.FillZero);
        setCellColours(cell, o.Command8);
        cell.setValue(QStringLiteral(" "));
    }
    for (K_Degit* clock : board.TimeDegit)
        setCellColours(*clock, o.Command8);
    ChimeiCtl_DX& strip = *board.ChimeiCtl;
    strip.setBackColor(OleColor(o.Command9[0]));
    strip.setForeColor(OleColor(o.Command9[1]));
    strip.setTsugiwaMode(o.Combo6);
    strip.setTsugiwaColor(OleColor(o.Command9[2]));
    // Any value but 0 here; SetProp, at the end of a load that goes through, makes the prefix
    // bold for a checked box (1) only.
    strip.setTsugiwaBold(o.Check5 != 0);
    strip.setTsugiwaFontMode(o.Combo5);

    const OptionsModel::FileTake taken = options.takeFromFile(o);
    // The backlight again, with the panel choices just taken; its state is the console's.
    pending.picturesTaken = taken.picturesTaken;
    if (!taken.failure.ok())
        return taken.failure;
    // The console's part is due, whether it goes through or not.
    pending.console = r.CtrlData;
    // The board's place and the options follow only a record the console takes: one it
    // refuses ends the load there, with its failure, at the console's part.
    if (!frmCtl::checkCtrlDataInfo(r.CtrlData).ok())
        return {};
    board.SetFormInfo(r.Form);
    frmOption::SetProp(options, &board, nullptr, messages);
    return {};
}

// The console's part, as the file's order has it after the options: the backlight with the
// panel choices taken, the plug-in, the console's record, and the options applied.
FileFailure applyToConsole(const PendingLoad& pending, Form1& board, OptionsModel& options,
                           frmCtl& console, Messages& messages) {
    if (pending.picturesTaken)
        console.Option4_Click(console.selectedBacklight());
    if (!pending.console)
        return {};
    // The plug-in it names; whether it loads does not matter here.
    console.takePlugin(options.pluginPath());
    FileFailure failure = console.SetCtrlDataInfo(*pending.console);
    if (!failure.ok())
        return failure;
    console.keepClearOfBoard();
    frmOption::SetProp(options, &board, &console, messages);
    return {};
}

} // namespace

void SaveSettings(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                  Form1& board, const OptionsModel& options, frmCtl& console, Messages& messages) {
    if (file.path().isEmpty())
        return;
    mdlIniIoEx::SettingsRecords r = file.records();
    for (int n = 1; n <= kCells; ++n) {
        const K_Degit& cell = *board.Degit[size_t(n)];
        r.DegitRules[size_t(n - 1)] = {cell.Shift(), cell.ZeroMode(), cell.FillZero()};
    }
    r.Option = options.record();
    for (size_t i = 0; i < r.CustColors.size(); ++i)
        r.CustColors[i] = qint32(options.CustColors[i]);
    console.GetCtrlDataInfo(r.CtrlData);
    board.GetFormInfo(r.Form);

    const FileFailure failure = file.save(r);
    if (!failure.ok())
        showFailure(messages, file, &console, failure, false);
    companion.save(options, !failure.ok(), messages, &console);
}

PendingLoad LoadBoardPart(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                          Form1& board, OptionsModel& options, Messages& messages) {
    PendingLoad pending;
    if (file.path().isEmpty())
        return pending;
    pending.due = true;
    const mdlIniIoEx::SettingsFile::Loaded loaded = file.load();
    if (loaded.found) {
        pending.failure = loaded.failure;
        pending.read = loaded.read;
        if (pending.failure.ok())
            pending.failure = applyToBoard(loaded.records, board, options, messages, pending);
    }
    // The companion now, for what the board shows from it (the backlight), and again at the end
    // of the console's part, whose plug-in empties the company chosen.
    pending.companion = companion.read(&pending.companionFailure);
    if (pending.companion)
        options.takeCompanion(*pending.companion);
    return pending;
}

FileFailure LoadConsolePart(mdlIniIoEx::SettingsFile& file, const PendingLoad& pending,
                            Form1& board, OptionsModel& options, frmCtl& console,
                            Messages& messages) {
    if (!pending.due)
        return {};
    FileFailure failure = pending.failure;
    if (failure.ok())
        failure = applyToConsole(pending, board, options, console, messages);
    else if (pending.picturesTaken)
        console.Option4_Click(console.selectedBacklight());
    if (!failure.ok())
        file.setLoadFailed();
    // The companion last, whatever became of the file, into the model: the owner hands its
    // settings on.
    if (pending.companion)
        options.takeCompanion(*pending.companion);
    return failure;
}

void TellLoadFailures(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                      const PendingLoad& pending, const FileFailure& failure, Form1& board,
                      frmCtl& console, Messages& messages) {
    // Only a file that could be read is kept beside at the next save.
    if (!failure.ok())
        showFailure(messages, file, &board, failure, pending.read);
    if (!pending.companionFailure.ok())
        companion.tellFailure(messages, &console, pending.companionFailure);
}

void LoadSettings(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                  Form1& board, OptionsModel& options, frmCtl& console, Messages& messages) {
    const PendingLoad pending = LoadBoardPart(file, companion, board, options, messages);
    const FileFailure failure = LoadConsolePart(file, pending, board, options, console, messages);
    TellLoadFailures(file, companion, pending, failure, board, console, messages);
}

} // namespace settingsbinder
