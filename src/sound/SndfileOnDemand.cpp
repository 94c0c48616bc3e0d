// libsndfile opened at the first wave sound instead of at the program's start: it brings the
// codecs' libraries (FLAC, Vorbis, Opus, MPEG), all loaded and relocated before main() if the
// program were linked with it. Without it no wave file opens, as if each were damaged.
#include "reslib/OnDemandLibrary.h"

#include <sndfile.h>

namespace {

void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_SNDFILE_SONAME, "wave sounds are off");
    return handle;
}

} // namespace

void openSndfile() {
    library();
}

FAREBOARD_ON_DEMAND(SNDFILE*, sf_open, (const char* path, int mode, SF_INFO* info),
                    (path, mode, info), nullptr)
FAREBOARD_ON_DEMAND(int, sf_close, (SNDFILE * file), (file), 0)
FAREBOARD_ON_DEMAND(int, sf_command, (SNDFILE * file, int command, void* data, int size),
                    (file, command, data, size), SF_FALSE)
FAREBOARD_ON_DEMAND(sf_count_t, sf_readf_float, (SNDFILE * file, float* ptr, sf_count_t frames),
                    (file, ptr, frames), 0)
FAREBOARD_ON_DEMAND(SF_CHUNK_ITERATOR*, sf_get_chunk_iterator,
                    (SNDFILE * file, const SF_CHUNK_INFO* info), (file, info), nullptr)
FAREBOARD_ON_DEMAND(int, sf_get_chunk_size, (const SF_CHUNK_ITERATOR* it, SF_CHUNK_INFO* info),
                    (it, info), SF_ERR_UNSUPPORTED_ENCODING)
FAREBOARD_ON_DEMAND(int, sf_get_chunk_data, (const SF_CHUNK_ITERATOR* it, SF_CHUNK_INFO* info),
                    (it, info), SF_ERR_UNSUPPORTED_ENCODING)
