#pragma once
// The model profile of the board model this program simulates: clearing the fare cells and
// numbering the ticket-number labels in one of the model's twelve label styles. Both work on
// the live board window (Form1::instance()).

#include <QString>
#include <QtGlobal>

namespace mdl257_000 {

// Value 0 on fare cells 1..50, in ascending order. Does nothing when there is no board.
void ClearDegit();

// This model's default options and panel pictures, then the options applied (SetProp). The
// first use of the options window creates it; applying the options creates the console.
void SetModelDefault();

// Captions of the ticket-number labels for label style `style` (0..11): the word or number
// of label 1 and the numbers of labels 2..50, two digits at least when `zeroPad` is non-zero,
// all in full-width digits. Label 1's face follows the style. Any other style changes only
// label 1 (its face, and for 12 or more an empty caption). Errors (no board) are reported in
// a message box; captions already written stay.
void SeirikenNumSet(qint16 style, qint16 zeroPad);

// Full-width form of printable ASCII text (digits become U+FF10..U+FF19, the space U+3000).
QString toFullWidth(const QString& text);

} // namespace mdl257_000
