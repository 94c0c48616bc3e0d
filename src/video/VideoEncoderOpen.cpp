// Opening one video file's encoders and muxer: the streams the container takes, each encoder
// at the quality chosen, and the muxer's custom I/O into the target's temporary file.
#include "video/VideoEncoder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace video {

using namespace encoding;

// Also cleans up after an open() that stopped half way: the pointers start null, and the FFmpeg
// free functions used here accept null. The thread has to be stopped before anything is freed,
// since work() runs on this same object. `target` outlives this body, being destroyed after the
// later members.
VideoWriter::Encoder::~Encoder() {
    // A file not finished is not kept: what is still queued is not encoded.
    {
        // The queue is shared with the thread, so it is emptied under the mutex. The block ends
        // before stopWorker(), because the thread may need the same mutex to come to its end.
        const std::lock_guard lock(m_mutex);
        m_items.clear();
    }
    stopWorker();
    if (m_io) {
        // avio_context_free() frees the context but not its buffer. The buffer is reached through
        // m_io because libavformat may have replaced the one openMuxer() allocated.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    // The streams belong to the muxer and go with it, so m_videoStream, m_audioStream and
    // m_subtitleStreams are not freed themselves.
    avformat_free_context(m_muxer);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    for (AVCodecContext*& c : m_subtitles)
        avcodec_free_context(&c);
    sws_freeContext(m_scale);
    swr_free(&m_resample);
    av_frame_free(&m_picture);
    av_frame_free(&m_sound);
    av_packet_free(&m_packet);
}

// The steps depend on each other: the sizes are read by openVideo() and openSubtitles(), and
// openMuxer() needs the opened encoders and the target's temporary path. The first failure is
// returned at once, with whatever was made so far left to the destructor. No header is written and
// no thread started yet; writeHeader() does both.
VideoResult VideoWriter::Encoder::open(const QString& path, const VideoFormat& format,
                                       const VideoCodecs& codecs, Container container) {
    pictureSize = format.size;
    videoSize = videoSizeOf(format.size);
    m_inputRate = format.sampleRate;
    // Asked before the first FFmpeg call. Otherwise a library that can't be opened would show up
    // as a null packet and be reported as out of memory.
    if (const QString missing = missingLibrary(); !missing.isEmpty())
        return {VideoStatus::LibrariesMissing, missing};
    // The encoders' statistics at their close and their notes are not the user's business;
    // their errors still reach standard error.
    av_log_set_level(AV_LOG_ERROR);
    m_packet = av_packet_alloc();
    if (!m_packet)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // The codecs first: a missing one must not leave even a temporary file.
    m_fps = format.framesPerSecond;
    if (VideoResult r = openVideo(codecs.video, format.framesPerSecond, format.quality); !r.ok())
        return r;
    if (VideoResult r = openAudio(codecs.audio, format.sampleRate, format.quality); !r.ok())
        return r;
    if (VideoResult r = openSubtitles(infoOf(container).subtitles, format.subtitleLanguages.size());
        !r.ok())
        return r;
    if (VideoResult r = target.create(path); !r.ok())
        return r;
    // Only a first value: setTitle() may replace it until writeHeader() puts it into the file.
    m_title = format.title;
    return openMuxer(container, format);
}

// Opens one encoder per track, all of the container's one subtitle codec. With no tracks the codec
// isn't even looked up, so a build of FFmpeg lacking it can still record.
VideoResult VideoWriter::Encoder::openSubtitles(const char* name, size_t tracks) {
    for (size_t k = 0; k < tracks; ++k) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (!codec || codec->type != AVMEDIA_TYPE_SUBTITLE)
            return {VideoStatus::CodecMissing, QString::fromLatin1(name)};
        AVCodecContext* c = avcodec_alloc_context3(codec);
        if (!c)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        // Stored before it is set up, so that every return below leaves it to the destructor.
        m_subtitles.push_back(c);
        // Times are in milliseconds, like Subtitle's startMs and endMs: 2500 is 2.5 s.
        c->time_base = AVRational{1, 1000};
        c->width = videoSize.width();
        c->height = videoSize.height();
        // Allocated with av_malloc() because the codec context takes the header over and frees it
        // with itself.
        c->subtitle_header = static_cast<uint8_t*>(av_malloc(sizeof kAssHeader));
        if (!c->subtitle_header)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        std::memcpy(c->subtitle_header, kAssHeader, sizeof kAssHeader);
        // The copy keeps the terminating zero, but the size given leaves it out.
        c->subtitle_header_size = int(sizeof kAssHeader - 1);
        if (const int opened = avcodec_open2(c, codec, nullptr); opened < 0)
            return {VideoStatus::CodecRefused,
                    QString::fromLatin1(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    }
    m_subtitleEndsMs.assign(tracks, 0);
    return {};
}

// Opens the encoder, then makes the YUV frame it is fed from and the converter that fills that
// frame. The encoder must accept 4:2:0, where one chroma sample covers 2x2 pixels.
VideoResult VideoWriter::Encoder::openVideo(const QByteArray& name, int fps, VideoQuality quality) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name.constData());
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO)
        return {VideoStatus::CodecMissing, QString::fromUtf8(name)};
    m_video = avcodec_alloc_context3(codec);
    if (!m_video)
        return {VideoStatus::CodecRefused, QString::fromUtf8(name) + QStringLiteral(": no memory")};
    m_video->width = videoSize.width();
    m_video->height = videoSize.height();
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so at 30 frames a second a timestamp of 90 is the third second.
    m_video->time_base = AVRational{1, fps};
    m_video->framerate = AVRational{fps, 1};
    m_video->sample_aspect_ratio = AVRational{1, 1};
    // A key frame every two seconds, so that a player seeks in a long ride quickly.
    m_video->gop_size = 2 * fps;
    // These tags tell a player how to turn the YUV back into RGB, so they must agree with the
    // conversion done by m_scale. That uses swscale's defaults, BT.601 coefficients and limited
    // range, in which black is luma 16 and white 235.
    m_video->color_range = AVCOL_RANGE_MPEG;
    m_video->colorspace = AVCOL_SPC_SMPTE170M;
    m_video->color_primaries = AVCOL_PRI_BT709;
    m_video->color_trc = AVCOL_TRC_IEC61966_2_1;
    // All three containers keep the codec's headers in the container, not in the stream.
    m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Options options;
    const bool fast = quality == VideoQuality::Fast;
    if (name == "libx264") {
        // Flat colours and sharp segments: quality stays high at a fast preset, and a frame
        // like the one before costs little. The slower preset makes a smaller file.
        options.set("preset", fast ? "superfast" : "slow");
        options.set("crf", "18");
        // One to eight threads: a machine with 16 gets 8, and an unknown count still gives at
        // least 1.
        m_video->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    } else if (name == "libvpx-vp9") {
        // The two speeds belong to their deadlines: 8 with realtime, 2 with good.
        options.set("deadline", fast ? "realtime" : "good");
        options.set("cpu-used", fast ? "8" : "2");
        options.set("row-mt", "1");
        options.set("crf", "24");
        // For libvpx a bit rate of 0 makes crf a pure constant quality; any other value would cap
        // the rate as well.
        m_video->bit_rate = 0;
        m_video->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    }
    // avcodec_open2() takes the options it knows out of the dictionary and leaves the rest there
    // without failing, so a misspelt option goes unnoticed. Options frees what is left.
    const int opened = avcodec_open2(m_video, codec, options.get());
    if (opened < 0)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    m_picture = av_frame_alloc();
    if (!m_picture)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // av_frame_get_buffer() works out the planes from format, width and height, so these come
    // first.
    m_picture->format = m_video->pix_fmt;
    m_picture->width = m_video->width;
    m_picture->height = m_video->height;
    m_picture->color_range = m_video->color_range;
    m_picture->colorspace = m_video->colorspace;
    if (const int got = av_frame_get_buffer(m_picture, 0); got < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(got)};
    // The board's pixels are 0xffRRGGBB words, which FFmpeg calls RGB32 on either byte order.
    m_scale = sws_getContext(videoSize.width(), videoSize.height(), AV_PIX_FMT_RGB32,
                             videoSize.width(), videoSize.height(), AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    // The new m_picture holds no converted picture yet, so none may be remembered as being in it.
    m_lastPicture = QImage();
    if (!m_scale)
        return {VideoStatus::CodecRefused, QStringLiteral("libswscale: no conversion to YUV")};
    return {};
}

// Opens the encoder, then sets up the path from the mix to it: m_resample turns interleaved stereo
// floats at `rate` into the encoder's format and rate, and m_sound carries them in frames of
// m_frameSamples.
VideoResult VideoWriter::Encoder::openAudio(const QByteArray& name, int rate,
                                            VideoQuality quality) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name.constData());
    if (!codec || codec->type != AVMEDIA_TYPE_AUDIO)
        return {VideoStatus::CodecMissing, QString::fromUtf8(name)};
    const AVSampleFormat sampleFormat = sampleFormatFor(codec);
    if (sampleFormat == AV_SAMPLE_FMT_NONE)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": takes no float or 16-bit sound")};
    m_audio = avcodec_alloc_context3(codec);
    if (!m_audio)
        return {VideoStatus::CodecRefused, QString::fromUtf8(name) + QStringLiteral(": no memory")};
    m_audio->sample_fmt = sampleFormat;
    // May differ from the mix's rate. Opus does not take 44100 Hz, so such a mix is encoded at
    // 48000 and resampled on the way.
    m_audio->sample_rate = sampleRateFor(codec, rate);
    av_channel_layout_default(&m_audio->ch_layout, 2);
    m_audio->time_base = AVRational{1, m_audio->sample_rate};
    m_audio->bit_rate = name == "aac" ? 192000 : 128000;
    m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Options options;
    // FFmpeg's AAC encoder searches its quantisers at length by default; its fast coder takes
    // a fraction of the time for chimes and speech at this rate.
    if (name == "aac" && quality == VideoQuality::Fast)
        options.set("aac_coder", "fast");
    const int opened = avcodec_open2(m_audio, codec, options.get());
    if (opened < 0)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    const bool variable = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    // Samples per channel in a frame. AAC asks for 1024 through frame_size, which is known only
    // once the encoder is open; an encoder that takes any size gets kVariableFrameSamples.
    m_frameSamples =
        m_audio->frame_size > 0 && !variable ? m_audio->frame_size : kVariableFrameSamples;
    // An encoder with neither capability accepts full frames only, the last one included.
    m_smallLastFrame = variable || (codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    m_sampleLayout = layoutOf(sampleFormat, 2);
    // Planar sound has one buffer per channel, interleaved sound a single one holding both.
    const int planes = m_sampleLayout.planar ? 2 : 1;
    m_queued.assign(size_t(planes), {});
    m_converted.assign(size_t(planes), {});
    m_sound = av_frame_alloc();
    if (!m_sound)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    m_sound->format = sampleFormat;
    m_sound->sample_rate = m_audio->sample_rate;
    m_sound->nb_samples = m_frameSamples;
    av_channel_layout_copy(&m_sound->ch_layout, &m_audio->ch_layout);
    if (const int got = av_frame_get_buffer(m_sound, 0); got < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(got)};
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, 2);
    // The layouts are copied into the resampler, so `stereo` can be released straight after.
    const int made =
        swr_alloc_set_opts2(&m_resample, &m_audio->ch_layout, sampleFormat, m_audio->sample_rate,
                            &stereo, AV_SAMPLE_FMT_FLT, rate, 0, nullptr);
    av_channel_layout_uninit(&stereo);
    // swr_init() is reached only when the resampler was made.
    if (made < 0 || swr_init(m_resample) < 0)
        return {VideoStatus::CodecRefused,
                QStringLiteral("libswresample: no conversion from %1 Hz").arg(rate)};
    return {};
}

// Builds the container around the opened encoders, with all file access going through `target`.
// The stream order is fixed: video 0, sound 1, then the subtitle tracks from 2.
VideoResult VideoWriter::Encoder::openMuxer(Container container, const VideoFormat& format) {
    const ContainerInfo& info = infoOf(container);
    // The muxer knows the file by its temporary name: MP4's index is moved to the front by
    // reading the file back under that name.
    const QByteArray url = "file:" + QFile::encodeName(target.temporaryPath());
    const int made = avformat_alloc_output_context2(&m_muxer, nullptr, info.muxer, url.constData());
    if (made < 0 || !m_muxer)
        return {VideoStatus::CodecRefused,
                QString::fromLatin1(info.muxer) + QStringLiteral(": ") + ffmpegReason(made)};
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    // The address of `target` is kept by the I/O context for every callback, so the encoder object
    // must stay where it is while the context lives.
    if (buffer)
        m_io = avio_alloc_context(buffer, kIoBufferBytes, 1, &target, readPacket, writePacket,
                                  seekTarget);
    // Covers both failures: with no buffer av_freep() has nothing to free, and with no context the
    // buffer is still ours. Once the context exists, the buffer is freed through it.
    if (!m_io) {
        av_freep(&buffer);
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    }
    m_muxer->pb = m_io;
    // Tells libavformat that the I/O context is the caller's, so it does not close it.
    m_muxer->flags |= AVFMT_FLAG_CUSTOM_IO;

    m_videoStream = avformat_new_stream(m_muxer, nullptr);
    m_audioStream = avformat_new_stream(m_muxer, nullptr);
    if (!m_videoStream || !m_audioStream)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // Only a wish: the muxer may choose another time base when it is initialised, so packets have
    // to be rescaled from the encoder's to the stream's.
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    m_audioStream->time_base = m_audio->time_base;
    // Copied after avcodec_open2(), when the codec's global headers exist for the container to
    // store.
    if (const int r = avcodec_parameters_from_context(m_videoStream->codecpar, m_video); r < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(r)};
    if (const int r = avcodec_parameters_from_context(m_audioStream->codecpar, m_audio); r < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(r)};
    const QByteArray encoder = QByteArray(LIBAVCODEC_IDENT " ");
    av_dict_set(&m_videoStream->metadata, "encoder", (encoder + m_video->codec->name).constData(),
                0);
    av_dict_set(&m_audioStream->metadata, "encoder", (encoder + m_audio->codec->name).constData(),
                0);
    if (!format.soundLanguage.isEmpty())
        av_dict_set(&m_audioStream->metadata, "language", format.soundLanguage.constData(), 0);
    // Track k has the language k of the format, as open() made exactly one encoder per language.
    for (size_t k = 0; k < m_subtitles.size(); ++k) {
        AVStream* st = avformat_new_stream(m_muxer, nullptr);
        if (!st)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        st->time_base = m_subtitles[k]->time_base;
        if (const int r = avcodec_parameters_from_context(st->codecpar, m_subtitles[k]); r < 0)
            return {VideoStatus::CodecRefused, ffmpegReason(r)};
        av_dict_set(&st->metadata, "language", format.subtitleLanguages[k].constData(), 0);
        m_subtitleStreams.push_back(st);
    }
    // Qt gives milliseconds, and the three literal zeros fill them up to microseconds: 250 ms
    // becomes .250000Z.
    av_dict_set(&m_muxer->metadata, "creation_time",
                QDateTime::currentDateTimeUtc()
                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"))
                    .toLatin1()
                    .constData(),
                0);
    // A subtitle is written once its line has been heard out, after the pictures of its
    // start: the muxer holds those back long enough to put it in its place.
    m_muxer->max_interleave_delta = kInterleaveUs;
    Options options;
    if (container == Container::Mp4)
        options.set("movflags", "+faststart");
    // The muxer takes the streams now; its header is written with the first frame, once the
    // title can be known.
    if (const int r = avformat_init_output(m_muxer, options.get()); r < 0) {
        // FFmpeg passes on a mere error code, so the target is asked first: a failed write is then
        // reported as such and not as a refusal by the muxer.
        if (!target.failure().isEmpty())
            return {VideoStatus::WriteFailed, target.failure()};
        return {VideoStatus::CodecRefused,
                QString::fromLatin1(info.muxer) + QStringLiteral(": ") + ffmpegReason(r)};
    }
    return {};
}

VideoResult VideoWriter::Encoder::writeHeader() {
    if (m_headerWritten)
        return {};
    // Set before the attempt, so it means that the header was tried, not that it succeeded.
    m_headerWritten = true;
    if (!m_title.isEmpty())
        av_dict_set(&m_muxer->metadata, "title", m_title.toUtf8().constData(), 0);
    // No options here, because avformat_init_output() was already given them.
    if (const int r = avformat_write_header(m_muxer, nullptr); r < 0) {
        if (!target.failure().isEmpty())
            return {VideoStatus::WriteFailed, target.failure()};
        return {VideoStatus::CodecRefused, QString::fromLatin1(m_muxer->oformat->name) +
                                               QStringLiteral(": ") + ffmpegReason(r)};
    }
    // Started last, so the header is complete before the thread can write a packet, and a failed
    // header leaves no thread behind.
    m_worker = std::thread([this] { work(); });
    return {};
}

} // namespace video
