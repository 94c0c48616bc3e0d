#pragma once
// The model profile of the board model this program simulates: clearing the fare cells, the
// model's default options and pictures, and numbering the ticket-number labels in one of the
// model's twelve label styles. Each works on the board it is given.

#include <QFont>
#include <QString>
#include <QtGlobal>

class Form1;
class Messages;
class OptionsModel;

namespace mdl257_000 {

// Value 0 on fare cells 1..50 of `board`, in ascending order. Does nothing without a board.
void ClearDegit(Form1* board);

// This model's default options and panel pictures; the caller applies the options then.
void SetModelDefault(Form1& board, OptionsModel& options);

// Captions of the ticket-number labels for label style `style` (0..11): the word or number
// of label 1 and the numbers of labels 2..50, two digits at least when `zeroPad` is non-zero,
// all in full-width digits, on the labels of `board`. Label 1's face follows the style. Any
// other style changes only label 1 (its face, and for 12 or more an empty caption). Errors
// (no board, a missing label) are told through `messages`; captions already written stay.
void SeirikenNumSet(Form1* board, qint16 style, qint16 zeroPad, Messages& messages);

// The font of a ticket-number label in face `face` ("KLabel2" or "ＭＳ Ｐゴシック"), from `font`:
// in the numeral face the full-width digits are set as close as ordinary digits, so that "１１"
// reads as one number; the proportional face keeps its own spacing.
QFont labelFace(QFont font, const QString& face);

// Full-width form of printable ASCII text (digits become U+FF10..U+FF19, the space U+3000).
QString toFullWidth(const QString& text);

} // namespace mdl257_000
