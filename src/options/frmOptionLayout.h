#pragma once
// The layout of the options window frmOption as data: the window's own rows (page buttons,
// page frames, OK) and one table per page. A page's rows with no parent lie on that page's
// frame Frame1[i]. Rows are in stacking order: a later row lies above an earlier one.

#include "widgets/FormLayout.h"

#include <span>

namespace optionlayout {

inline constexpr int kPageCount = 6;

// Client size of the window in layout units.
inline constexpr int kWindowWidth = 9570;
inline constexpr int kWindowHeight = 5610;
inline constexpr OleColor kWindowBackColor = 0x00C0C0C0;

std::span<const formlayout::ControlDef> windowTable();
// Rows of page `page` (0..5), relative to Frame1[page].
std::span<const formlayout::ControlDef> pageTable(int page);

namespace detail {
// The tables of pages 0..2 and 3..5, kept in two files; empty for another page.
std::span<const formlayout::ControlDef> pages0to2(int page);
std::span<const formlayout::ControlDef> pages3to5(int page);
} // namespace detail

// Place of the preview cell K_Degit1 in Frame5[0] (a digit widget, created by the window).
extern const formlayout::ControlDef kDegitPreview;

// The "ユーザーパネル" option button (index of Option3) in the frame of backlight state 0, 1, 2.
inline constexpr int kUserPanelOption[3] = {6, 2, 5};

// Entries of the lists whose entries the layout fixes.
std::span<const char* const> combo3Entries();
std::span<const char* const> combo5Entries();
std::span<const char* const> combo6Entries();

} // namespace optionlayout
