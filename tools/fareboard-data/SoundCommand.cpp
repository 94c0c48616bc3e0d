// to-sound: a sample sound from a readable description. A description ending in .wav.txt
// makes a wave file of sine tones; one ending in .mid.txt a Standard MIDI File of notes.
//
//   # a comment
//   rate 22050                      wave: samples a second (default 22050)
//   tone FREQ MS [LEVEL [DECAY]]    wave: a sine of FREQ Hz for MS ms at LEVEL (0..1,
//                                   default 0.5), dying away over DECAY ms (default MS)
//   chord F1+F2... MS [LEVEL [DECAY]]  wave: several sines at once, sharing the level
//   rest MS                         both: silence
//   tempo BPM                       MIDI: beats a minute (default 120)
//   program N                       MIDI: General MIDI program 1..128 (default 1)
//   note NAME MS [VELOCITY]         MIDI: C4 is middle C, sharps as C#4 (velocity 1..127)
#include "Commands.h"

#include <QFile>
#include <QRegularExpression>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace fareboard_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The line counts from 1 and is set before each line is examined, so whichever check fails, the
// message already has its place.
struct Problem {
    int line = 0;
    QString message;
};

// Both bounds are inclusive, and "nan" is refused because its comparisons are false. v is
// overwritten even on failure, so it is meaningful only after true.
bool number(const QString& text, double& v, double lo, double hi) {
    bool ok = false;
    v = text.toDouble(&ok);
    return ok && v >= lo && v <= hi;
}

// Appends a decaying sine (or several) to `out`: a 5 ms attack, then an exponential fall to
// -60 dB over `decayMs`.
void addTone(std::vector<float>& out, int rate, const QList<double>& freqs, double ms, double level,
             double decayMs) {
    // At 22050 samples a second, 100 ms gives 2205 samples; a fraction of a sample is dropped.
    const qint64 n = qint64(ms * rate / 1000.0);
    const double attack = 0.005 * rate;
    // After decayMs the exponent reaches -ln(1000), a factor of 1/1000, which is -60 dB. decayMs
    // must not be 0; parse admits 1 or more and otherwise passes the tone's length.
    const double fall = std::log(1000.0) / (decayMs * rate / 1000.0);
    for (qint64 i = 0; i < n; ++i) {
        double s = 0;
        for (double f : freqs)
            s += std::sin(2 * kPi * f * double(i) / rate);
        const double env = std::min(1.0, double(i) / attack) * std::exp(-fall * double(i));
        // Dividing by the number of sines keeps the sum within -level..level, however many a chord
        // has.
        out.push_back(float(level * env * s / double(freqs.size())));
    }
}

// Returns the MIDI note number, or -1 for a name that does not match or a note outside 0..127. C4
// gives (4 + 1) * 12 + 0 = 60 and G9 gives 127, while A9 would be 129 and is refused.
int midiNote(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^([A-G])(#?)(-?[0-9])$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return -1;
    // Semitones above C, indexed by letter from A. Octave numbers change at C, so A and B are the
    // high steps 9 and 11. The pattern admits A..G only, which keeps the index in range.
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const int step = steps[m.captured(1).at(0).unicode() - 'A'];
    const int note = (m.captured(3).toInt() + 1) * 12 + step + (m.captured(2).isEmpty() ? 0 : 1);
    return note >= 0 && note <= 127 ? note : -1;
}

// Appends a MIDI variable-length quantity: seven bits a byte, highest group first, with the top
// bit set on all but the last byte. 480 becomes 83 60 in hex; 0 still yields one byte.
void varLen(QByteArray& b, quint32 v) {
    QByteArray rev;
    rev.prepend(char(v & 0x7F));
    while ((v >>= 7))
        rev.prepend(char(0x80 | (v & 0x7F)));
    b += rev;
}

struct Parsed {
    // Wave.
    int rate = 22050;
    std::vector<float> samples;
    // MIDI: delta-timed events of one track, 480 ticks a beat.
    int bpm = 120;
    QByteArray track;
    // Ticks of silence not yet written. A MIDI rest has no event of its own, so it accumulates
    // here and becomes the delta time of the next event.
    quint32 pendingDelta = 0;
};

bool parse(const QByteArray& text, bool midi, Parsed& p, Problem& problem) {
    const QList<QByteArray> lines = text.split('\n');
    // Uses the tempo in force when it is called, so a tempo line affects only what follows. At 120
    // beats a minute, 500 ms is 480 ticks, one beat.
    auto ticks = [&](double ms) { return quint32(std::lround(ms * p.bpm * 480.0 / 60000.0)); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        problem.line = int(i + 1);
        // Trimming also drops the CR that a CR LF ending leaves after the split.
        QString line = QString::fromUtf8(lines[i]).trimmed();
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0)
            line = line.left(hash).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString& word = w[0];
        // The level is a velocity for MIDI and an amplitude for a wave; the optional fourth word
        // replaces it.
        double a = 0, ms = 0, level = midi ? 100 : 0.5, decay = 0;
        if (word == QLatin1String("rest") && w.size() == 2 && number(w[1], ms, 0, 60000)) {
            if (midi)
                p.pendingDelta += ticks(ms);
            else
                p.samples.resize(p.samples.size() + size_t(ms * p.rate / 1000.0));
        } else if (!midi && word == QLatin1String("rate") && w.size() == 2 &&
                   number(w[1], a, 8000, 192000)) {
            // Tones and rests turn milliseconds into samples at once, but the file carries one
            // rate, so this belongs before the first of them.
            p.rate = int(a);
        } else if (!midi && (word == QLatin1String("tone") || word == QLatin1String("chord")) &&
                   w.size() >= 3 && w.size() <= 5 && number(w[2], ms, 1, 60000) &&
                   (w.size() < 4 || number(w[3], level, 0, 1)) &&
                   (w.size() < 5 || number(w[4], decay, 1, 600000))) {
            QList<double> freqs;
            for (const QString& f : w[1].split(QLatin1Char('+'))) {
                if (!number(f, a, 20, 20000)) {
                    problem.message = QStringLiteral("a frequency must be 20..20000 Hz");
                    return false;
                }
                freqs << a;
            }
            if (word == QLatin1String("tone") && freqs.size() != 1) {
                problem.message = QStringLiteral("a tone has one frequency; use chord");
                return false;
            }
            addTone(p.samples, p.rate, freqs, ms, level, w.size() == 5 ? decay : ms);
        } else if (midi && word == QLatin1String("tempo") && w.size() == 2 &&
                   number(w[1], a, 20, 400)) {
            p.bpm = int(a);
            // Microseconds a beat, sent as three bytes: 120 gives 500000, or 07 A1 20 in hex. The
            // slowest tempo, 20, gives 3000000, which still fits.
            const quint32 us = quint32(60000000 / p.bpm);
            varLen(p.track, p.pendingDelta);
            p.pendingDelta = 0;
            p.track += QByteArray("\xFF\x51\x03", 3);
            p.track += char(us >> 16);
            p.track += char((us >> 8) & 0xFF);
            p.track += char(us & 0xFF);
        } else if (midi && word == QLatin1String("program") && w.size() == 2 &&
                   number(w[1], a, 1, 128)) {
            varLen(p.track, p.pendingDelta);
            p.pendingDelta = 0;
            p.track += char(0xC0);
            // Programs are written 1..128 in the description but 0..127 in the file.
            p.track += char(int(a) - 1);
        } else if (midi && word == QLatin1String("note") && (w.size() == 3 || w.size() == 4) &&
                   number(w[2], ms, 1, 60000) && (w.size() < 4 || number(w[3], level, 1, 127))) {
            const int note = midiNote(w[1]);
            if (note < 0) {
                problem.message = QStringLiteral("a note is a name like C4, F#5");
                return false;
            }
            varLen(p.track, p.pendingDelta);
            p.track += char(0x90);
            p.track += char(note);
            p.track += char(int(level));
            // The note's length is the delta time of its note-off, so notes follow one another and
            // never overlap. Nothing is left pending afterwards.
            varLen(p.track, ticks(ms));
            p.track += char(0x80);
            p.track += char(note);
            p.track += char(0);
            p.pendingDelta = 0;
        } else {
            problem.message = QStringLiteral("cannot read \"%1\"").arg(line);
            return false;
        }
    }
    return true;
}

QByteArray midiFile(const Parsed& p) {
    QByteArray track = p.track;
    // A rest at the end becomes the delay before the end-of-track event, so the closing silence is
    // kept.
    varLen(track, p.pendingDelta);
    track += QByteArray("\xFF\x2F\x00", 3);
    // The explicit length is needed because the header holds zero bytes, at which a plain C string
    // would end. The last two bytes, 01 E0, are the 480 ticks.
    QByteArray out("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14); // format 0, 480 ticks
    out += "MTrk";
    const quint32 n = quint32(track.size());
    for (int shift : {24, 16, 8, 0})
        out += char((n >> shift) & 0xFF);
    return out + track;
}

// A wave file made in memory, so that it is written as a whole by writeOutput: libsndfile's
// virtual input and output over a growing buffer.
struct MemoryFile {
    QByteArray bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) {
    return static_cast<MemoryFile*>(user)->bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? f->bytes.size() : 0;
    if (base + offset < 0)
        return -1;
    f->at = base + offset;
    return f->at;
}

sf_count_t memoryRead(void* data, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n =
        std::max<sf_count_t>(0, std::min<sf_count_t>(count, f->bytes.size() - f->at));
    std::memcpy(data, f->bytes.constData() + f->at, size_t(n));
    f->at += n;
    return n;
}

sf_count_t memoryWrite(const void* data, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    if (f->at + count > f->bytes.size())
        f->bytes.resize(qsizetype(f->at + count), '\0');
    std::memcpy(f->bytes.data() + f->at, data, size_t(count));
    f->at += count;
    return count;
}

sf_count_t memoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->at;
}

// The wave file of `p`, or an empty array after saying why on `err`.
QByteArray waveFile(const Parsed& p, const QString& outPath, QTextStream& err) {
    SF_INFO info{};
    info.samplerate = p.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!f) {
        err << outPath << ": error: cannot make the sound: " << sf_strerror(nullptr) << '\n';
        return {};
    }
    const sf_count_t written = sf_writef_float(f, p.samples.data(), sf_count_t(p.samples.size()));
    // The header's sizes are written at the close.
    if (sf_close(f) != 0 || written != sf_count_t(p.samples.size())) {
        err << outPath << ": error: cannot make the whole sound\n";
        return {};
    }
    return file.bytes;
}

} // namespace

int toSound(const QString& descriptionPath, const QString& outPath, QTextStream& err) {
    const bool midi = descriptionPath.endsWith(QLatin1String(".mid.txt"));
    if (!midi && !descriptionPath.endsWith(QLatin1String(".wav.txt"))) {
        err << descriptionPath << ": error: a sound description ends in .wav.txt or .mid.txt\n";
        return 2;
    }
    if (outputIsAnInput({descriptionPath}, {outPath}, err))
        return 2;
    QFile in(descriptionPath);
    if (!in.open(QIODevice::ReadOnly)) {
        err << descriptionPath << ": error: cannot read: " << in.errorString() << '\n';
        return 1;
    }
    Parsed p;
    Problem problem;
    if (!parse(in.readAll(), midi, p, problem)) {
        err << descriptionPath << ':' << problem.line << ": error: " << problem.message << '\n';
        return 1;
    }
    const QByteArray bytes = midi ? midiFile(p) : waveFile(p, outPath, err);
    if (bytes.isEmpty())
        return 1;
    return writeOutput(outPath, bytes, err) ? 0 : 1;
}

} // namespace fareboard_data
