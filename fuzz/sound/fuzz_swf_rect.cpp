// The frame-size record of a Flash movie, read from the package's bytes.
#include "render/swf_rect.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto r = ss::SwfRect({data, size}))
        if (r->Left != 0 || r->Top != 0 || r->Right < 0 || r->Bottom < 0)
            std::abort();
    return 0;
}
