#pragma once
// A colour's four channels as one SSE register (r, g, b, a), for the passes that walk whole
// frames of words: the same arithmetic as pixel_words' and Color's, lane by lane, so the bytes
// they store are the same.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>

#include "engine/render/RenderTexture.h"

namespace engine::pixel_lanes {

static_assert(sizeof(Color) == 4 * sizeof(float), "a colour is loaded as four floats in a row");

// A colour held in registers (a program's result) as lanes, without a trip through memory.
[[gnu::always_inline]] inline __m128 Of(const Color& c) { return _mm_setr_ps(c.r, c.g, c.b, c.a); }

// pixel_words::Unpack(w) in lanes; `unit` is pixel_words::ByteUnits().
inline __m128 Unpack(uint32_t w, const float* unit) {
    return _mm_setr_ps(unit[(w >> 16) & 0xFF], unit[(w >> 8) & 0xFF], unit[w & 0xFF], unit[w >> 24]);
}

// pixel_words::Pack of the lanes: each clamped (NaN reads 0), the nearest byte, halves to even.
inline uint32_t Pack(__m128 c) {
    const __m128 v = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 shift = _mm_set1_ps(8388608.0f);  // 2^23 leaves no fraction bits
    const __m128 bytes = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), shift), shift);
    // r, g, b, a to the word's b, g, r, a
    const __m128i lanes = _mm_shuffle_epi32(_mm_cvttps_epi32(bytes), _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i shorts = _mm_packs_epi32(lanes, lanes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
}

// SourceOver(s, d) in lanes: s laid over d by its alpha (straight).
inline __m128 SourceOver(__m128 s, __m128 d) {
    const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
    // The alpha lane is a + d.a (1 - a): s's alpha taken as 1 there (1 x a is a exactly).
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 s1 = _mm_or_ps(_mm_andnot_ps(alphaLane, s), _mm_and_ps(alphaLane, _mm_set1_ps(1.0f)));
    return _mm_add_ps(_mm_mul_ps(s1, a), _mm_mul_ps(d, _mm_sub_ps(_mm_set1_ps(1.0f), a)));
}

}  // namespace engine::pixel_lanes
#endif
