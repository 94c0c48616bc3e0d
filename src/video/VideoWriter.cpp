// The encoders and the muxer of one file, run on a thread of their own: the caller's frames and
// subtitles are queued to it (a few at most, so that the caller waits when the encoder falls
// behind) and the first failure is kept for the caller's next call. Pictures go through libswscale
// into the video encoder's 4:2:0 YUV (BT.601 matrix, limited range, tagged so in the file); the
// sound goes through libswresample into the audio encoder's sample format and rate and is cut into
// that encoder's frames, queued until a frame is full. The muxer writes through a custom I/O
// context into the target's temporary file (VideoTarget.h), so every write is checked by us.
#include "video/VideoEncoder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace video {

namespace encoding {

// A text as the text of an ASS event: its line breaks as ASS writes them, and no override
// blocks (a brace would open one).
QByteArray assText(const QString& text) {
    // The order matters: CRLF shrinks to LF first, and backslashes are replaced before the breaks
    // are written, or the backslash of each "\N" would be replaced too. Backslash and braces
    // become their full-width look-alikes, so "{a}" stays readable and opens no block.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\\'), QChar(0xFF3C));
    t.replace(QLatin1Char('{'), QChar(0xFF5B));
    t.replace(QLatin1Char('}'), QChar(0xFF5D));
    t.replace(QLatin1Char('\n'), QLatin1String("\\N"));
    return t.toUtf8();
}

const ContainerInfo& infoOf(Container container) {
    for (const ContainerInfo& c : kContainers)
        if (c.container == container)
            return c;
    // The first entry stands in for a container the table lacks, so the returned reference is
    // valid.
    return kContainers[0];
}

QString ffmpegReason(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // A code FFmpeg has no text for is shown by its number, so the message still says something.
    if (av_strerror(error, text, sizeof text) < 0)
        std::snprintf(text, sizeof text, "error %d", error);
    return QString::fromUtf8(text);
}

// One of FFmpeg's libraries that cannot be opened; empty when all five can.
QString missingLibrary() {
    // A version of 0 counts as a library that cannot be opened. The first one found in this order
    // is the one named.
    if (!avutil_version())
        return QStringLiteral("libavutil");
    if (!avcodec_version())
        return QStringLiteral("libavcodec");
    if (!avformat_version())
        return QStringLiteral("libavformat");
    if (!swscale_version())
        return QStringLiteral("libswscale");
    if (!swresample_version())
        return QStringLiteral("libswresample");
    return {};
}
// The size is that of one sample in one plane. Interleaved stereo float has both channels in a
// single plane, 4 * 2 = 8 bytes; planar float has 4 bytes in each channel's own plane. The queue's
// byte counts are all built on this size.
SampleLayout layoutOf(AVSampleFormat format, int channels) {
    switch (format) {
    case AV_SAMPLE_FMT_FLT:
        return {4 * channels, false};
    case AV_SAMPLE_FMT_S16:
        return {2 * channels, false};
    case AV_SAMPLE_FMT_FLTP:
        return {4, true};
    case AV_SAMPLE_FMT_S16P:
        return {2, true};
    default:
        return {};
    }
}

// The encoder's sample format this writer prefers: float, planar or not, else 16-bit.
AVSampleFormat sampleFormatFor(const AVCodec* codec) {
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_FLTP;
    // The outer loop runs over this writer's preferences, so their order decides and not the order
    // of the encoder's list.
    for (AVSampleFormat wanted :
         {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P})
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            if (*f == wanted)
                return wanted;
    // Tells the caller that the encoder takes none of the four formats layoutOf knows.
    return AV_SAMPLE_FMT_NONE;
}

// The mix's rate when the encoder takes it, else 48 kHz, else the encoder's first.
int sampleRateFor(const AVCodec* codec, int rate) {
    // An encoder without a list is taken to accept the rate as it is. A list ends with 0: for a
    // mix at 44100 and a list of 24000 and 48000, the result is 48000.
    if (!codec->supported_samplerates)
        return rate;
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (*r == rate)
            return rate;
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (*r == 48000)
            return 48000;
    return codec->supported_samplerates[0];
}

// The custom I/O context hands back its opaque pointer as `target`. It must have been given a
// VideoTarget pointer, since a cast from void* checks nothing.
int writePacket(void* target, uint8_t* data, int size) {
    return static_cast<VideoTarget*>(target)->write(data, size);
}

int writePacket(void* target, uint8_t* data, int size);
int readPacket(void* target, uint8_t* data, int size) {
    return static_cast<VideoTarget*>(target)->read(data, size);
}

int writePacket(void* target, uint8_t* data, int size);
int readPacket(void* target, uint8_t* data, int size);
// `whence` may also be AVSEEK_SIZE, which asks for the file's size and moves nothing;
// VideoTarget::seek tells the two apart.
int64_t seekTarget(void* target, int64_t offset, int whence) {
    return static_cast<VideoTarget*>(target)->seek(offset, whence);
}

} // namespace encoding

using namespace encoding;

// Only what follows the last dot counts, in any case: "Match.v2.MP4" is looked up as "mp4". open()
// reports an empty result as UnknownEnding.
std::optional<Container> containerFor(const QString& path) {
    const QString ending = QFileInfo(path).suffix().toLower();
    for (const ContainerInfo& c : kContainers)
        if (ending == QLatin1String(c.ending))
            return c.container;
    return std::nullopt;
}

VideoCodecs codecsOf(Container container) {
    const ContainerInfo& c = infoOf(container);
    return {c.video, c.audio};
}

// Rounds each side up to an even number, since 4:2:0 halves the colour planes both ways: 641x480
// becomes 642x480, and an even side keeps its length.
QSize videoSizeOf(QSize size) {
    return {(size.width() + 1) & ~1, (size.height() + 1) & ~1};
}

// The target's own reason goes first: it names the system's error (a full disk, say), while
// `error` is only what came back through FFmpeg.
VideoResult VideoWriter::Encoder::writeFailure(int error) const {
    if (!target.failure().isEmpty())
        return {VideoStatus::WriteFailed, target.failure()};
    return {VideoStatus::WriteFailed, ffmpegReason(error)};
}

// Sends one frame and writes out every packet the encoder has ready. Emptying it each time keeps
// the next send from being refused for a full output. A null frame flushes: the encoder gives up
// the packets it held back and takes no more frames after that.
VideoResult VideoWriter::Encoder::encode(AVCodecContext* codec, AVStream* stream,
                                         const AVFrame* frame) {
    int r = avcodec_send_frame(codec, frame);
    if (r < 0)
        return writeFailure(r);
    for (;;) {
        r = avcodec_receive_packet(codec, m_packet);
        // Neither is a failure: EAGAIN means the encoder wants another frame first, EOF that a
        // flush is complete.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return {};
        if (r < 0)
            return writeFailure(r);
        // The muxer counts time in the stream's units, not the codec's: pts 3 at 1/30 becomes 1536
        // at 1/15360.
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // The muxer takes the packet's data and leaves the packet blank.
        r = av_interleaved_write_frame(m_muxer, m_packet);
        if (r < 0)
            return writeFailure(r);
    }
}

// Leaves the next picture to encode in m_picture. Equal pixel addresses are enough to call two
// pictures the same, because m_lastPicture shares the image's data and Qt copies shared data
// before anyone writes to it. The byte comparison catches equal pictures held in different
// buffers.
VideoResult VideoWriter::Encoder::convertPicture(const QImage& picture) {
    // A picture like the one before (the board between two steps) is not converted again: the
    // encoder is handed the same frame.
    const bool same =
        !m_lastPicture.isNull() && (picture.constBits() == m_lastPicture.constBits() ||
                                    (picture.format() == m_lastPicture.format() &&
                                     picture.bytesPerLine() == m_lastPicture.bytesPerLine() &&
                                     std::memcmp(picture.constBits(), m_lastPicture.constBits(),
                                                 size_t(picture.sizeInBytes())) == 0));
    if (same) {
        // A repeated picture still needs its own time, or the encoder would be given the same pts
        // twice.
        m_picture->pts = m_encodedFrames;
        return {};
    }
    // The picture is kept as it was handed in, before any conversion or padding, because the next
    // one is compared in that form.
    m_lastPicture = picture;
    QImage source = picture;
    const QImage::Format f = source.format();
    // The padding below copies rows as 32-bit pixels, so a format other than these three is
    // converted first.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_RGB32);
    // Fills the extra column and row by repeating the edge: at 641x481, column 642 copies column
    // 641 and row 482 copies row 481. Just one column is filled, so the video may be at most one
    // pixel wider than the picture.
    if (videoSize != pictureSize) {
        if (m_padded.size() != videoSize)
            m_padded = QImage(videoSize, QImage::Format_RGB32);
        const int w = pictureSize.width();
        const int h = pictureSize.height();
        for (int y = 0; y < videoSize.height(); ++y) {
            const auto* from =
                reinterpret_cast<const quint32*>(source.constScanLine(std::min(y, h - 1)));
            auto* to = reinterpret_cast<quint32*>(m_padded.scanLine(y));
            std::memcpy(to, from, size_t(w) * 4);
            if (videoSize.width() > w)
                to[w] = from[w - 1];
        }
        source = m_padded;
    }
    // The encoder may still refer to this buffer for an earlier picture; this gives the frame a
    // buffer of its own, so that picture is not overwritten.
    if (const int r = av_frame_make_writable(m_picture); r < 0)
        return writeFailure(r);
    const uint8_t* planes[1] = {source.constBits()};
    const int strides[1] = {int(source.bytesPerLine())};
    sws_scale(m_scale, planes, strides, 0, videoSize.height(), m_picture->data,
              m_picture->linesize);
    m_picture->pts = m_encodedFrames;
    return {};
}

// Resamples `count` stereo frames and appends the result to the queue, one buffer for each plane.
// A null `interleaved` with count 0 draws out what the resampler still holds.
VideoResult VideoWriter::Encoder::queueSound(const float* interleaved, int count) {
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(interleaved)};
    // An upper bound on what may come out, used to size the buffers. Only the `got` samples really
    // produced are queued.
    const int room = swr_get_out_samples(m_resample, count);
    if (room < 0)
        return writeFailure(room);
    uint8_t* out[2] = {};
    for (size_t p = 0; p < m_converted.size(); ++p) {
        m_converted[p].resize(size_t(room) * size_t(m_sampleLayout.bytes));
        out[p] = m_converted[p].data();
    }
    const int got = swr_convert(m_resample, out, room, interleaved ? in : nullptr, count);
    if (got < 0)
        return writeFailure(got);
    for (size_t p = 0; p < m_queued.size(); ++p)
        m_queued[p].insert(m_queued[p].end(), m_converted[p].begin(),
                           m_converted[p].begin() + ptrdiff_t(got) * m_sampleLayout.bytes);
    // Counted per channel, whatever the layout: 480 samples add 1920 bytes to each plane of planar
    // float, or 3840 to the one plane of interleaved stereo float.
    m_queuedSamples += got;
    return {};
}

VideoResult VideoWriter::Encoder::encodeQueuedSound(bool last) {
    // With frames of 1024 and 2500 samples queued, two frames go out and 452 samples wait for more
    // sound. When `last` is set those 452 go out too, followed by 572 of silence if the encoder
    // takes only whole frames.
    while (m_queuedSamples >= m_frameSamples || (last && m_queuedSamples > 0)) {
        const int n = std::min(m_queuedSamples, m_frameSamples);
        // As with pictures, the encoder may still hold the previous sound frame's buffer.
        if (const int r = av_frame_make_writable(m_sound); r < 0)
            return writeFailure(r);
        // An encoder that takes only whole frames gets the last one filled with silence.
        const int samples = n < m_frameSamples && !m_smallLastFrame ? m_frameSamples : n;
        m_sound->nb_samples = samples;
        const size_t bytes = size_t(n) * size_t(m_sampleLayout.bytes);
        for (size_t p = 0; p < m_queued.size(); ++p) {
            std::memcpy(m_sound->data[p], m_queued[p].data(), bytes);
            // Zero bytes are silence in the float and signed 16-bit formats used here. For a full
            // frame the length is 0.
            std::memset(m_sound->data[p] + bytes, 0,
                        size_t(samples - n) * size_t(m_sampleLayout.bytes));
            m_queued[p].erase(m_queued[p].begin(), m_queued[p].begin() + ptrdiff_t(bytes));
        }
        m_queuedSamples -= n;
        m_sound->pts = m_soundPts;
        // The time moves on by what was sent, silence included, while the queue shrinks only by
        // the real samples.
        m_soundPts += samples;
        if (VideoResult r = encode(m_audio, m_audioStream, m_sound); !r.ok())
            return r;
    }
    return {};
}

// Runs on the caller's thread: it checks the input and queues it, and the encoding happens later
// in encodeFrame(). An error from an earlier frame can therefore come back from this call.
VideoResult VideoWriter::Encoder::addFrame(const QImage& picture, std::span<const float> sound) {
    if (picture.size() != pictureSize)
        return {VideoStatus::BadPicture,
                QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())};
    // Left and right samples alternate, so an odd count would shift the channels. An empty span is
    // accepted: a picture without sound.
    if (sound.size() % 2)
        return {VideoStatus::BadSound, QString::number(sound.size())};
    if (VideoResult r = writeHeader(); !r.ok())
        return r;
    // The sound is copied because the caller's span may be gone or reused by the time the worker
    // gets to it.
    if (VideoResult r = submit(Frame{picture, std::vector<float>(sound.begin(), sound.end())});
        !r.ok())
        return r;
    // Counts what was accepted into the queue; the worker keeps m_encodedFrames for what it has
    // encoded.
    ++frames;
    soundFrames += qint64(sound.size() / 2);
    return {};
}

VideoResult VideoWriter::Encoder::addSubtitle(int track, qint64 startMs, qint64 endMs,
                                              const QString& text) {
    if (track < 0 || size_t(track) >= m_subtitles.size())
        return {VideoStatus::BadFormat, QStringLiteral("subtitle track %1").arg(track)};
    // A line that lasts no time is dropped without an error.
    if (endMs <= startMs)
        return {};
    if (VideoResult r = writeHeader(); !r.ok())
        return r;
    return submit(Subtitle{track, startMs, endMs, text});
}

// Not queued: the list stays on the caller's side until finish() writes it. Chapters are kept in
// the order of the calls, and each one's end is taken from the next one's start.
void VideoWriter::Encoder::addChapter(qint64 startMs, const QString& title) {
    m_chapters.push_back({startMs, title});
}

VideoResult VideoWriter::Encoder::submit(Item item) {
    std::unique_lock lock(m_mutex);
    // Waits for room, but a failure ends the wait as well: the worker has stopped by then and
    // would never make room.
    m_changed.wait(lock, [this] { return m_items.size() < kQueueMost || !m_failure.ok(); });
    if (!m_failure.ok())
        return m_failure;
    m_items.push_back(std::move(item));
    m_changed.notify_all();
    return {};
}

// The worker thread's loop. An item is encoded with the lock released, so the caller can go on
// queueing meanwhile.
void VideoWriter::Encoder::work() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_items.empty() || m_ending; });
        // Tested after the wait and not together with m_ending, so items still queued when the end
        // is announced are encoded before the thread leaves.
        if (m_items.empty())
            return;
        Item item = std::move(m_items.front());
        m_items.pop_front();
        lock.unlock();
        const VideoResult r = std::holds_alternative<Frame>(item)
                                  ? encodeFrame(std::get<Frame>(item))
                                  : encodeSubtitle(std::get<Subtitle>(item));
        lock.lock();
        if (!r.ok()) {
            // The failure is kept for good, and submit() takes nothing more once it is set. The
            // waiting items are dropped, and the notify wakes a caller blocked on a full queue.
            m_failure = r;
            m_items.clear();
            m_changed.notify_all();
            return;
        }
        m_changed.notify_all();
    }
}

void VideoWriter::Encoder::stopWorker() {
    // Nothing to stop if the thread never started or was already joined.
    if (!m_worker.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        m_ending = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

VideoResult VideoWriter::Encoder::encodeFrame(const Frame& frame) {
    if (VideoResult r = convertPicture(frame.picture); !r.ok())
        return r;
    if (VideoResult r = encode(m_video, m_videoStream, m_picture); !r.ok())
        return r;
    // Raised only after convertPicture() has used it as this picture's pts, so the first picture
    // has pts 0.
    ++m_encodedFrames;
    // Cut into pieces an int counts, however long a span a caller hands in.
    constexpr size_t kPiece = size_t(1) << 20;
    const std::vector<float>& sound = frame.sound;
    // A piece is 1048576 floats, an even number, so no cut falls between a left and a right
    // sample; addFrame() has already refused odd totals.
    for (size_t at = 0; at < sound.size(); at += kPiece) {
        const size_t n = std::min(kPiece, sound.size() - at);
        if (VideoResult r = queueSound(sound.data() + at, int(n / 2)); !r.ok())
            return r;
    }
    return encodeQueuedSound(false);
}

VideoResult VideoWriter::Encoder::encodeSubtitle(const Subtitle& line) {
    AVCodecContext* codec = m_subtitles[size_t(line.track)];
    AVStream* stream = m_subtitleStreams[size_t(line.track)];
    // A line that begins before the last one of its track ended begins once that one has: the
    // track's lines follow each other, as players show them.
    const qint64 start = std::max(line.startMs, m_subtitleEndsMs[size_t(line.track)]);
    // If the track's last line ended at 5000 ms, one from 3000 to 7000 is shown from 5000 to 7000,
    // and one from 3000 to 4500 is dropped.
    if (line.endMs <= start)
        return {};
    // The fields of an ASS event in front of its text. The text is the last field, so its own
    // commas do no harm. `rect` points into this buffer, which must live until the line is
    // encoded.
    QByteArray event = "0,0,Default,,0,0,0,," + assText(line.text);
    AVSubtitleRect rect{};
    rect.type = SUBTITLE_ASS;
    rect.ass = event.data();
    AVSubtitleRect* rects[1] = {&rect};
    AVSubtitle subtitle{};
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    // AVSubtitle counts its pts in microseconds, but the display times below in milliseconds from
    // that pts.
    subtitle.pts = start * 1000;
    subtitle.start_display_time = 0;
    subtitle.end_display_time = uint32_t(line.endMs - start);
    std::vector<uint8_t> buffer(size_t(event.size()) * 4 + 1024);
    const int bytes = avcodec_encode_subtitle(codec, buffer.data(), int(buffer.size()), &subtitle);
    if (bytes < 0)
        return {VideoStatus::CodecRefused, QString::fromLatin1(codec->codec->name) +
                                               QStringLiteral(": ") + ffmpegReason(bytes)};
    AVPacket* packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, bytes) < 0) {
        av_packet_free(&packet);
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    }
    std::memcpy(packet->data, buffer.data(), size_t(bytes));
    // The packet is built by hand, so its times go straight from milliseconds to the stream's
    // units.
    packet->pts = packet->dts = av_rescale_q(start, AVRational{1, 1000}, stream->time_base);
    packet->duration = av_rescale_q(line.endMs - start, AVRational{1, 1000}, stream->time_base);
    packet->stream_index = stream->index;
    packet->flags |= AV_PKT_FLAG_KEY;
    const int r = av_interleaved_write_frame(m_muxer, packet);
    // The muxer has taken the data by now; this frees the packet structure itself.
    av_packet_free(&packet);
    if (r < 0)
        return writeFailure(r);
    // Moved on only once the line is written, so a dropped line does not push later ones back.
    m_subtitleEndsMs[size_t(line.track)] = line.endMs;
    return {};
}

// The chapters as the muxer keeps them, each ending where the next begins, the last at the
// video's end.
VideoResult VideoWriter::Encoder::writeChapters() {
    // Chapters already in the muxer are freed first, since the new array replaces the old one.
    // Everything here comes from FFmpeg's allocator because the muxer's context frees it with
    // FFmpeg's own functions.
    for (unsigned k = 0; k < m_muxer->nb_chapters; ++k) {
        av_dict_free(&m_muxer->chapters[k]->metadata);
        av_freep(&m_muxer->chapters[k]);
    }
    av_freep(&m_muxer->chapters);
    m_muxer->nb_chapters = 0;
    if (m_chapters.empty())
        return {};
    // 300 frames at 30 a second end at 10000 ms. The end is put at least 1 ms after the last
    // chapter's start, in case that start lies past the video's end.
    const qint64 endMs = std::max<qint64>(frames * 1000 / m_fps, m_chapters.back().startMs + 1);
    auto* list = static_cast<AVChapter**>(av_mallocz(sizeof(AVChapter*) * m_chapters.size()));
    if (!list)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    m_muxer->chapters = list;
    for (size_t k = 0; k < m_chapters.size(); ++k) {
        auto* c = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!c)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        list[k] = c;
        // Raised with each stored chapter, so that after a failed allocation the count covers
        // exactly the entries that exist.
        m_muxer->nb_chapters = unsigned(k + 1);
        c->id = int64_t(k + 1);
        c->time_base = AVRational{1, 1000};
        c->start = m_chapters[k].startMs;
        // Each chapter lasts at least 1 ms: of two that both start at 2000, the first ends at
        // 2001.
        c->end = k + 1 < m_chapters.size()
                     ? std::max<int64_t>(m_chapters[k + 1].startMs, c->start + 1)
                     : std::max<int64_t>(endMs, c->start + 1);
        av_dict_set(&c->metadata, "title", m_chapters[k].title.toUtf8().constData(), 0);
    }
    return {};
}

// Each step feeds the next: the queue is drained, the leftover sound encoded, both encoders
// flushed, the chapters and trailer written, and only then does the file replace the target.
// Returning early leaves the target as it was.
VideoResult VideoWriter::Encoder::finish() {
    if (VideoResult r = writeHeader(); !r.ok())
        return r;
    // The worker must be gone before this thread uses the encoders, the muxer and the sound queue.
    // It also makes reading m_failure without the lock correct.
    stopWorker();
    if (!m_failure.ok())
        return m_failure;
    // What the resampler still holds, then the last partial frame.
    if (m_inputRate != m_audio->sample_rate)
        if (VideoResult r = queueSound(nullptr, 0); !r.ok())
            return r;
    if (VideoResult r = encodeQueuedSound(true); !r.ok())
        return r;
    if (VideoResult r = encode(m_video, m_videoStream, nullptr); !r.ok())
        return r;
    if (VideoResult r = encode(m_audio, m_audioStream, nullptr); !r.ok())
        return r;
    // Has to come before the trailer, the muxer's last chance to write them.
    if (VideoResult r = writeChapters(); !r.ok())
        return r;
    if (const int r = av_write_trailer(m_muxer); r < 0)
        return writeFailure(r);
    // Pushes the I/O context's last buffered bytes to the target, so a write that fails here is
    // seen before the commit.
    avio_flush(m_io);
    if (!target.failure().isEmpty())
        return {VideoStatus::WriteFailed, target.failure()};
    return target.commit();
}

VideoWriter::VideoWriter() = default;

// A recording that was not finished is thrown away with its temporary file.
VideoWriter::~VideoWriter() {
    abort();
}

// Any failure ends the recording: the encoder and its temporary file go, and later calls answer
// NotOpen. The result is taken by value, so it outlives the encoder.
VideoResult VideoWriter::failed(VideoResult result) {
    m_encoder.reset();
    return result;
}

// Drops a recording still open, even when the new one is then refused. The ending and the format's
// ranges are checked before the encoder exists, so a refusal there touches no file.
VideoResult VideoWriter::open(const QString& path, const VideoFormat& format,
                              const std::optional<VideoCodecs>& codecs) {
    abort();
    const std::optional<Container> container = containerFor(path);
    if (!container)
        return {VideoStatus::UnknownEnding, QFileInfo(path).suffix()};
    if (format.size.width() < 1 || format.size.height() < 1 || format.size.width() > kMaxSide ||
        format.size.height() > kMaxSide)
        return {VideoStatus::BadFormat,
                QStringLiteral("%1x%2").arg(format.size.width()).arg(format.size.height())};
    if (format.framesPerSecond < 1 || format.framesPerSecond > 240)
        return {VideoStatus::BadFormat,
                QStringLiteral("%1 frames a second").arg(format.framesPerSecond)};
    if (format.sampleRate < 8000 || format.sampleRate > 192000)
        return {VideoStatus::BadFormat, QStringLiteral("%1 Hz").arg(format.sampleRate)};
    m_encoder = std::make_unique<Encoder>();
    // The caller's codecs win over the container's usual pair.
    const VideoResult r =
        m_encoder->open(path, format, codecs ? *codecs : codecsOf(*container), *container);
    return r.ok() ? r : failed(r);
}

VideoResult VideoWriter::addFrame(const QImage& picture, std::span<const float> sound) {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
    const VideoResult r = m_encoder->addFrame(picture, sound);
    return r.ok() ? r : failed(r);
}

VideoResult VideoWriter::addSubtitle(int track, qint64 startMs, qint64 endMs, const QString& text) {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
    const VideoResult r = m_encoder->addSubtitle(track, startMs, endMs, text);
    return r.ok() ? r : failed(r);
}

// Without an open recording the title is ignored, as is a chapter below; neither call has a way to
// report it.
void VideoWriter::setTitle(const QString& title) {
    if (m_encoder)
        m_encoder->setTitle(title);
}

void VideoWriter::addChapter(qint64 startMs, const QString& title) {
    if (m_encoder)
        m_encoder->addChapter(startMs, title);
}

VideoResult VideoWriter::finish() {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
    const VideoResult r = m_encoder->finish();
    // Closes the recording whatever the outcome. After a successful commit the target has no
    // temporary left to remove.
    m_encoder.reset();
    return r;
}

void VideoWriter::abort() {
    m_encoder.reset();
}

bool VideoWriter::isOpen() const {
    return m_encoder != nullptr;
}

QSize VideoWriter::videoSize() const {
    return m_encoder ? m_encoder->videoSize : QSize();
}

// This count and those beside it live in the encoder, so they read 0 after finish(), abort() or a
// failure; a caller who wants them must ask before.
qint64 VideoWriter::frames() const {
    return m_encoder ? m_encoder->frames : 0;
}

qint64 VideoWriter::soundFrames() const {
    return m_encoder ? m_encoder->soundFrames : 0;
}

QString VideoWriter::temporaryPath() const {
    return m_encoder ? m_encoder->target.temporaryPath() : QString();
}

} // namespace video
