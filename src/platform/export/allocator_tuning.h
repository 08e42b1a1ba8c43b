#pragma once
// The show allocates and frees screen-sized pictures at every item change, from several threads.
// glibc's malloc raises its mmap threshold after the first such free and then keeps freed
// pictures in its heaps and per-thread arenas, so a long show's resident memory creeps up to
// twice what it needs. Fixing the threshold makes every large picture go back to the system at
// once. Call once at program start, before any thread starts; elsewhere it does nothing.

namespace ss {

void TuneAllocatorForLargePictures();

}  // namespace ss
