// AVX2 versions of the row kernels. They compute exactly the formulas of pixel_math.h, in
// 16-bit lanes (blend) and 16/32-bit lanes (bilinear filter).

#include "core/pixel_kernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "core/pixel_math.h"

#include <immintrin.h>

#include <cstdint>

#define SS_AVX2 __attribute__((target("avx2")))

namespace ss {

namespace {

// round(x / 255) per 16-bit lane, x <= 255 * 255: ((x + 128) * 257) >> 16.
SS_AVX2 inline __m256i Div255Lanes(__m256i x)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Eight pixels over an opaque destination: Div255(s*a + d*(255-a)), alpha 255.
SS_AVX2 inline __m256i MixOverOpaque(__m256i s, __m256i d, __m256i master, bool scaleAlpha)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaOf = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                             6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i c255 = _mm256_set1_epi16(255);
    __m256i out[2];
    for (int half = 0; half < 2; ++half) {
        const __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
        const __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
        __m256i a = _mm256_shuffle_epi8(s16, alphaOf);
        if (scaleAlpha)
            a = Div255Lanes(_mm256_mullo_epi16(a, master));
        const __m256i sum =
            _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a)));
        out[half] = Div255Lanes(sum);
    }
    return _mm256_or_si256(_mm256_packus_epi16(out[0], out[1]), _mm256_set1_epi32(int(0xFF000000)));
}

SS_AVX2 void BlendRowAvx2(Color32* dst, const Color32* under, const Color32* src, int n, uint32_t master)
{
    const bool inPlace = dst == under;
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000));
    const __m256i masterLanes = _mm256_set1_epi16(short(master));
    const bool scaleAlpha = master != 255;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i sa = _mm256_and_si256(s, alphaMask);
        if (_mm256_testz_si256(sa, sa)) {  // all transparent
            if (!inPlace)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i)));
            continue;
        }
        const bool srcOpaque = !scaleAlpha && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaMask)) == -1;
        if (srcOpaque) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
        const __m256i da = _mm256_and_si256(d, alphaMask);
        if (!scaleAlpha && _mm256_testz_si256(da, da)) {
            // Onto a fully transparent destination each pixel is the source, or the
            // destination where the source is transparent.
            const __m256i srcClear = _mm256_cmpeq_epi32(sa, _mm256_setzero_si256());
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(s, d, srcClear));
            continue;
        }
        const bool dstOpaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(da, alphaMask)) == -1;
        if (!dstOpaque) {
            for (int k = i; k < i + 8; ++k)
                dst[k] = BlendPixel(under[k], src[k], master);
            continue;
        }
        const __m256i r = MixOverOpaque(s, d, masterLanes, scaleAlpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), r);
    }
    for (; i < n; ++i)
        dst[i] = BlendPixel(under[i], src[i], master);
}

// Two horizontally adjacent pixels (8 bytes) at p and two at q, in one 128-bit value.
SS_AVX2 inline __m128i LoadPairs(const Color32* p, const Color32* q)
{
    const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(q)));
}

SS_AVX2 inline __m256i Join(__m128i lo, __m128i hi)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// The filter weights of four output pixels, one 32-bit word per pixel.
struct Weights4 {
    __m128i Fx;        // (128 - fx) | fx << 16
    __m128i FyTop;     // (128 - fy) in both halves
    __m128i FyBottom;  // fy in both halves
};

// Four filtered pixels from their neighbour pairs: top (p00, p01) and bottom (p10, p11) pairs of
// pixels 0, 1 in the low lane and 2, 3 in the high lane.
SS_AVX2 inline __m128i Bilinear4(__m256i top, __m256i bottom, const Weights4& w)
{
    // Channel-wise pairs: b0 b1 g0 g1 r0 r1 a0 a1 for each pixel pair.
    const __m256i byChannel = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                               3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i zero = _mm256_setzero_si256();
    top = _mm256_shuffle_epi8(top, byChannel);
    bottom = _mm256_shuffle_epi8(bottom, byChannel);
    // Even outputs (pixels 0 and 2) come from the unpacked low halves, odd ones from the high.
    const __m256i fx = _mm256_castsi128_si256(w.Fx);
    const __m256i ft = _mm256_castsi128_si256(w.FyTop);
    const __m256i fb = _mm256_castsi128_si256(w.FyBottom);
    const __m256i round = _mm256_set1_epi32(1 << (2 * kFilterBits - 1));
    __m256i r[2];
    for (int odd = 0; odd < 2; ++odd) {
        // Lane 0 holds pixel `odd`, lane 1 pixel 2 + `odd`: spread their words over the lanes.
        const __m256i idx = _mm256_add_epi32(_mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2), _mm256_set1_epi32(odd));
        const __m256i wx = _mm256_permutevar8x32_epi32(fx, idx);
        const __m256i wt = _mm256_permutevar8x32_epi32(ft, idx);
        const __m256i wb = _mm256_permutevar8x32_epi32(fb, idx);
        const __m256i t16 = odd ? _mm256_unpackhi_epi8(top, zero) : _mm256_unpacklo_epi8(top, zero);
        const __m256i b16 = odd ? _mm256_unpackhi_epi8(bottom, zero) : _mm256_unpacklo_epi8(bottom, zero);
        const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(t16, wt), _mm256_mullo_epi16(b16, wb));
        r[odd] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(v, wx), round), 2 * kFilterBits);
    }
    const __m256i words = _mm256_packs_epi32(r[0], r[1]);  // lane 0: pixels 0, 1; lane 1: 2, 3
    const __m256i bytes = _mm256_packus_epi16(words, words);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(bytes, 0x08));
}

SS_AVX2 inline __m128i FxWords(__m128i fx)
{
    return _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(kFilterOne), fx), _mm_slli_epi32(fx, 16));
}

SS_AVX2 inline __m128i BothHalves(__m128i v)
{
    return _mm_or_si128(v, _mm_slli_epi32(v, 16));
}

SS_AVX2 void LinearRowAvx2(Color32* out, const Color32* top, const Color32* bottom, uint32_t fy, const LinearTap* taps,
                           int n)
{
    const Weights4 base{_mm_setzero_si128(), _mm_set1_epi32(int((kFilterOne - fy) * 0x10001u)),
                        _mm_set1_epi32(int(fy * 0x10001u))};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const LinearTap* t = taps + i;
        const __m256i tp = Join(LoadPairs(top + t[0].X, top + t[1].X), LoadPairs(top + t[2].X, top + t[3].X));
        const __m256i bt =
            Join(LoadPairs(bottom + t[0].X, bottom + t[1].X), LoadPairs(bottom + t[2].X, bottom + t[3].X));
        Weights4 w = base;
        w.Fx = FxWords(_mm_setr_epi32(t[0].Fx, t[1].Fx, t[2].Fx, t[3].Fx));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Bilinear4(tp, bt, w));
    }
    for (; i < n; ++i) {
        const int x = taps[i].X;
        const uint32_t fx = uint32_t(taps[i].Fx);
        const int x1 = fx ? x + 1 : x;
        out[i] = BilinearPixel(top[x], top[x1], bottom[x], bottom[x1], fx, fy);
    }
}

SS_AVX2 void WalkRowAvx2(Color32* out, const SourceWalk& w, int n)
{
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lastX = _mm_set1_epi32(w.Width - 1), lastY = _mm_set1_epi32(w.Height - 1);
    const __m128i fracMask = _mm_set1_epi32(kFilterOne - 1);
    const __m128i width = _mm_set1_epi32(w.Width);
    __m128i u = _mm_add_epi32(_mm_set1_epi32(w.U), _mm_mullo_epi32(lane, _mm_set1_epi32(w.DU)));
    __m128i v = _mm_add_epi32(_mm_set1_epi32(w.V), _mm_mullo_epi32(lane, _mm_set1_epi32(w.DV)));
    const __m128i du4 = _mm_set1_epi32(int32_t(uint32_t(w.DU) * 4u)),
                  dv4 = _mm_set1_epi32(int32_t(uint32_t(w.DV) * 4u));
    int i = 0;
    alignas(16) int32_t top[4], bottom[4];
    for (; i + 4 <= n; i += 4, u = _mm_add_epi32(u, du4), v = _mm_add_epi32(v, dv4)) {
        __m128i x = _mm_srai_epi32(u, 16), y = _mm_srai_epi32(v, 16);
        __m128i fx = _mm_and_si128(_mm_srai_epi32(u, 16 - kFilterBits), fracMask);
        __m128i fy = _mm_and_si128(_mm_srai_epi32(v, 16 - kFilterBits), fracMask);
        // Outside [0, last) the neighbour pair collapses onto the edge pixel.
        const __m128i xOut =
            _mm_or_si128(_mm_cmplt_epi32(x, zero), _mm_cmpgt_epi32(x, _mm_sub_epi32(lastX, _mm_set1_epi32(1))));
        const __m128i yOut =
            _mm_or_si128(_mm_cmplt_epi32(y, zero), _mm_cmpgt_epi32(y, _mm_sub_epi32(lastY, _mm_set1_epi32(1))));
        x = _mm_min_epi32(_mm_max_epi32(x, zero), lastX);
        y = _mm_min_epi32(_mm_max_epi32(y, zero), lastY);
        fx = _mm_andnot_si128(xOut, fx);
        fy = _mm_andnot_si128(yOut, fy);
        const __m128i at = _mm_add_epi32(_mm_mullo_epi32(y, width), x);
        const __m128i below = _mm_andnot_si128(_mm_cmpeq_epi32(fy, zero), width);
        _mm_store_si128(reinterpret_cast<__m128i*>(top), at);
        _mm_store_si128(reinterpret_cast<__m128i*>(bottom), _mm_add_epi32(at, below));
        const Color32* b = w.Bits;
        // Slanted walks meet fresh source lines all the time; fetching those of the next row
        // now hides the memory latency there.
        _mm_prefetch(
            reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(b + bottom[0]) + uintptr_t(w.NextRowOffset * 4)),
            _MM_HINT_T0);
        const __m256i tp = Join(LoadPairs(b + top[0], b + top[1]), LoadPairs(b + top[2], b + top[3]));
        const __m256i bt = Join(LoadPairs(b + bottom[0], b + bottom[1]), LoadPairs(b + bottom[2], b + bottom[3]));
        const Weights4 weights{FxWords(fx), BothHalves(_mm_sub_epi32(_mm_set1_epi32(kFilterOne), fy)), BothHalves(fy)};
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Bilinear4(tp, bt, weights));
    }
    if (i < n) {
        SourceWalk rest = w;
        rest.U = int32_t(uint32_t(w.U) + uint32_t(w.DU) * uint32_t(i));
        rest.V = int32_t(uint32_t(w.V) + uint32_t(w.DV) * uint32_t(i));
        PortableKernels().WalkRow(out + i, rest, n - i);
    }
}

constexpr PixelKernels kAvx2{BlendRowAvx2, LinearRowAvx2, WalkRowAvx2};

}  // namespace

const PixelKernels* Avx2Kernels()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available ? &kAvx2 : nullptr;
}

}  // namespace ss

#else

namespace ss {

const PixelKernels* Avx2Kernels()
{
    return nullptr;
}

}  // namespace ss

#endif
