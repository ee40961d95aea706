/*
 * Computes 32-bit ids from names: Compute lower-cases the name, hashes the resulting bytes and
 * folds the hash when a shorter size is asked for. Names that differ only in letter case therefore
 * get the same id, as far as the locale's tables cover the letters. HashBytes alone takes the
 * bytes as they are, case included.
 */
#include "engine/audio/ShortId.h"

#include "engine/core/Utf8.h"

#include <locale.h>
#include <wctype.h>

namespace engine::audio {

namespace {

// The C library's UTF-8 character tables; null when the system has none (then only ASCII
// letters are lower-cased).
locale_t Utf8Locale() {
    static locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return locale;
}

// Decodes one UTF-8 character at s[i]; returns its length, 0 when the bytes are not valid UTF-8.
size_t DecodeOne(std::string_view s, size_t i, char32_t& out) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t extra;
    char32_t cp, min;
    if (b < 0x80) {
        out = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + extra >= s.size()) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms, values past Unicode's range and surrogates: C0 80 would decode to 0,
    // below its minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return extra + 1;
}

}  // namespace

std::string ShortId::LowerCase(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    locale_t locale = Utf8Locale();
    size_t i = 0;
    while (i < name.size()) {
        char32_t c = 0;
        size_t n = DecodeOne(name, i, c);
        if (n == 0) {  // not UTF-8: the byte goes in unchanged
            out.push_back(name[i]);
            ++i;
            continue;
        }
        if (c < 0x80) {
            if (c >= U'A' && c <= U'Z') c += 0x20;
        } else if (locale) {
            // The bytes C3 89 arrive here as 0xC9 (É) and leave as 0xE9 (é).
            c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
        }
        utf8::Append(out, c);
        i += n;
    }
    return out;
}

std::uint32_t ShortId::HashBytes(std::string_view bytes) {
    std::uint32_t hash = kOffsetBasis;
    // Unsigned, so a byte from 0x80 up is not sign-extended before the XOR. Empty input returns
    // kOffsetBasis.
    for (unsigned char b : bytes) {
        hash *= kPrime;
        hash ^= b;
    }
    return hash;
}

std::uint32_t ShortId::Compute(std::string_view name, std::uint8_t hashSize) {
    std::uint32_t hash = HashBytes(LowerCase(name));
    if (hashSize == 32) return hash;
    const unsigned bits = hashSize % 32u;
    const std::uint32_t mask = (bits == 0) ? 0u : ((1u << bits) - 1u);
    // XORs the high bits onto the low ones: for size 16, 0x12345678 becomes 0x1234 ^ 0x5678 =
    // 0x444C. Sizes 0 and 64 give no shift and a zero mask, so the hash comes back whole.
    return (hash >> bits) ^ (hash & mask);
}

}  // namespace engine::audio
