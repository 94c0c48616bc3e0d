#pragma once
// Sound files made by the tests themselves (wave files through libsndfile, MIDI files byte by
// byte) and the measurements the tests make on what the engine decodes from them.

#include "sound/SoundEngine.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace fixtures {

constexpr double kToneAmplitude = 0.5;

// A wave file at `path` of `seconds` of sine tone: channel c at frequencies[c] Hz, amplitude
// kToneAmplitude (silent where the frequency is 0). `format` is libsndfile's SF_FORMAT_*
// (container | encoding). Returns the number of frames the file holds as libsndfile reads it
// back (an ADPCM file pads its last block), 0 on failure.
qint64 writeTone(const QString& path, int format, int rate, const std::vector<double>& frequencies,
                 double seconds);

// Writes `bytes` to `path`; false on failure.
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// Every frame of `stream`, read `block` frames at a time, interleaved stereo.
std::vector<float> readAll(SoundStream& stream, qint64 block = 1000);

// One channel (0 left, 1 right) of interleaved stereo frames.
std::vector<float> channel(const std::vector<float>& stereo, int c);

// The frequency of a tone: whole cycles counted on rising passes from below -h to above +h,
// over the samples from `skip` to the end less `skip`, at `rate`.
double toneFrequency(const std::vector<float>& samples, int rate, qint64 skip = 1000,
                     float h = 0.05f);

// The power of `samples` at `frequency` (Goertzel), normalised by their number.
double powerAt(const std::vector<float>& samples, int rate, double frequency);

float peak(const std::vector<float>& samples);

// A Standard MIDI File of format 0, 480 ticks to the quarter note at 120 bpm (a tick is
// 1/960 s): program `program` on channel 0, one note `key` at velocity 100 from tick 0,
// released after `ticks` ticks (or never, when `release` is false), then end of track.
QByteArray oneNoteMidi(int program, int key, int ticks, bool release = true);

// The bytes of a chunk: `name`, the 32-bit big-endian length of `body`, `body`.
QByteArray chunk(const char* name, const QByteArray& body);

} // namespace fixtures
