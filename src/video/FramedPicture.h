#pragma once
// A picture made larger for a video, dot for dot: each pixel a K x K block, and, for a video
// site's frame (1920x1080 and the like), at the largest whole scale that fits, centred on a
// plain background. The ride's recorder and bench_record draw their frames with it.

#include <QColor>
#include <QImage>
#include <QSize>

namespace video {

// The largest whole scale at which a picture of `picture` fits `frame`; 0 when it does not fit
// at its own size.
int frameScale(QSize picture, QSize frame);

// `picture` K times as large (K >= 1), each pixel a K x K block, in RGB32.
QImage scaledWhole(const QImage& picture, int k);

// `picture` at frameScale() in a picture of `frame`, centred on `background`; a null image
// when it does not fit.
QImage framedPicture(const QImage& picture, QSize frame, const QColor& background);

} // namespace video
