#pragma once
// A measuring aid for start-up: ends the program right after a window's first paint and
// writes when that paint ended, on the monotonic clock, to standard output.

class QWidget;

// After the first paint of `window` has reached the screen, prints "first-paint <ns>" (the
// monotonic clock, CLOCK_MONOTONIC, in nanoseconds) and asks the application to quit.
void exitAfterFirstPaint(QWidget& window);
