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

// Holds back the paint of `later`, shown before `first`, until `first` has painted and one more
// turn of the event loop has run: the window system exposes windows in the order they were
// mapped, so `later`'s paint would otherwise come first and delay `first`'s. What `later` is
// asked to paint meanwhile is painted then, whole. A `later` already on the screen is left
// alone; one that `first` does not overtake within a second paints then. `then`, when given,
// runs once both have painted (after `first`'s paint when `later` is not held).
void paintAfter(QWidget& first, QWidget& later, std::function<void()> then = {});

// Prints "first-paint <ns>" (CLOCK_MONOTONIC, in nanoseconds) after the first paint of
// `board`, then "ready <ns> <kB>" once `console` too has painted and is the active window,
// taking the keys, with the peak memory until then, and asks the application to end. Call it
// before the event loop runs.
void exitAfterStart(QWidget& board, QWidget& console);
