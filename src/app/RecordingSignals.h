#pragma once
// The signals that end a recording early (SIGINT, SIGTERM, SIGHUP), taken the safe way: the
// handler does nothing but write the signal's number into a pipe, and the event loop reads it
// there and calls the recorder (app/RideRecorder.h), which ends the video at the frame it
// reached. Made once the application object exists; until a handler is set, a signal is kept
// in the pipe and given to the first one.

#include <QObject>

#include <functional>

class QSocketNotifier;

class RecordingSignals : public QObject {
public:
    // Installs the handlers for the three signals, but for one the process ignores already
    // (as nohup has it ignore SIGHUP).
    RecordingSignals();
    // Puts back the handlers that were there before and closes the pipe.
    ~RecordingSignals() override;
    RecordingSignals(const RecordingSignals&) = delete;
    RecordingSignals& operator=(const RecordingSignals&) = delete;

    // `handler` gets each signal's number from the event loop (nullptr: none is given on).
    void setHandler(std::function<void(int)> handler);
    // The first signal received, 0 for none.
    int first() const { return m_first; }

    // "SIGINT", "SIGTERM", "SIGHUP" or "signal N".
    static QString nameOf(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    std::function<void(int)> m_handler;
    int m_first = 0;
};
