// One worker thread runs every call into espeak-ng and MeCab, in the order they were asked
// for: espeak-ng is not safe to call from two threads, and synchronous synthesis calls back
// on the thread that asked. A line's samples go through a feed (a locked queue of stereo
// frames) that the mixer reads as a stream; stop() marks the feed cancelled, which the
// synthesis callback sees within one of espeak-ng's buffers and aborts on.
#include "sound/JapaneseSpeech.h"

#include "sound/OpenMpLimit.h"
#include "sound/SoundEngine.h"
#include "sound/SoundLog.h"
#include "sound/SoundOutput.h"
#include "sound/SpeechReading.h"
#include "sound/VoiceCheck.h"

#include <QFile>

#include <espeak-ng/speak_lib.h>
#include <soxr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

// espeak-ng's buffer: the callback is called for every so many milliseconds of speech, which
// bounds both the time to the first samples and how late a cancel is seen.
constexpr int kSynthBufferMs = 40;
// The pause between a Japanese line and its English sentence, as announcers leave it.
constexpr int kLineGapMs = 350;

std::atomic<bool> g_espeakTaken{false};
// espeak-ng 1.51 hangs in the second espeak_Terminate() of a process (waiting for a thread of
// its own that the first one ended), while a new espeak_Initialize() after the first one sets
// it up again: so only the first close terminates it, and later ones leave it to the next load.
std::atomic<bool> g_espeakTerminated{false};

struct Feed {
    std::mutex mutex;
    std::condition_variable grown; // more samples, or the end
    std::deque<float> samples;     // interleaved stereo at the mix rate
    bool ended = false;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> begun{false}; // the first samples are in, or the end
    qint64 pushed = 0;              // frames pushed since the line's first
    // The line's parts in frames from its first, set by the synthesis once it knows them.
    std::atomic<qint64> japaneseEnd{-1};
    std::atomic<qint64> englishStart{-1};

    qint64 pushedFrames() {
        const std::lock_guard lock(mutex);
        return pushed;
    }
    void push(const float* mono, size_t frames) {
        if (frames == 0)
            return;
        {
            const std::lock_guard lock(mutex);
            pushed += qint64(frames);
            for (size_t i = 0; i < frames; ++i) {
                samples.push_back(mono[i]);
                samples.push_back(mono[i]);
            }
            begun = true;
        }
        grown.notify_all();
    }
    void finish() {
        {
            const std::lock_guard lock(mutex);
            ended = true;
            begun = true;
        }
        grown.notify_all();
    }
    bool hasEnded() {
        const std::lock_guard lock(mutex);
        return ended;
    }
};

// The mixer's view of a feed: left out of the mix until the synthesis hands out its first
// samples (so that no silence goes ahead of them into the output's buffer), silence while the
// synthesis is behind after that, the end once it has ended and every frame has been read.
class FeedStream : public SoundStream {
public:
    explicit FeedStream(std::shared_ptr<Feed> feed) : m_feed(std::move(feed)) {}

    bool hasBegun() const override { return m_feed->begun; }

    qint64 read(float* out, qint64 frames) override {
        const std::lock_guard lock(m_feed->mutex);
        const qint64 have = std::min<qint64>(frames, qint64(m_feed->samples.size() / 2));
        const auto end = m_feed->samples.begin() + have * 2;
        std::copy(m_feed->samples.begin(), end, out);
        m_feed->samples.erase(m_feed->samples.begin(), end);
        if (have == frames || m_feed->ended)
            return have;
        std::fill(out + have * 2, out + frames * 2, 0.0f);
        return frames;
    }

    // A cancelled line always ends: the synthesis sees the cancel and finishes the feed.
    void waitUntilMade(qint64 frames, int limitMs) override {
        std::unique_lock lock(m_feed->mutex);
        m_feed->grown.wait_for(lock, std::chrono::milliseconds(limitMs), [&] {
            return m_feed->ended || qint64(m_feed->samples.size() / 2) >= frames;
        });
    }

private:
    std::shared_ptr<Feed> m_feed;
};

// The line being synthesized, for the callback (which runs on the worker thread).
struct Synthesis {
    Feed* feed = nullptr;
    soxr_t resampler = nullptr;
    double ratio = 1.0;
    std::vector<float> out;
    bool sounding = false; // a sample other than zero has been handed out

    // espeak-ng begins every line with some 40 ms of zeros, which would only delay the line:
    // they are dropped, so that the feed's first frame is the line's first sound.
    void resample(const short* in, size_t frames) {
        if (!sounding && in) {
            const short* first = std::find_if(in, in + frames, [](short x) { return x != 0; });
            frames -= size_t(first - in);
            in = first;
            sounding = frames > 0;
            if (!sounding)
                return;
        }
        out.resize(size_t(double(frames) * ratio) + 64);
        size_t done = 0;
        soxr_process(resampler, in, frames, nullptr, out.data(), out.size(), &done);
        feed->push(out.data(), done);
    }
};
thread_local Synthesis* t_synthesis = nullptr;

int onSynth(short* wav, int samples, espeak_EVENT*) {
    Synthesis* s = t_synthesis;
    if (!s || s->feed->cancelled)
        return 1;
    if (wav && samples > 0)
        s->resample(wav, size_t(samples));
    return 0;
}

// Chooses the voice `name` ("ja" or "ja+variant"). espeak-ng finds a voice named by its file
// ("jpx/ja") directly, but for any other name it first reads every voice file it has (some 300,
// a few milliseconds) to build its list, so the file's name is tried first.
bool setVoiceByName(const QByteArray& name) {
    if (name == "ja" || name.startsWith("ja+")) {
        if (espeak_SetVoiceByName(("jpx/" + name).constData()) == EE_OK)
            return true;
    }
    return espeak_SetVoiceByName(name.constData()) == EE_OK;
}

// The English voice that goes with the Japanese voice `variant`: "en", with the same variant
// ("ja+f2" gives "en+f2").
QByteArray englishVoiceFor(const QString& variant) {
    const qsizetype plus = variant.indexOf(u'+');
    return plus < 0 ? QByteArray("en") : "en" + variant.mid(plus).toUtf8();
}

bool setEnglishVoice(const QByteArray& name) {
    // The voice file's own name first, as for the Japanese voice.
    if (espeak_SetVoiceByName(("gmw/" + name).constData()) == EE_OK)
        return true;
    return espeak_SetVoiceByName(name.constData()) == EE_OK ||
           espeak_SetVoiceByName("gmw/en") == EE_OK;
}

QString espeakText(const QString& kana) {
    QString s = kana;
    s.replace(u'、', QStringLiteral(", ")).replace(u'。', QStringLiteral(". "));
    return s;
}

} // namespace

class JapaneseSpeech::Worker {
public:
    explicit Worker(int mixRate) : m_mixRate(mixRate), m_thread([this] { run(); }) {}
    ~Worker() {
        post([this] { close(); });
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void post(std::function<void()> job) {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }
    template <class T> T wait(std::function<T()> job) {
        std::promise<T> done;
        post([&] { done.set_value(job()); });
        return done.get_future().get();
    }

    bool open(QString* why, const QString& dicDir, const QString& userDic,
              const QString& espeakData) {
        if (g_espeakTaken.exchange(true)) {
            *why = QStringLiteral("espeak-ng is in use by another speech engine");
            return false;
        }
        // espeak-ng trusts its data: damaged files crash it in the middle of a synthesis,
        // which only a process of its own survives. Data the check refuses is never opened here.
        const voicecheck::Result checked = voicecheck::checkKept(
            voicecheck::checkerPath(), espeakData, voicecheck::keptFilePath());
        if (checked.outcome != voicecheck::Outcome::Spoke) {
            *why = checked.why;
            g_espeakTaken = false;
            return false;
        }
        // Without the flag espeak-ng calls exit() when its data is missing or broken.
        const QByteArray data = QFile::encodeName(espeakData);
        m_espeakRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kSynthBufferMs,
                                         data.isEmpty() ? nullptr : data.constData(),
                                         espeakINITIALIZE_DONT_EXIT);
        if (m_espeakRate <= 0) {
            *why = QStringLiteral("espeak-ng did not start (espeak-ng-data missing?)");
            g_espeakTaken = false;
            return false;
        }
        m_espeakOpen = true;
        espeak_SetSynthCallback(onSynth);
        if (!setVoiceByName("ja")) {
            *why = QStringLiteral("espeak-ng has no Japanese voice (ja)");
            close();
            return false;
        }
        m_reader = SpeechReader::open(dicDir, userDic, why);
        if (!m_reader) {
            close();
            return false;
        }
        // The English voice is tried apart: without it, or on damaged English data, the
        // Japanese speech goes on alone.
        const voicecheck::Result english =
            voicecheck::checkKept(voicecheck::checkerPath(), espeakData, voicecheck::keptFilePath(),
                                  voicecheck::Language::English);
        m_english = english.outcome == voicecheck::Outcome::Spoke && setEnglishVoice("en");
        if (!m_english)
            qCWarning(lcSpeech, "English speech is off: %s",
                      qUtf8Printable(english.why.isEmpty()
                                         ? QStringLiteral("espeak-ng has no English voice (en)")
                                         : english.why));
        setVoiceByName("ja");
        return true;
    }

    bool speaksEnglish() const { return m_english; }

    void close() {
        m_reader.reset();
        if (m_espeakOpen) {
            if (!g_espeakTerminated.exchange(true))
                espeak_Terminate();
            m_espeakOpen = false;
            g_espeakTaken = false;
        }
    }

    bool isOpen() const { return m_reader != nullptr; }

    void setVoice(const SpeechVoice& voice, bool english = false) {
        if (english) {
            setEnglishVoice(englishVoiceFor(voice.variant));
        } else if (!setVoiceByName(voice.variant.toUtf8())) {
            setVoiceByName("ja");
        }
        espeak_SetParameter(espeakRATE, std::clamp(voice.rate, 80, 450), 0);
        espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
        espeak_SetParameter(espeakVOLUME, std::clamp(voice.volume, 0, 200), 0);
    }

    // The Japanese line read into katakana, then, when `english` is given and the English
    // voice is there, a pause and the English sentence, into the one feed: the line is heard
    // out when both are.
    void synthesize(const QString& text, const QString& english, const SpeechVoice& voice,
                    const std::shared_ptr<Feed>& feed) {
        if (!feed->cancelled && m_reader) {
            setVoice(voice);
            if (!text.isEmpty())
                synthesizeLine(espeakText(m_reader->read(text)).toUtf8(), *feed);
            // The Japanese part ends here, and the English begins after the pause: both are
            // set before the pause is pushed, so before the mixer can read past the Japanese.
            const qint64 japaneseEnd = feed->pushedFrames();
            const bool withEnglish = !english.isEmpty() && m_english && !feed->cancelled;
            const qint64 gap =
                withEnglish && !text.isEmpty() ? qint64(m_mixRate) * kLineGapMs / 1000 : 0;
            if (withEnglish)
                feed->englishStart = japaneseEnd + gap;
            feed->japaneseEnd = japaneseEnd;
            if (withEnglish) {
                if (gap > 0) {
                    const std::vector<float> silence(size_t(gap), 0.0f);
                    feed->push(silence.data(), silence.size());
                }
                setVoice(voice, true);
                synthesizeLine(english.toUtf8(), *feed);
            }
        }
        feed->finish();
    }

    void synthesizeLine(const QByteArray& utf8, Feed& feed) {
        soxr_error_t error = nullptr;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
        Synthesis s;
        s.feed = &feed;
        s.ratio = double(m_mixRate) / m_espeakRate;
        s.resampler = soxr_create(m_espeakRate, m_mixRate, 1, &error, &io, &quality, nullptr);
        if (s.resampler && !error) {
            t_synthesis = &s;
            espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
            t_synthesis = nullptr;
            if (!feed.cancelled)
                s.resample(nullptr, 0); // what soxr still holds
        }
        soxr_delete(s.resampler);
    }

    QString phonemes(const QString& text) {
        const QByteArray utf8 = espeakText(m_reader ? m_reader->read(text) : text).toUtf8();
        setVoice({});
        QString out;
        const void* at = utf8.constData();
        while (at) {
            const char* ph = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
            if (ph)
                out += QString::fromUtf8(ph) + u' ';
        }
        return out.trimmed();
    }

    QString reading(const QString& text) { return m_reader ? m_reader->read(text) : QString(); }

    // The feed of the line being spoken; guarded by m_mutex.
    std::shared_ptr<Feed> current;
    std::mutex m_mutex;

private:
    void run() {
        limitOpenMpToOneThread(); // libsoxr resamples on this thread
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    const int m_mixRate;
    int m_espeakRate = 0;
    bool m_espeakOpen = false;
    std::atomic<bool> m_english{false};
    std::unique_ptr<SpeechReader> m_reader;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_quit = false;
    std::thread m_thread;
};

// A load begun on a worker of its own, with what it was begun with.
struct JapaneseSpeech::Preload {
    QString dicDir;
    QString userDic;
    QString espeakData;
    std::unique_ptr<Worker> worker;
    std::future<bool> opened;
    std::shared_ptr<QString> why = std::make_shared<QString>();
};

JapaneseSpeech::JapaneseSpeech(SoundMixer& mixer, SoundOutput& output)
    : m_mixer(mixer), m_output(output) {}

JapaneseSpeech::~JapaneseSpeech() {
    unload();
}

void JapaneseSpeech::preload(const QString& dicDir, const QString& userDic,
                             const QString& espeakData, std::function<void()> opened) {
    if (m_worker || m_preload)
        return;
    auto p = std::make_unique<Preload>();
    p->dicDir = dicDir.isEmpty() ? SpeechReader::systemDicDir() : dicDir;
    p->userDic = userDic.isEmpty() ? SpeechReader::builtUserDic() : userDic;
    p->espeakData = espeakData;
    p->worker = std::make_unique<Worker>(m_mixer.format().rate);
    auto outcome = std::make_shared<std::promise<bool>>();
    p->opened = outcome->get_future();
    Worker* w = p->worker.get();
    w->post([w, outcome, why = p->why, dic = p->dicDir, user = p->userDic, data = espeakData,
             opened = std::move(opened)] {
        outcome->set_value(w->open(why.get(), dic, user, data));
        if (opened)
            opened();
    });
    m_preload = std::move(p);
}

bool JapaneseSpeech::load(QString* why, const QString& dicDir, const QString& userDic,
                          const QString& espeakData) {
    unload();
    const QString dic = dicDir.isEmpty() ? SpeechReader::systemDicDir() : dicDir;
    const QString user = userDic.isEmpty() ? SpeechReader::builtUserDic() : userDic;
    std::unique_ptr<Worker> worker;
    QString reason;
    bool opened = false;
    if (m_preload && m_preload->dicDir == dic && m_preload->userDic == user &&
        m_preload->espeakData == espeakData) {
        opened = m_preload->opened.get();
        reason = *m_preload->why;
        worker = std::move(m_preload->worker);
        m_preload.reset();
    } else {
        // One begun with other dictionaries closes espeak-ng before this one opens it.
        m_preload.reset();
        worker = std::make_unique<Worker>(m_mixer.format().rate);
        Worker* w = worker.get();
        opened = w->wait<bool>([&] { return w->open(&reason, dic, user, espeakData); });
    }
    if (!opened) {
        if (why)
            *why = reason;
        return false;
    }
    m_worker = std::move(worker);
    return true;
}

void JapaneseSpeech::unload() {
    if (!m_worker)
        return;
    stop();
    m_worker.reset();
}

bool JapaneseSpeech::isLoaded() const {
    return m_worker != nullptr;
}

void JapaneseSpeech::speak(const QString& text, const SpeechVoice& voice, const QString& english) {
    if (!m_worker)
        return;
    auto feed = std::make_shared<Feed>();
    {
        const std::lock_guard lock(m_worker->m_mutex);
        if (m_worker->current)
            m_worker->current->cancelled = true;
        m_worker->current = feed;
    }
    m_mixer.start(kMixerVoice, std::make_unique<FeedStream>(feed));
    m_output.wake();
    Worker* w = m_worker.get();
    w->post([w, text, english, voice, feed] { w->synthesize(text, english, voice, feed); });
}

void JapaneseSpeech::stop() {
    if (m_worker) {
        const std::lock_guard lock(m_worker->m_mutex);
        if (m_worker->current)
            m_worker->current->cancelled = true;
        m_worker->current.reset();
    }
    m_mixer.stop(kMixerVoice);
}

bool JapaneseSpeech::speaksEnglish() const {
    return m_worker && m_worker->speaksEnglish();
}

bool JapaneseSpeech::isSynthesizing() const {
    if (!m_worker)
        return false;
    std::shared_ptr<Feed> feed;
    {
        const std::lock_guard lock(m_worker->m_mutex);
        feed = m_worker->current;
    }
    return feed && !feed->hasEnded();
}

SpokenParts JapaneseSpeech::spokenParts() const {
    if (!m_worker)
        return {};
    std::shared_ptr<Feed> feed;
    {
        const std::lock_guard lock(m_worker->m_mutex);
        feed = m_worker->current;
    }
    if (!feed)
        return {};
    const qint64 rate = m_mixer.format().rate;
    const auto ms = [rate](qint64 frames) { return frames < 0 ? -1 : frames * 1000 / rate; };
    // The English start first: the Japanese end is set after it, so a known end has it.
    const qint64 english = feed->englishStart;
    const qint64 japanese = feed->japaneseEnd;
    return japanese < 0 ? SpokenParts{} : SpokenParts{ms(japanese), ms(english)};
}

QString JapaneseSpeech::reading(const QString& text) {
    if (!m_worker)
        return {};
    Worker* w = m_worker.get();
    return w->wait<QString>([&] { return w->reading(text); });
}

QString JapaneseSpeech::phonemes(const QString& text) {
    if (!m_worker)
        return {};
    Worker* w = m_worker.get();
    return w->wait<QString>([&] { return w->phonemes(text); });
}
