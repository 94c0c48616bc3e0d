/*
 * Builds the sound files that the tests feed to the engine and measures the samples that come out.
 * The writers put their files on disk through libsndfile or QFile, while the MIDI builders only
 * return bytes, which a test can check directly or pass to writeBytes. On the measuring side,
 * readAll drains a stream into interleaved stereo and channel picks one side of it, in the mono
 * form that toneFrequency and powerAt expect. No state is kept between calls.
 */
#include "SoundFixtures.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fixtures {

qint64 writeTone(const QString& path, int format, int rate, const std::vector<double>& frequencies,
                 double seconds) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = int(frequencies.size());
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return 0;
    const qint64 frames = qint64(std::llround(seconds * rate));
    std::vector<float> samples(size_t(frames) * frequencies.size());
    for (qint64 f = 0; f < frames; ++f)
        for (size_t c = 0; c < frequencies.size(); ++c)
            samples[size_t(f) * frequencies.size() + c] =
                float(kToneAmplitude *
                      std::sin(2 * std::numbers::pi * frequencies[c] * double(f) / rate));
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    // Checked only after sf_close, so the handle is released on a short write too.
    if (written != frames)
        return 0;
    SF_INFO back{};
    file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &back);
    if (!file)
        return 0;
    sf_close(file);
    return back.frames;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<float> readAll(SoundStream& stream, qint64 block) {
    std::vector<float> all;
    std::vector<float> buf(size_t(block) * MixFormat::kChannels);
    for (;;) {
        const qint64 n = stream.read(buf.data(), block);
        all.insert(all.end(), buf.begin(), buf.begin() + n * MixFormat::kChannels);
        // Only a short read marks the end: 2000 frames in blocks of 1000 take three reads, the
        // last giving 0.
        if (n < block)
            return all;
    }
}

std::vector<float> channel(const std::vector<float>& stereo, int c) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = stereo[2 * i + size_t(c)];
    return out;
}

double toneFrequency(const std::vector<float>& samples, int rate, qint64 skip, float h) {
    const qint64 begin = skip;
    const qint64 end = qint64(samples.size()) - skip;
    // Less than a tenth of a second left after skipping both ends gives 0, as does a signal with
    // fewer than two rising passes.
    if (end - begin < rate / 10)
        return 0;
    int cycles = 0;
    bool low = false;
    qint64 first = -1;
    qint64 last = -1;
    for (qint64 i = begin; i < end; ++i) {
        if (samples[size_t(i)] < -h)
            low = true;
        else if (low && samples[size_t(i)] > h) {
            low = false;
            // The first pass only sets the starting point. Passes at samples 100, 200 and 300 make
            // 2 cycles over 200 samples, which is 480 Hz at a rate of 48000.
            if (first < 0)
                first = i;
            else
                ++cycles;
            last = i;
        }
    }
    // Whole cycles between the first and the last rising pass, so that partial cycles at the
    // ends do not count.
    return cycles > 0 ? double(cycles) * rate / double(last - first) : 0;
}

double powerAt(const std::vector<float>& samples, int rate, double frequency) {
    const double w = 2 * std::numbers::pi * frequency / rate;
    const double k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : samples) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // This is the squared magnitude, which for a steady tone grows with the square of the sample
    // count. Divided by the count it still grows with length, so compare results only over equally
    // long spans.
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return samples.empty() ? 0 : power / double(samples.size());
}

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float x : samples)
        p = std::max(p, std::fabs(x));
    return p;
}

QByteArray chunk(const char* name, const QByteArray& body) {
    QByteArray out(name, 4);
    const quint32 n = quint32(body.size());
    // Each cast keeps the low eight bits, so a body of 19 bytes gives 00 00 00 13.
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    return out + body;
}

QByteArray oneNoteMidi(int program, int key, int ticks, bool release) {
    const auto b = [](std::initializer_list<int> bytes) {
        QByteArray out;
        for (int x : bytes)
            out.append(char(x));
        return out;
    };
    QByteArray track;
    track += b({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}); // tempo: 500000 us a quarter
    track += b({0x00, 0xC0, program});                      // program change, channel 0
    track += b({0x00, 0x90, key, 100});                     // note on
    // The delta time of `ticks` as a variable-length quantity (ticks < 2^14).
    const QByteArray delta = ticks < 0x80 ? b({ticks}) : b({0x80 | ticks >> 7, ticks & 0x7F});
    if (release)
        track += delta + b({0x80, key, 0}); // note off
    else
        track += delta + b({0xFF, 0x01, 0x00}); // an empty text event, the note still held
    track += b({0x00, 0xFF, 0x2F, 0x00});       // end of track
    // Format 0, one track, 480 ticks to the quarter note.
    return chunk("MThd", b({0x00, 0x00, 0x00, 0x01, 0x01, 0xE0})) + chunk("MTrk", track);
}

} // namespace fixtures
