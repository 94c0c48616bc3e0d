#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    join();
}

void FontWarmUp::join() {
    if (m_thread.joinable())
        m_thread.join();
}
