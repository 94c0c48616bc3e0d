// espeak-ng opened when the speech first starts instead of at the program's start: the library
// and the ones it brings (libpcaudio, libsonic and their sound servers' clients) would be loaded
// and relocated before main() although a start speaks nothing. Without it espeak_Initialize
// fails, so the speech is off as it is without espeak-ng-data.
#include "reslib/OnDemandLibrary.h"

#include <espeak-ng/speak_lib.h>

namespace {

void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_ESPEAK_SONAME, "speech is off");
    return handle;
}

} // namespace

FAREBOARD_ON_DEMAND(int, espeak_Initialize,
                    (espeak_AUDIO_OUTPUT output, int buflength, const char* path, int options),
                    (output, buflength, path, options), EE_INTERNAL_ERROR)
FAREBOARD_ON_DEMAND(void, espeak_SetSynthCallback, (t_espeak_callback * callback), (callback), )
FAREBOARD_ON_DEMAND(espeak_ERROR, espeak_SetVoiceByName, (const char* name), (name),
                    EE_INTERNAL_ERROR)
FAREBOARD_ON_DEMAND(espeak_ERROR, espeak_SetParameter,
                    (espeak_PARAMETER parameter, int value, int relative),
                    (parameter, value, relative), EE_INTERNAL_ERROR)
FAREBOARD_ON_DEMAND(espeak_ERROR, espeak_Synth,
                    (const void* text, size_t size, unsigned int position,
                     espeak_POSITION_TYPE position_type, unsigned int end_position,
                     unsigned int flags, unsigned int* unique_identifier, void* user_data),
                    (text, size, position, position_type, end_position, flags, unique_identifier,
                     user_data),
                    EE_INTERNAL_ERROR)
// The text pointer is set to null as at the end of the text, so that a caller's loop ends.
FAREBOARD_ON_DEMAND(const char*, espeak_TextToPhonemes,
                    (const void** textptr, int textmode, int phonememode),
                    (textptr, textmode, phonememode), (*textptr = nullptr, nullptr))
FAREBOARD_ON_DEMAND(espeak_ERROR, espeak_Terminate, (void), (), EE_INTERNAL_ERROR)
