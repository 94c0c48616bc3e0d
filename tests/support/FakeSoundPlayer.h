#pragma once

#include "sound/mdlSndAPI.h"

#include <functional>
#include <vector>

// A player for tests: records every request and plays nothing. `onPlay` and `onCloseAll`, when
// set, run at the moment of the call, so a test can look at the windows then.
class FakeSoundPlayer : public SoundPlayer {
public:
    void PlaySnd(const QString& file, const QString& alias, bool synchronous, int pause) override;
    void CloseAllSnd() override;

    std::vector<SndRequest> requests;
    int closeAllCount = 0;
    std::function<void(const SndRequest&)> onPlay;
    std::function<void()> onCloseAll;
};
