#pragma once
// A horizontal scroll bar whose highest value lies at the left end, as the console's scroll
// speed and pause bars have it.

class QScrollBar;

// Turns `bar` round: the maximum at the left end, the minimum at the right. The thumb, the
// arrow keys, the arrow buttons and clicks on the trough all move the same way as the eye
// expects (the left arrow towards the maximum). The filter it installs lives as long as the bar.
void setHighValueAtLeft(QScrollBar* bar);
