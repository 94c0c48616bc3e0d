#pragma once

#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"

#include <vector>

// An output for tests: nothing is heard; the mix is pulled only when the player waits or the
// test asks, in blocks, and kept for the test to look at.
class FakeSoundOutput : public SoundOutput {
public:
    explicit FakeSoundOutput(SoundMixer& mixer, qint64 blockFrames = 480)
        : m_mixer(mixer), m_block(blockFrames) {}

    void wake() override { ++wakes; }
    // Pulls blocks until `playing` turns false or `limitMs` of sound have been pulled.
    void waitUntilHeard(const std::function<bool()>& playing, int limitMs) override;
    // Pulls `frames` frames of the mix.
    void pull(qint64 frames);

    int wakes = 0;
    // Everything pulled, interleaved stereo.
    std::vector<float> heard;

private:
    SoundMixer& m_mixer;
    qint64 m_block;
};
