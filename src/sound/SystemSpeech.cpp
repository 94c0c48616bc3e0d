/*
 * Puts a voice dialog and a two-step start in front of a speech engine that plays through the
 * shared mixer. Opening runs in the background and ends with a queued call on the thread of
 * `m_inbox`, where `m_openDone` is set and the waiting callbacks run. A create request is held
 * until then, whichever of the two came first. Speaking passes the text on together with
 * `m_voice`, which the dialog and the settings both write.
 */
#include "sound/SystemSpeech.h"

#include "sound/SoundEngine.h"
#include "sound/SoundLog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The voices offered: espeak-ng's Japanese voice and some of its variants.
const struct {
    // Latin-1 text, stored as the item's data in `adjust()` and copied from there into
    // `m_voice.variant`.
    const char* variant;
    // Only marked for translation here; `adjust()` translates it each time the dialog is built.
    const char* label;
} kVoices[] = {
    {"ja", QT_TRANSLATE_NOOP("SystemSpeech", "標準")},
    {"ja+f2", QT_TRANSLATE_NOOP("SystemSpeech", "女声 1")},
    {"ja+f4", QT_TRANSLATE_NOOP("SystemSpeech", "女声 2")},
    {"ja+m3", QT_TRANSLATE_NOOP("SystemSpeech", "男声 1")},
    {"ja+m7", QT_TRANSLATE_NOOP("SystemSpeech", "男声 2")},
    {"ja+announcer", QT_TRANSLATE_NOOP("SystemSpeech", "アナウンサー")},
};

// The range must be set before the value: a new QSpinBox holds 0..99, so a rate of 175 set first
// would be cut to 99. The spin box gets its parent once the form joins the dialog's layout.
QSpinBox* addSpin(QFormLayout* form, const QString& label, int low, int high, int value) {
    auto* spin = new QSpinBox;
    spin->setRange(low, high);
    spin->setValue(value);
    spin->setAccessibleName(label);
    form->addRow(label, spin);
    return spin;
}

} // namespace

SystemSpeech::SystemSpeech(SoundMixer& mixer, SoundOutput& output, const QString& espeakData)
    : m_mixer(mixer), m_engine(mixer, output), m_espeakData(espeakData) {}

// Brings stored values into the ranges the dialog offers: a rate of 500 becomes 450, a pitch of -5
// becomes 0. The variant is not checked against `kVoices`.
void SystemSpeech::setVoice(const SpeechVoice& voice) {
    const SpeechVoice d;
    m_voice.variant = voice.variant.isEmpty() ? d.variant : voice.variant;
    m_voice.rate = std::clamp(voice.rate, 80, 450);
    m_voice.pitch = std::clamp(voice.pitch, 0, 100);
    m_voice.volume = std::clamp(voice.volume, 0, 200);
}

// Holds one request at a time: a second call before the answer replaces the first callback, which
// is then not called.
void SystemSpeech::create(std::function<void(bool)> created) {
    if (m_engine.isLoaded()) {
        created(true);
        return;
    }
    m_created = std::move(created);
    if (m_openDone)
        answerCreate();
}

void SystemSpeech::open() {
    if (m_openBegun || m_engine.isLoaded())
        return;
    m_openBegun = true;
    m_engine.preload({}, {}, m_espeakData, [this] {
        // Moves from the engine's callback to the thread of `m_inbox`, so `m_openDone`,
        // `m_created` and `m_whenOpen` need no lock.
        QMetaObject::invokeMethod(
            &m_inbox,
            [this] {
                m_openDone = true;
                if (m_created)
                    answerCreate();
                // The list is emptied before the callbacks run, so one that calls `whenOpen()`
                // again does not change the list being walked; it runs at once, as `m_openDone` is
                // already true.
                for (const std::function<void()>& then : std::exchange(m_whenOpen, {}))
                    then();
            },
            Qt::QueuedConnection);
    });
}

void SystemSpeech::whenOpen(std::function<void()> then) {
    if (m_openDone)
        then();
    else
        m_whenOpen.push_back(std::move(then));
}

void SystemSpeech::answerCreate() {
    // Cleared before the call, so that the callback can call `create()` again without its new
    // request being lost.
    const std::function<void(bool)> created = std::exchange(m_created, nullptr);
    // The preload's outcome is there: load() takes it without waiting.
    QString why;
    const bool loaded = m_engine.isLoaded() || m_engine.load(&why, {}, {}, m_espeakData);
    if (!loaded) {
        if (!m_toldOff) {
            qCWarning(lcSpeech, "speech is off: %s", qUtf8Printable(why));
            m_toldOff = true;
        }
    }
    created(loaded);
}

// Drops a request still waiting, so it gets no answer. `m_openDone` stays set, so a later
// `create()` is answered at once through `answerCreate()`.
void SystemSpeech::release() {
    m_created = nullptr;
    m_engine.unload();
}

void SystemSpeech::speak(const QString& text, const QString& english) {
    // Recorded at each speak and kept until the next; `stop()` does not reset it.
    m_state = m_engine.isLoaded() ? 0 : -1;
    m_engine.speak(text, m_voice, english);
}

void SystemSpeech::stop() {
    m_engine.stop();
}

// Synthesis can be finished while its sound is still playing, so neither test alone would cover
// the whole line.
bool SystemSpeech::speaking() const {
    return m_engine.isSynthesizing() || m_mixer.isPlaying(JapaneseSpeech::kMixerVoice);
}

qint32 SystemSpeech::state() const {
    return m_state;
}

void SystemSpeech::adjust(QWidget* owner, const QString& title) {
    const SpeechVoice before = m_voice;
    QDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setModal(true);
    auto* form = new QFormLayout;
    auto* voice = new QComboBox;
    voice->setAccessibleName(QCoreApplication::translate("SystemSpeech", "声"));
    for (const auto& v : kVoices)
        voice->addItem(QCoreApplication::translate("SystemSpeech", v.label),
                       QString::fromLatin1(v.variant));
    // `findData()` gives -1 for a variant not in the list; the first entry is then shown, and OK
    // would store that one.
    voice->setCurrentIndex(std::max(0, voice->findData(m_voice.variant)));
    form->addRow(QCoreApplication::translate("SystemSpeech", "声"), voice);
    QSpinBox* rate =
        addSpin(form, QCoreApplication::translate("SystemSpeech", "速さ"), 80, 450, m_voice.rate);
    QSpinBox* pitch =
        addSpin(form, QCoreApplication::translate("SystemSpeech", "高さ"), 0, 100, m_voice.pitch);
    QSpinBox* volume =
        addSpin(form, QCoreApplication::translate("SystemSpeech", "音量"), 0, 200, m_voice.volume);
    auto* listen = new QPushButton(QCoreApplication::translate("SystemSpeech", "試聴"));
    listen->setAccessibleName(QCoreApplication::translate("SystemSpeech", "試聴"));
    auto* listenEnglish =
        new QPushButton(QCoreApplication::translate("SystemSpeech", "英語で試聴"));
    listenEnglish->setAccessibleName(listenEnglish->text());
    listenEnglish->setEnabled(m_engine.speaksEnglish());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("SystemSpeech", "キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setAccessibleName(QCoreApplication::translate("SystemSpeech", "キャンセル"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    auto* listenRow = new QHBoxLayout;
    listenRow->addWidget(listen);
    listenRow->addWidget(listenEnglish);
    layout->addLayout(listenRow);
    layout->addWidget(buttons);

    // Also run by the listen buttons, since the engine is handed `m_voice`; this is why `before`
    // is needed to undo a trial. The captured locals outlive the connections' use because `exec()`
    // blocks until the dialog closes.
    auto take = [&] {
        m_voice.variant = voice->currentData().toString();
        m_voice.rate = rate->value();
        m_voice.pitch = pitch->value();
        m_voice.volume = volume->value();
    };
    QObject::connect(listen, &QPushButton::clicked, &dialog, [&] {
        take();
        m_engine.speak(sampleLine(), m_voice);
    });
    QObject::connect(listenEnglish, &QPushButton::clicked, &dialog, [&] {
        take();
        m_engine.speak(QString(), m_voice, englishSampleLine());
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted) {
        take();
    } else {
        // Reached by Escape and by closing the window too, not just by the cancel button.
        m_voice = before;
    }
}
