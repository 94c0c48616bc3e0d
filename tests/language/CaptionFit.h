#pragma once
// Where a control's caption lands, word by word, as the control draws it, and whether it fits:
// for the laid-out windows (console, options), whose controls have fixed sizes. A caption
// that is wider or taller than the room its control draws it in, a word broken between its
// letters, or a word under a control stacked above it, is a fault, named with the control.

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace captionfit {

struct Placed {
    std::vector<QRect> words; // in the control's coordinates
    QStringList faults;       // empty when the caption fits
};

// The caption of `w` as drawn (a label, a button of any kind, a check box, an option button,
// a frame's title). `wraps`: the control breaks its caption into lines (CaptionText.h).
Placed place(const QWidget* w, bool wraps);

// The faults of `w`'s caption: those of place(), and each word that lies under a visible
// sibling stacked above `w` (the blank a caption leaves for a control that sits on it is
// not a fault).
QStringList faults(const QWidget* w, bool wraps);

// Whether `text` holds Japanese characters (kana, kanji, full-width forms, Japanese
// punctuation).
bool hasJapanese(const QString& text);

} // namespace captionfit
