/*
 * Moves the settings between the three windows and the settings file, with m_records as the copy
 * in between. Loading decodes the whole file into m_records and then applies it to the cells, the
 * strip and the windows; saving collects the same values back and writes them. A failed load is
 * remembered in m_loadFailed, which the next save hands to the file writer. An empty path turns
 * both directions off.
 */
#include "settings/mdlIniIoEx.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "settings/frmOption.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QFileInfo>
#include <QMessageBox>

namespace mdlIniIoEx {

namespace {

constexpr int kCells = 50;

// Shared by the fare cells and the clock digits, so both take the same three colours.
void setCellColours(K_Degit& cell, const OptionInfo& o) {
    cell.setBackColor(OleColor(o.Command8[0]));
    cell.setBaseForeColor(OleColor(o.Command8[1]));
    cell.setDegitForeColor(OleColor(o.Command8[2]));
}

} // namespace

// keptAsBad only adds a sentence naming the copy that will be left at exit; no file is touched
// here.
void SettingsFile::showFailure(QWidget* owner, const FileFailure& failure, bool keptAsBad) const {
    QString text = QStringLiteral("エラー Code:") + QString::number(failure.number) +
                   QStringLiteral("\r\n内容:") + failure.description;
    if (keptAsBad)
        text += QStringLiteral("\r\n\r\nこの設定ファイルは終了時に ") +
                QFileInfo(badCopyPath(m_path)).fileName() + QStringLiteral(" として残します。");
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ルミナRir4"), text, QMessageBox::Ok,
                    owner);
    box.exec();
}

void SettingsFile::SaveSettings(Form1& board, frmOption& options, frmCtl& console) {
    if (m_path.isEmpty())
        return;
    for (int n = 1; n <= kCells; ++n) {
        const K_Degit& cell = *board.Degit[size_t(n)];
        // Cells count from 1 and rules from 0: Degit[1] fills DegitRules[0], Degit[50] fills
        // DegitRules[49].
        m_records.DegitRules[size_t(n - 1)] = {cell.Shift(), cell.ZeroMode(), cell.FillZero()};
    }
    options.GetOptionInfo(m_records.Option);
    for (size_t i = 0; i < m_records.CustColors.size(); ++i)
        m_records.CustColors[i] = qint32(options.CustColors[i]);
    console.GetCtrlDataInfo(m_records.CtrlData);
    board.GetFormInfo(m_records.Form);

    // m_loadFailed tells the writer that the file on disk was refused at loading, the case in
    // which the user was told it would be kept.
    const FileFailure failure = writeSettingsFile(m_path, encodeSettings(m_records), m_loadFailed);
    if (!failure.ok())
        showFailure(&console, failure, false);
}

void SettingsFile::LoadSettings(Form1& board, frmOption& options, frmCtl& console) {
    m_loadFailed = false;
    if (m_path.isEmpty())
        return;
    const SettingsFileData file = readSettingsFile(m_path);
    // A missing file is no failure: no message appears, the windows stay as they are and
    // m_loadFailed remains false.
    if (file.failure.number == fileNotFound().number)
        return;
    FileFailure failure = file.failure;
    if (failure.ok()) {
        const SettingsReadResult read = decodeSettings(file.bytes);
        if (read.ok()) {
            m_records = read.records;
            // The colour dialog's own block, as read.
            for (size_t i = 0; i < m_records.CustColors.size(); ++i)
                options.CustColors[i] = OleColor(m_records.CustColors[i]);
            failure = apply(board, options, console);
        } else {
            // A file that ends early is reported like any other failure, and m_records keeps its
            // former contents.
            failure = inputPastEnd();
        }
    }
    if (!failure.ok()) {
        m_loadFailed = true;
        showFailure(&board, failure, true);
    }
}

FileFailure SettingsFile::apply(Form1& board, frmOption& options, frmCtl& console) {
    const OptionInfo& o = m_records.Option;
    // The cells: their rules and colours, and blank until the first Reset.
    for (int n = 1; n <= kCells; ++n) {
        K_Degit& cell = *board.Degit[size_t(n)];
        const DegitRule& rule = m_records.DegitRules[size_t(n - 1)];
        cell.setZeroMode(rule.ZeroMode);
        cell.setShift(rule.Shift);
        cell.setFillZero(rule.FillZero);
        setCellColours(cell, o);
        cell.setValue(QStringLiteral(" "));
    }
    // The clock digits take colours only; the 50 stored rules belong to the fare cells.
    for (K_Degit* clock : board.TimeDegit)
        setCellColours(*clock, o);
    ChimeiCtl_DX& strip = *board.ChimeiCtl;
    strip.setBackColor(OleColor(o.Command9[0]));
    strip.setForeColor(OleColor(o.Command9[1]));
    strip.setTsugiwaMode(o.Combo6);
    strip.setTsugiwaColor(OleColor(o.Command9[2]));
    // The record can hold 0, 1 or 2, and both 1 and 2 count as bold.
    strip.setTsugiwaBold(o.Check5 != 0);
    strip.setTsugiwaFontMode(o.Combo5);

    FileFailure failure = options.SetOptionInfo(o);
    if (!failure.ok())
        return failure;
    failure = console.SetCtrlDataInfo(m_records.CtrlData);
    if (!failure.ok())
        return failure;
    board.SetFormInfo(m_records.Form);
    console.keepClearOfBoard();
    // The OK button makes the same call; here it comes last, once the controls hold the loaded
    // options.
    options.SetProp();
    return {};
}

} // namespace mdlIniIoEx
