#pragma once
// The settings file "fareboard.in4": its records in memory and its byte form. No widgets:
// the windows copy their controls into these records and back (frmOption::GetOptionInfo, ...),
// mdlIniIoEx.h reads and writes the file.
//
// The file has no header, version, separator, checksum or padding: fields 1 to 77 in the order
// of the tables in SettingsRecords.cpp, little-endian. Kinds: i16; i32; a text as an unsigned
// 16-bit byte count and that many bytes of code page 932; field 75 the 17 custom colours as
// i32; field 76 the number 50, read and dropped; field 77 the 50 cell rules, three i16 each
// (Shift, ZeroMode, FillZero), always exactly 300 bytes. Bytes after field 77 are ignored.
// With every text empty the file is 548 bytes.
//
// Each record member is named after the control it holds, indexed as the control is
// (Check3[0] holds Check3(0)): check boxes 0, 1 or 2; option buttons -1 selected, 0 not; list
// positions -1 (none) or 0 up; colours 0x00BBGGRR; places in layout units.

#include "settings/SettingsFileIo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <span>
#include <variant>

namespace mdlIniIoEx {

// Fields 1 to 65: the options window.
struct OptionInfo {
    std::array<QString, 2> Text2;           // 1, 2: the data folders
    qint16 Check1 = 0;                      // 3
    std::array<qint32, 3> Command5{};       // 4-6: ticket-number colours
    qint16 Combo2 = 0;                      // 7
    qint16 Check2 = 0;                      // 8
    std::array<qint16, 8> Option3{};        // 9-16, stored 0, 1, 7, 6, 3, 2, 4, 5
    std::array<QString, 3> txtSelectPanel;  // 17-19
    std::array<qint32, 3> Command8{};       // 20-22: cell colours
    std::array<qint16, 5> Check3{};         // [0] 23, [1] 26, [2] 28, [3] 30, [4] 25
    std::array<qint16, 5> Combo4{};         // [0] 24, [1] 27, [2] 29, [3] 32, [4] 31
    std::array<qint32, 3> Command9{};       // 33, 34, 38: strip colours
    qint16 Combo3 = 0;                      // 35
    qint16 Check4 = 0;                      // 36
    qint16 Combo6 = 0;                      // 37
    qint16 Combo5 = 0;                      // 39
    qint16 Check5 = 0;                      // 40
    std::array<QString, 11> txtSelectSound; // [0] 41, [1] 42, [3]-[6] 56-59, [7] 47, [8]-[10] 49-51
    std::array<qint16, 4> Option2{};        // [0] 43, [1] 44, [2] 52, [3] 53
    std::array<qint16, 2> Option6{};        // 45, 46
    qint16 Combo1 = 0;                      // 48
    std::array<qint16, 2> Option7{};        // 54, 55
    qint16 chkUseSeiriPrev = 0;             // 60
    QString txtSeiriPlgDir;                 // 61
    std::array<qint16, 3> Option4{};        // 62-64
    QString Label10;                        // 65

    bool operator==(const OptionInfo&) const = default;
};

// Fields 66 to 72: the console.
struct CtrlDataInfo {
    qint16 EntryMode = 0;             // 66
    std::array<qint32, 2> HScroll1{}; // 67, 68
    qint16 Check2 = 0;                // 69: late-night fares
    qint16 Check4 = 0;                // 70: ticket preview open
    qint32 Left = 0;                  // 71
    qint32 Top = 0;                   // 72

    bool operator==(const CtrlDataInfo&) const = default;
};

// Fields 73 and 74: the board.
struct FormInfo {
    qint32 Left = 0;
    qint32 Top = 0;

    bool operator==(const FormInfo&) const = default;
};

// One fare cell's display rules.
struct DegitRule {
    qint16 Shift = 0;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;

    bool operator==(const DegitRule&) const = default;
};

// Whether a fare cell of `keta` digit positions takes `rule` as it stands: ZeroMode 0 to 3,
// Shift 0 to keta - 1, FillZero 0 to keta, the ranges of the cell's settings dialog. A rule
// outside them is refused with invalidProperty(), as a control refuses a value, rather than
// corrected by the cell's own checks, so that a refused file is never taken altered.
FileFailure checkDegitRule(const DegitRule& rule, qint16 keta);

inline constexpr int kCellRules = 50;
inline constexpr int kCustomColours = 17;

struct SettingsRecords {
    OptionInfo Option;
    CtrlDataInfo CtrlData;
    FormInfo Form;
    std::array<qint32, kCustomColours> CustColors{};
    std::array<DegitRule, kCellRules> DegitRules{}; // [n - 1] for Degit(n)

    bool operator==(const SettingsRecords&) const = default;
};

// What a first start without a settings file holds (the controls as laid out, with the
// model's defaults applied), the fixed date `today` and the window places aside: those are left
// at 0 for the caller. A file with these records starts the program as a first start would.
SettingsRecords firstStartRecords(const QString& today);

// ---- The field table: one row per field 1 to 74, in file order. ----
// Fields 1 to 65 are the options of settings/SettingsTable.h, where each is declared; fields
// 66 to 74 the console's and the board's places and state.
enum class FieldKind { I16, I32, Text };

// Where a field is held in the records: a member of the options, or of the records at large.
template <typename T> struct FieldAt {
    T* (*option)(OptionInfo&) = nullptr;
    T* (*record)(SettingsRecords&) = nullptr;
    T* operator()(SettingsRecords& r) const { return option ? option(r.Option) : record(r); }
};

struct Field {
    int number;         // 1..74
    const char* source; // the control it holds
    std::variant<FieldAt<qint16>, FieldAt<qint32>, FieldAt<QString>> at;
    FieldKind kind() const { return FieldKind(at.index()); }
};

// Fields 1 to 74; fields 75 to 77 (custom colours, 50, cell rules) follow them in the file.
std::span<const Field> fields();

// The file's bytes for `records`. Texts are written in code page 932 (a character the code
// page lacks becomes '?'); a text longer than 65535 bytes is cut to that many.
QByteArray encodeSettings(const SettingsRecords& records);

enum class SettingsReadStatus {
    Ok,
    Short, // the file ends inside field `field` (1..77); nothing is taken from it
};

struct SettingsReadResult {
    SettingsReadStatus status = SettingsReadStatus::Ok;
    int field = 0; // the field the file ends in
    SettingsRecords records;
    bool ok() const { return status == SettingsReadStatus::Ok; }
};

// Reads fields 1 to 77 from `bytes`. A file that ends before field 77 is complete is refused
// as Short: no field is zero-filled. Never reads outside `bytes`.
SettingsReadResult decodeSettings(QByteArrayView bytes);

} // namespace mdlIniIoEx
