// MeCab opened when the speech first starts instead of at the program's start (the library is
// 1.8 MB of C++ with its own relocations), through its C interface, whose functions can be
// forwarded by name. Without it mecab_new returns null and mecab_strerror names the library, so
// the speech is off with "MeCab: ..." as when the dictionary does not load.
#include "reslib/OnDemandLibrary.h"

#include <mecab.h>

namespace {

void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_MECAB_SONAME, "speech is off");
    return handle;
}

} // namespace

FAREBOARD_ON_DEMAND(mecab_t*, mecab_new, (int argc, char** argv), (argc, argv), nullptr)
FAREBOARD_ON_DEMAND(const char*, mecab_strerror, (mecab_t * mecab), (mecab),
                    FAREBOARD_MECAB_SONAME " could not be opened")
FAREBOARD_ON_DEMAND(const mecab_node_t*, mecab_sparse_tonode2,
                    (mecab_t * mecab, const char* str, size_t len), (mecab, str, len), nullptr)
FAREBOARD_ON_DEMAND(void, mecab_destroy, (mecab_t * mecab), (mecab), )
