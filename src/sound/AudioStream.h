#pragma once
// The sound server's output stream, as the audio module gives it. The module holds the only
// code that uses Qt Multimedia; it is opened at run time on the output thread, so that a start
// neither loads Qt Multimedia and the sound server's client libraries nor waits for the server.
// Only virtual functions cross between the program and the module: the module links nothing
// of the program.

#include <QtGlobal>

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Interleaved stereo frames as 32-bit floats when true, else as 16-bit integers.
    virtual bool takesFloat() const = 0;
    // Starts the stream; false when the sound server refused it after all.
    virtual bool start() = 0;
    // Room in the stream's buffer, in bytes.
    virtual qint64 bytesFree() const = 0;
    virtual void write(const char* data, qint64 bytes) = 0;
    // Pauses a started stream, with no wake-ups, and lets it go on.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // True once the sound server has ended a started stream (it went away, or failed it): the
    // stream takes nothing more.
    virtual bool failed() const = 0;
};

// The module's one entry: the default output device's stream at `rate` Hz stereo with a
// buffer of `bufferMs`, made on the calling thread and used only there. Null when there is
// none; `why` then says why, in a static text.
using OpenAudioStream = AudioStream* (*)(int rate, int bufferMs, const char** why);
#define FAREBOARD_OPEN_AUDIO_STREAM "fareboard_open_audio_stream"
