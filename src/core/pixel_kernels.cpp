/*
 * Provides the portable row kernels and picks, once per process, between them and the AVX2 set.
 * UsePortableKernels can override that pick at any time.
 */
#include "core/pixel_kernels.h"

#include "core/pixel_math.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace ss {

namespace {

void BlendRowPortable(Color32* dst, const Color32* under, const Color32* src, int n, uint32_t master)
{
    for (int i = 0; i < n; ++i)
        dst[i] = BlendPixel(under[i], src[i], master);
}

void LinearRowPortable(Color32* out, const Color32* top, const Color32* bottom, uint32_t fy, const LinearTap* taps,
                       int n)
{
    for (int i = 0; i < n; ++i) {
        const int x = taps[i].X;
        const uint32_t fx = uint32_t(taps[i].Fx);
        // With fx 0 the right neighbour has no weight, so x1 stays x and a tap at the last column
        // never reads past the row.
        const int x1 = fx ? x + 1 : x;
        out[i] = BilinearPixel(top[x], top[x1], bottom[x], bottom[x1], fx, fy);
    }
}

void WalkRowPortable(Color32* out, const SourceWalk& w, int n)
{
    int32_t u = w.U, v = w.V;
    for (int i = 0; i < n; ++i, u += w.DU, v += w.DV) {
        int x = u >> 16, y = v >> 16;
        // The top kFilterBits bits of the 16-bit fraction become the weight.
        uint32_t fx = uint32_t(u >> (16 - kFilterBits)) & (kFilterOne - 1);
        uint32_t fy = uint32_t(v >> (16 - kFilterBits)) & (kFilterOne - 1);
        // Clamps the index and drops its weight where the right neighbour would be missing. For
        // example, with Width 4, x 3 stays 3 with fx 0, and x -2 becomes 0.
        if (x < 0 || x >= w.Width - 1) {
            x = x < 0 ? 0 : w.Width - 1;
            fx = 0;
        }
        if (y < 0 || y >= w.Height - 1) {
            y = y < 0 ? 0 : w.Height - 1;
            fy = 0;
        }
        const Color32* top = w.Bits + size_t(y) * size_t(w.Width);
        // With no vertical weight the next line is not read, so the last line works.
        const Color32* bottom = fy ? top + w.Width : top;
        const int x1 = fx ? x + 1 : x;
        out[i] = BilinearPixel(top[x], top[x1], bottom[x], bottom[x1], fx, fy);
    }
}

constexpr PixelKernels kPortable{BlendRowPortable, LinearRowPortable, WalkRowPortable};

std::atomic<bool> gForcePortable{false};

bool PortableRequestedByEnvironment()
{
    const char* v = std::getenv("SCREENSHOW_PORTABLE_PIXELS");
    // Requests portable kernels when the variable is set, non-empty and not "0".
    return v && std::strcmp(v, "0") != 0 && *v;
}

}  // namespace

const PixelKernels& PortableKernels()
{
    return kPortable;
}

void UsePortableKernels(bool portable)
{
    gForcePortable = portable;
}

const PixelKernels& Kernels()
{
    // Chosen on the first call only, while gForcePortable is read on every call.
    static const PixelKernels* best = PortableRequestedByEnvironment() || !Avx2Kernels() ? &kPortable : Avx2Kernels();
    return gForcePortable ? kPortable : *best;
}

}  // namespace ss
