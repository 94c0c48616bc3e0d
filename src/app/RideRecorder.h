#pragma once
// A ride recorded to a video file: the replay of a trip (ride/Replay.h), or the live follow of
// a recorded feed (ride/LiveFollow.h, ending when the feed is played out), run on a clock that
// the recorder steps one video frame at a time (app/RecordingClock.h), the board (and the
// console beside it, when asked) grabbed at each frame, and the mix of the program's sounds for
// that frame's span, encoded by video/VideoWriter.h. Nothing waits for the wall clock: the
// lamp test, a synchronous sound and the scroll of the stop names take their length in video
// time, so the recording is as fast as the machine allows. Nothing waits for a person either:
// the program's messages are a recording's (app/RecordingMessages.h), and the first one ends
// the run. Each stop shown is a chapter titled with its name and each spoken line a subtitle,
// every text with its language: a ride with the English names titles a chapter "市役所前 /
// Shiyakusho-mae" and has an English track beside the Japanese one, the English sentence of a
// line its own subtitle from when it is heard, the Japanese one ending with the Japanese part.
// The file's title names the route and the trip.
//
// The recorder runs in the application's event loop, a step at a time: a step moves the clock
// to the next frame's time (the replay's alarms fire on the way), the next step records the
// frames the clock has reached, so that what the first posted (a repaint, a queued call) has
// been delivered by the event loop before the picture is taken. A wait of the ride runs a local
// event loop in which the steps go on.

#include <QColor>
#include <QSize>
#include <QString>

class Program;
class RecordingClock;
class RecordingMessages;
class RecordingSignals;

struct RecordingRequest {
    QString file;    // .mp4, .webm or .mkv
    QString route;   // keyed as the console would
    QString section; // empty: the first
    int speed = 1;   // the replay's, or the recorded feed's
    // With a feed, the live follow of it instead of the replay (a recorded folder or file).
    QString followSource;
    QString followVehicle;
    int framesPerSecond = 30;
    int scale = 1; // each picture K times as large, without smoothing
    bool withConsole = false;
    int untilStop = 0; // 0: to the last stop
    // How long the board stays in the picture once the last stop's line has been heard out
    // and its name shown whole.
    int tailMs = 1500;
    // The video's frame (1920x1080 and the like): the picture at the largest whole scale that
    // fits it, centred on `background`; empty: the picture's own size (times `scale`).
    QSize frameSize;
    QColor background = Qt::black;
    bool smallFile = false; // the encoders' slower settings, for a smaller file
    // Beside the video: its chapters as "0:00 Name" lines, its Japanese and its English
    // subtitles as SubRip; none when empty.
    QString chaptersFile;
    QString subtitlesFile;
    QString englishSubtitlesFile;
};

// Runs the application's event loop with the recording in it, once the speech engine is open,
// and returns the program's exit code: 0 when the file is whole, 1 with one line on standard
// error otherwise (a message of the program, or why the file could not be made), and then no
// file, whole or half-written, is left behind. `program` tells through `messages`. A signal of
// `interrupts` ends the video at the frame reached (kept whole and playable, and a line says
// where it stops), or, before the first frame, leaves no file; the code is then 128 + the
// signal's number, as a shell gives for a program a signal ended.
int recordRide(Program& program, RecordingClock& clock, const RecordingMessages& messages,
               const RecordingRequest& request, RecordingSignals& interrupts);
