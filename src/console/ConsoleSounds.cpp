/*
 * Plays one of the entry sounds from the file named in the options window, after passing its index
 * to an optional watcher.
 */
#include "console/ConsoleSounds.h"

#include "settings/frmOption.h"
#include "sound/mdlSndAPI.h"

#include <QLineEdit>

namespace {

std::function<void(int)>& observer() {
    static std::function<void(int)> f;
    return f;
}

} // namespace

void playEntrySound(int selectSound) {
    // The watcher runs before the checks, so it also hears calls that play nothing.
    if (observer())
        observer()(selectSound);
    const frmOption* options = frmOption::instance();
    if (!options || selectSound < 0 || selectSound >= int(options->txtSelectSound.size()))
        return;
    if (const QLineEdit* file = options->txtSelectSound[selectSound])
        PlaySnd(file->text(), QStringLiteral("S1"), false, 0);
}

void setEntrySoundObserver(std::function<void(int)> f) {
    observer() = std::move(f);
}
