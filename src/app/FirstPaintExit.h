#pragma once
// The board's first paint as a point of the start-up: what is left for after it (opening the
// speech engine and the sound output), and a measuring aid that ends the program once the start
// is over and writes when its two points were reached, on the monotonic clock, to standard
// output.

#include <functional>

class QWidget;

// Calls `then` once, as soon as the first paint of `window` (the window and its children,
// flushed to the window system) is done.
void afterFirstPaint(QWidget& window, std::function<void()> then);

// The measuring aid of --exit-after-start: prints "first-paint <ns>" (CLOCK_MONOTONIC, in
// nanoseconds) after the first paint of `board`. Call it before the board is shown.
void printFirstPaint(QWidget& board);

// Then prints "ready <ns> <kB>" once `console` has painted and is the active window, taking
// the keys, with the peak memory until then, and asks the application to end. Call it once
// the console is shown.
void exitAfterStart(QWidget& console);
