// Figures of the speech engine: load time and memory, and the time from speak() of a typical
// announcement line to its first non-silent sample in the mixer's speech voice.
#include "sound/JapaneseSpeech.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "support/FakeSoundOutput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long rssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main() {
    SoundMixer mixer;
    FakeSoundOutput output{mixer, 48};
    JapaneseSpeech speech{mixer, output};
    const long before = rssKb();
    const auto loadStart = Clock::now();
    QString why;
    if (!speech.load(&why)) {
        std::printf("speech is off: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    std::printf("load: %.1f ms, RSS %ld kB -> %ld kB (+%ld kB)\n", ms(Clock::now() - loadStart),
                before, rssKb(), rssKb() - before);

    const QString line = QStringLiteral("次は、市立港町総合病院前です。お降りの方は"); // 21
    std::vector<double> firsts;
    for (int round = 0; round < 10; ++round) {
        output.heard.clear();
        const auto start = Clock::now();
        speech.speak(line, {});
        const double returned = ms(Clock::now() - start);
        // Pull a millisecond at a time until a sample is not silence.
        while (
            std::all_of(output.heard.begin(), output.heard.end(), [](float s) { return s == 0; }))
            output.pull(48);
        firsts.push_back(ms(Clock::now() - start));
        if (round == 0)
            std::printf("speak() returned after %.3f ms\n", returned);
        speech.stop();
    }
    std::sort(firsts.begin(), firsts.end());
    std::printf("speak() to first sample (10 lines): min %.1f ms, median %.1f ms, max %.1f ms\n",
                firsts.front(), firsts[firsts.size() / 2], firsts.back());
    std::printf("RSS after speaking: %ld kB\n", rssKb());
    return 0;
}
