#include "sound/SoundFontCache.h"

#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

std::mutex& fluidSynthMutex() {
    // Every use of FluidSynth takes this first, so its log is silenced before the first call
    // that could write to stderr. Never destroyed: a stream released during the program's
    // exit still takes it.
    static std::mutex* const mutex = [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        return new std::mutex;
    }();
    return *mutex;
}

LoadedSoundFont::LoadedSoundFont(const QString& path, qint64 size, const QDateTime& modified)
    : path(path), size(size), modified(modified) {}

LoadedSoundFont::~LoadedSoundFont() {
    const std::lock_guard lock(fluidSynthMutex());
    if (m_owner)
        delete_fluid_synth(m_owner); // deletes the SoundFont with it
    if (m_settings)
        delete_fluid_settings(m_settings);
}

std::shared_ptr<LoadedSoundFont> LoadedSoundFont::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    std::shared_ptr<LoadedSoundFont> font(
        new LoadedSoundFont(path, info.size(), info.lastModified()));
    {
        const std::lock_guard lock(fluidSynthMutex());
        font->m_settings = new_fluid_settings();
        if (font->m_settings) {
            // The owner never plays: no effects, one voice, and no locking of the sample data
            // into memory (which fails under the usual memlock limit).
            fluid_settings_setint(font->m_settings, "synth.lock-memory", 0);
            fluid_settings_setint(font->m_settings, "synth.polyphony", 1);
            fluid_settings_setint(font->m_settings, "synth.reverb.active", 0);
            fluid_settings_setint(font->m_settings, "synth.chorus.active", 0);
            font->m_owner = new_fluid_synth(font->m_settings);
        }
    }
    // Released outside the block: the destructor takes the lock.
    if (!font->m_owner)
        return nullptr;
    // The file is read without the lock: the owner and the new SoundFont are nobody else's yet.
    const int id = fluid_synth_sfload(font->m_owner, QFile::encodeName(path).constData(), 0);
    if (id == FLUID_FAILED)
        return nullptr;
    font->m_sfont = fluid_synth_get_sfont_by_id(font->m_owner, id);
    return font->m_sfont ? font : nullptr;
}

namespace {

struct Cache {
    std::mutex mutex; // held while loading, so two openers load the file once
    std::shared_ptr<LoadedSoundFont> font;
};

Cache& cache() {
    static Cache* const c = new Cache; // never destroyed, as fluidSynthMutex()
    return *c;
}

} // namespace

std::shared_ptr<LoadedSoundFont> cachedSoundFont(const QString& path) {
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    const QFileInfo info(path);
    if (c.font && c.font->path == path && c.font->size == info.size() &&
        c.font->modified == info.lastModified())
        return c.font;
    std::shared_ptr<LoadedSoundFont> font = LoadedSoundFont::load(path);
    if (font)
        c.font = font;
    return font;
}

bool soundFontHeld(const QString& path) {
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    return c.font && c.font->path == path;
}

void releaseCachedSoundFont() {
    std::shared_ptr<LoadedSoundFont> old;
    {
        Cache& c = cache();
        const std::lock_guard lock(c.mutex);
        old = std::move(c.font);
    }
}
