#pragma once
// A ride recorded to a video file: the replay of a trip (ride/Replay.h) run on a clock that
// the recorder steps one video frame at a time, the board (and the console beside it, when
// asked) grabbed at each frame, and the mix of the program's sounds for that frame's span,
// encoded by video/VideoWriter.h. Nothing waits for the wall clock: the lamp test, a
// synchronous sound and the scroll of the stop names take their length in video time, so the
// recording is as fast as the machine allows. The owner's main() runs it instead of the event
// loop when the command line asks for --record.

#include <QString>

class Program;
class RecordingClock;

struct RecordingRequest {
    QString file;    // .mp4, .webm or .mkv
    QString route;   // keyed as the console would
    QString section; // empty: the first
    int speed = 1;   // the replay's
    int framesPerSecond = 30;
    int scale = 1; // each picture K times as large, without smoothing
    bool withConsole = false;
    int untilStop = 0; // 0: to the last stop
};

// Runs the recording and returns the program's exit code: 0 when the file is whole, 1 with a
// message on standard error otherwise (no half-written file is left behind).
int recordRide(Program& program, RecordingClock& clock, const RecordingRequest& request);
