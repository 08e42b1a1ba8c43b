#include "core/pixel_kernels.h"

namespace ss {

const PixelKernels* Avx2Kernels() { return nullptr; }

} // namespace ss
