/*
 * Each call is recorded before its hook runs, so a hook already finds the request in `requests`,
 * or itself counted.
 */
#include "support/FakeSoundPlayer.h"

void FakeSoundPlayer::PlaySnd(const QString& file, const QString& alias, bool synchronous,
                              int pause) {
    const SndRequest request{file, alias, synchronous, pause};
    requests.push_back(request);
    if (onPlay)
        onPlay(request);
}

void FakeSoundPlayer::CloseAllSnd() {
    ++closeAllCount;
    if (onCloseAll)
        onCloseAll();
}
