// libzint opened when the first barcode is drawn instead of at the program's start: most runs
// print no ticket. Without it ZBarcode_Create returns null, so every barcode is left out of the
// ticket as one whose value libzint refuses is.
#include "reslib/OnDemandLibrary.h"

#include <zint.h>

namespace {

void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_ZINT_SONAME, "tickets have no barcodes");
    return handle;
}

} // namespace

FAREBOARD_ON_DEMAND(zint_symbol*, ZBarcode_Create, (void), (), nullptr)
FAREBOARD_ON_DEMAND(int, ZBarcode_Encode_and_Buffer,
                    (zint_symbol * symbol, const unsigned char* source, int length,
                     int rotate_angle),
                    (symbol, source, length, rotate_angle), ZINT_ERROR_MEMORY)
FAREBOARD_ON_DEMAND(void, ZBarcode_Delete, (zint_symbol * symbol), (symbol), )
