#include "app/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    join();
    joinQtDatabase();
}

void FontWarmUp::fillQtDatabase() {
    if (m_qtDatabase.joinable())
        return;
    // It reads fontconfig, which is then ready. The database fills itself, under its lock, at
    // its first question.
    join();
    m_qtDatabase = std::thread([] { QFontDatabase::families(); });
}

void FontWarmUp::joinQtDatabase() {
    if (m_qtDatabase.joinable())
        m_qtDatabase.join();
}

void FontWarmUp::join() {
    if (m_thread.joinable())
        m_thread.join();
}
