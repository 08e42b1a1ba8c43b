#include "platform/export/allocator_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ss {

void TuneAllocatorForLargePictures()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace ss
