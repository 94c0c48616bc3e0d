// Wave audio streamed from disk: libsndfile reads one block of the file at a time, the block is
// folded to stereo, and libsoxr resamples it to the mix rate. Memory does not grow with the
// length of the file: one block of the file's channels, one block of stereo, and soxr's own
// filter state.
#include "sound/SoundEngine.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 kBlockFrames = 2048; // file frames read at a time

// How much of channel `i` goes to the left and to the right output.
struct ChannelWeight {
    float left = 0;
    float right = 0;
};

constexpr float kHalfPower = 0.70710678f;

ChannelWeight weightOf(int position) {
    switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT:
        return {1, 0};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT:
        return {0, 1};
    case SF_CHANNEL_MAP_LFE: // a sub-bass feed, not part of a stereo picture
        return {0, 0};
    default: // centre, mono, top, ambisonic, unknown: both sides
        return {kHalfPower, kHalfPower};
    }
}

// The fold-down of a file with more than two channels. With a channel map (WAVE_FORMAT_
// EXTENSIBLE, CAF, AIFF) each channel goes where its position says; without one, even channels
// go left and odd ones right (the first two being front left and right in every layout). Each
// side is divided by the sum of its weights, so a full-scale signal stays full scale and the
// fold-down cannot clip by itself.
std::vector<ChannelWeight> foldDownWeights(SNDFILE* file, int channels) {
    std::vector<int> map(size_t(channels), SF_CHANNEL_MAP_INVALID);
    const bool haveMap = sf_command(file, SFC_GET_CHANNEL_MAP_INFO, map.data(),
                                    int(map.size() * sizeof(int))) == SF_TRUE;
    std::vector<ChannelWeight> weights(static_cast<size_t>(channels));
    float leftSum = 0;
    float rightSum = 0;
    for (int i = 0; i < channels; ++i) {
        weights[size_t(i)] = haveMap      ? weightOf(map[size_t(i)])
                             : i % 2 == 0 ? ChannelWeight{1, 0}
                                          : ChannelWeight{0, 1};
        leftSum += weights[size_t(i)].left;
        rightSum += weights[size_t(i)].right;
    }
    for (ChannelWeight& w : weights) {
        w.left = leftSum > 0 ? w.left / leftSum : 0;
        w.right = rightSum > 0 ? w.right / rightSum : 0;
    }
    return weights;
}

// The frames of a wave file that hold sound. ADPCM and GSM store whole blocks, and libsndfile
// counts every frame of the last one; the 'fact' chunk of encoders that record it says where
// the sound ends inside that block (libsndfile's own writer records the whole block).
sf_count_t soundFrames(SNDFILE* file, const SF_INFO& info) {
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int sub = info.format & SF_FORMAT_SUBMASK;
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) ||
        (sub != SF_FORMAT_IMA_ADPCM && sub != SF_FORMAT_MS_ADPCM && sub != SF_FORMAT_GSM610))
        return info.frames;
    SF_CHUNK_INFO chunk{};
    std::memcpy(chunk.id, "fact", 4);
    chunk.id_size = 4;
    SF_CHUNK_ITERATOR* it = sf_get_chunk_iterator(file, &chunk);
    unsigned char length[4] = {};
    chunk.datalen = 0;
    if (!it || sf_get_chunk_size(it, &chunk) != SF_ERR_NO_ERROR || chunk.datalen != 4)
        return info.frames;
    chunk.data = length;
    if (sf_get_chunk_data(it, &chunk) != SF_ERR_NO_ERROR)
        return info.frames;
    const sf_count_t fact = sf_count_t(length[0]) | sf_count_t(length[1]) << 8 |
                            sf_count_t(length[2]) << 16 | sf_count_t(length[3]) << 24;
    return fact > 0 && fact < info.frames ? fact : info.frames;
}

class WaveStream final : public SoundStream {
public:
    WaveStream(SNDFILE* file, int channels, sf_count_t frames, soxr_t resampler)
        : m_file(file), m_channels(channels), m_fileFramesLeft(frames), m_resampler(resampler),
          m_fileBlock(size_t(kBlockFrames * channels)),
          m_stereo(size_t(kBlockFrames * MixFormat::kChannels)) {
        if (channels > 2)
            m_weights = foldDownWeights(file, channels);
    }
    ~WaveStream() override {
        if (m_resampler)
            soxr_delete(m_resampler);
        sf_close(m_file);
    }
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    qint64 read(float* out, qint64 frames) override {
        qint64 done = 0;
        while (done < frames && !m_ended) {
            if (m_blockPos == m_blockFrames && !m_fileEnded)
                readBlock();
            done += m_resampler ? resample(out + done * MixFormat::kChannels, frames - done)
                                : copy(out + done * MixFormat::kChannels, frames - done);
        }
        return done;
    }

private:
    // The next block of the file, as stereo, into m_stereo. A read error ends the file where
    // it happened: what was decoded before it still plays.
    void readBlock() {
        const sf_count_t want = std::min<sf_count_t>(kBlockFrames, m_fileFramesLeft);
        const sf_count_t got = want > 0 ? sf_readf_float(m_file, m_fileBlock.data(), want) : 0;
        m_blockPos = 0;
        m_blockFrames = got > 0 ? qint64(got) : 0;
        m_fileFramesLeft -= m_blockFrames;
        if (got < want || m_fileFramesLeft == 0)
            m_fileEnded = true;
        const float* in = m_fileBlock.data();
        float* st = m_stereo.data();
        for (qint64 f = 0; f < m_blockFrames; ++f, in += m_channels, st += 2) {
            if (m_channels == 1) {
                st[0] = st[1] = in[0];
            } else if (m_channels == 2) {
                st[0] = in[0];
                st[1] = in[1];
            } else {
                float l = 0, r = 0;
                for (int c = 0; c < m_channels; ++c) {
                    l += m_weights[size_t(c)].left * in[c];
                    r += m_weights[size_t(c)].right * in[c];
                }
                st[0] = l;
                st[1] = r;
            }
        }
    }

    qint64 copy(float* out, qint64 frames) {
        const qint64 n = std::min(frames, m_blockFrames - m_blockPos);
        if (n == 0) {
            m_ended = m_fileEnded;
            return 0;
        }
        std::copy_n(m_stereo.data() + m_blockPos * 2, n * 2, out);
        m_blockPos += n;
        return n;
    }

    // Feeds what is left of the block to soxr; once the file has ended, drains soxr's filter
    // (a null input tells it no more input comes) until it gives nothing more.
    qint64 resample(float* out, qint64 frames) {
        const bool draining = m_fileEnded && m_blockPos == m_blockFrames;
        size_t used = 0;
        size_t made = 0;
        const soxr_error_t error = soxr_process(
            m_resampler, draining ? nullptr : m_stereo.data() + m_blockPos * 2,
            draining ? 0 : size_t(m_blockFrames - m_blockPos), &used, out, size_t(frames), &made);
        m_blockPos += qint64(used);
        // Nothing taken and nothing given back with input and room left would repeat forever.
        if (error || (made == 0 && (draining || used == 0)))
            m_ended = true;
        return qint64(made);
    }

    SNDFILE* m_file;
    int m_channels;
    sf_count_t m_fileFramesLeft;
    soxr_t m_resampler; // null when the file's rate is the mix rate
    std::vector<float> m_fileBlock;
    std::vector<float> m_stereo;
    std::vector<ChannelWeight> m_weights; // for more than two channels
    qint64 m_blockFrames = 0;
    qint64 m_blockPos = 0;
    bool m_fileEnded = false;
    bool m_ended = false;
};

} // namespace

std::unique_ptr<SoundStream> openWaveStream(const QString& path, const MixFormat& format) {
    // Only ordinary files: opening a named pipe would wait for a writer.
    if (format.rate <= 0 || !QFileInfo(path).isFile())
        return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return nullptr;
    if (info.channels < 1 || info.samplerate <= 0 || info.frames <= 0) {
        sf_close(file);
        return nullptr;
    }
    soxr_t resampler = nullptr;
    if (info.samplerate != format.rate) {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        resampler = soxr_create(info.samplerate, format.rate, MixFormat::kChannels, &error, &io,
                                &quality, &runtime);
        if (error || !resampler) {
            if (resampler)
                soxr_delete(resampler);
            sf_close(file);
            return nullptr;
        }
    }
    return std::make_unique<WaveStream>(file, info.channels, soundFrames(file, info), resampler);
}
