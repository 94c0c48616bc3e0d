// fareboard-voice-check [DATA [en]]: opens espeak-ng on the data below DATA (as the speech engine
// does: DATA holds espeak-ng-data; espeak-ng's own default when no DATA is given) and speaks a
// trial line with the Japanese voice into memory. espeak-ng trusts the lengths and offsets in
// its phoneme files, so a phontab or phondata cut short makes it read past them and crash in
// the middle of a synthesis; this process takes that crash instead of the program. The line
// holds every kana sound and a few Latin letters and digits, which espeak-ng reads with its
// English tables, so that what an announcement can reach of the data is read once.
// With "en" it speaks an English trial line with the English voice instead, which reads the
// English dictionary, so that damaged English data turns only the English speech off.
// The answer is the exit status (VoiceCheckCodes.h), or the signal that ended the process.
#include "sound/VoiceCheckCodes.h"

#include <espeak-ng/speak_lib.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace {

constexpr char kTrialLine[] =
    "アイウエオ、カキクケコ、サシスセソ、タチツテト、ナニヌネノ、ハヒフヘホ、"
    "マミムメモ、ヤユヨ、ラリルレロ、ワヲン、ガギグゲゴ、ザジズゼゾ、"
    "ダヂヅデド、バビブベボ、パピプペポ、キャキュキョ、シャシュショ、"
    "チャチュチョ、ニャヒャミャリャ、ッター。NHK 12 ABC.";

constexpr char kEnglishTrialLine[] =
    "The next stop is Shiyakusho-mae, 2-chome. Thank you for riding the Number 12 bus.";

long g_samples = 0;

int onSynth(short*, int samples, espeak_EVENT*) {
    if (samples > 0)
        g_samples += samples;
    return 0;
}

void limit(int resource, rlim_t value) {
    const rlimit r{value, value};
    setrlimit(resource, &r);
}

} // namespace

int main(int argc, char** argv) {
    using namespace voicecheck;
    // A crash here is expected of damaged data: no core file, and bounds on what it may take.
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_CPU, kCpuLimitSeconds);
    limit(RLIMIT_AS, kMemoryLimitBytes);
    alarm(kWallLimitSeconds);

    const char* data = argc > 1 && argv[1][0] != '\0' ? argv[1] : nullptr;
    // Without the flag espeak-ng calls exit() when its data is missing.
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, data, espeakINITIALIZE_DONT_EXIT) <= 0)
        return kNotStarted;
    espeak_SetSynthCallback(onSynth);
    const bool english = argc > 2 && std::strcmp(argv[2], "en") == 0;
    if (english) {
        if (espeak_SetVoiceByName("gmw/en") != EE_OK && espeak_SetVoiceByName("en") != EE_OK)
            return kNoEnglishVoice;
    } else if (espeak_SetVoiceByName("jpx/ja") != EE_OK && espeak_SetVoiceByName("ja") != EE_OK) {
        return kNoJapaneseVoice;
    }
    // The fastest rate: the same phonemes in fewer samples.
    espeak_SetParameter(espeakRATE, 450, 0);
    const char* line = english ? kEnglishTrialLine : kTrialLine;
    espeak_Synth(line, std::strlen(line) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    // espeak_Terminate is left out: the process ends here and the system takes everything back.
    return g_samples > 0 ? kSpoke : kSilent;
}
