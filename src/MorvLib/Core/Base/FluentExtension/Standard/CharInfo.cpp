/*
 * Sorts characters into general categories, answers questions about them, changes their case and
 * converts between UTF-8 bytes and code points. GetCategory is the centre: it picks a table or a
 * block helper by range, and the Is... tests on characters are built on its answer. It covers
 * Latin letters, general punctuation, East Asian blocks and full-width forms; other characters
 * come out as Unknown. Case mapping shares PairCase with GetCategory, so the two agree on which
 * Latin letters form pairs. Decode and Append work as a pair that carries invalid bytes through
 * unchanged.
 */
#include "MorvLib/Core/Base/FluentExtension/Standard/CharInfo.h"


namespace MorvLib::Core::Base::FluentExtension::Standard::CharInfo {

namespace {
using C = Category;

// One letter per category, for the compact tables below.
constexpr Category FromCode(char code) {
    // A character without a code of its own gives Unknown. Line and paragraph separators have no
    // code because they do not occur in the table that uses these letters.
    switch (code) {
        case 'U': return C::UppercaseLetter;
        case 'L': return C::LowercaseLetter;
        case 'O': return C::OtherLetter;
        case 'D': return C::DecimalDigitNumber;
        case 'N': return C::OtherNumber;
        case 'z': return C::SpaceSeparator;
        case 'c': return C::Control;
        case 'f': return C::Format;
        case '_': return C::ConnectorPunctuation;
        case '-': return C::DashPunctuation;
        case '(': return C::OpenPunctuation;
        case ')': return C::ClosePunctuation;
        case '<': return C::InitialQuotePunctuation;
        case '>': return C::FinalQuotePunctuation;
        case 'p': return C::OtherPunctuation;
        case 'm': return C::MathSymbol;
        case '$': return C::CurrencySymbol;
        case '^': return C::ModifierSymbol;
        case 'o': return C::OtherSymbol;
        default: return C::Unknown;
    }
}

// U+0000 to U+00FF.
constexpr char kLatin1[257] =
    "cccccccccccccccccccccccccccccccc"  // 00-1F controls
    "zppp$ppp()pm,-pp"                  // 20-2F (the ',' is fixed below)
    "DDDDDDDDDDppmmmp"                  // 30-3F
    "pUUUUUUUUUUUUUUU"                  // 40-4F
    "UUUUUUUUUUU(p)^_"                  // 50-5F
    "^LLLLLLLLLLLLLLL"                  // 60-6F
    "LLLLLLLLLLL(m)mc"                  // 70-7F
    "cccccccccccccccccccccccccccccccc"  // 80-9F controls
    "zp$$$$op^oO<mfo^"                  // A0-AF
    "omNN^Lpp^NO>NNNp"                  // B0-BF
    "UUUUUUUUUUUUUUUU"                  // C0-CF
    "UUUUUUUmUUUUUUUL"                  // D0-DF
    "LLLLLLLLLLLLLLLL"                  // E0-EF
    "LLLLLLLmLLLLLLLL";                 // F0-FF

static_assert(sizeof(kLatin1) == 257, "one category per character U+0000..U+00FF");

Category Latin1Category(char32_t c) {
    // The table holds a literal comma at this position, which is not a category code and would
    // come out as Unknown.
    if (c == U',') return C::OtherPunctuation;
    // The index is not checked here; GetCategory calls this for values up to 0xFF only.
    return FromCode(kLatin1[c]);
}

// Latin Extended-A and B: whether the character is the upper (true) or lower (false) member of
// a pair that differs by one; nothing for letters outside such pairs.
int PairCase(char32_t c) {
    // The answer is 1 for upper, 0 for lower and -1 for a letter outside the pairs.
    auto evenUpper = [c] { return (c % 2 == 0) ? 1 : 0; };
    auto oddUpper = [c] { return (c % 2 == 1) ? 1 : 0; };
    // Which parity is upper changes from range to range, because unpaired letters such as 0x138
    // shift the pairs by one. Thus 0x100 is upper and 0x101 lower, but 0x139 is upper and 0x13A
    // lower. Each range starts on an upper and ends on a lower letter, so the steps of one in
    // ToUpper and ToLower stay inside it.
    if (c >= 0x100 && c <= 0x137) return evenUpper();
    if (c >= 0x139 && c <= 0x148) return oddUpper();
    if (c >= 0x14A && c <= 0x177) return evenUpper();
    if (c >= 0x179 && c <= 0x17E) return oddUpper();
    if (c >= 0x1CD && c <= 0x1DC) return oddUpper();
    if (c >= 0x1DE && c <= 0x1EF) return evenUpper();
    if (c >= 0x1F8 && c <= 0x21F) return evenUpper();
    if (c >= 0x222 && c <= 0x233) return evenUpper();
    if (c >= 0x246 && c <= 0x24F) return evenUpper();
    return -1;
}

Category GeneralPunctuation(char32_t c) {
    if (c >= 0x2000 && c <= 0x200A) return C::SpaceSeparator;
    if (c >= 0x200B && c <= 0x200F) return C::Format;
    if (c >= 0x2010 && c <= 0x2015) return C::DashPunctuation;
    if (c == 0x2016 || c == 0x2017) return C::OtherPunctuation;
    // Single characters come before the wide ranges below, since several lie inside them: 0x2039
    // is a quote and 0x2044 a maths symbol, yet both fall within 0x2030 to 0x205E.
    switch (c) {
        case 0x2018: case 0x201B: case 0x201C: case 0x201F: case 0x2039: return C::InitialQuotePunctuation;
        case 0x2019: case 0x201D: case 0x203A: return C::FinalQuotePunctuation;
        case 0x201A: case 0x201E: case 0x2045: case 0x207D: case 0x208D: return C::OpenPunctuation;
        case 0x2046: case 0x207E: case 0x208E: return C::ClosePunctuation;
        case 0x2028: return C::LineSeparator;
        case 0x2029: return C::ParagraphSeparator;
        case 0x202F: case 0x205F: return C::SpaceSeparator;
        case 0x203F: case 0x2040: case 0x2054: return C::ConnectorPunctuation;
        case 0x2044: case 0x2052: return C::MathSymbol;
        default: break;
    }
    if (c >= 0x2020 && c <= 0x2027) return C::OtherPunctuation;
    if (c >= 0x202A && c <= 0x202E) return C::Format;
    // Takes what the switch left over in this range, so a new exception belongs in the switch
    // above.
    if (c >= 0x2030 && c <= 0x205E) return C::OtherPunctuation;
    if (c >= 0x2060 && c <= 0x206F) return C::Format;
    if (c >= 0x20A0 && c <= 0x20C0) return C::CurrencySymbol;
    // Reached by the rest of the range, for example the superscript digit 0x2070.
    return C::Unknown;
}

Category CjkSymbols(char32_t c) {
    if (c == 0x3000) return C::SpaceSeparator;
    if (c >= 0x3001 && c <= 0x3003) return C::OtherPunctuation;
    if (c == 0x3004 || c == 0x3012 || c == 0x3013 || c == 0x3020) return C::OtherSymbol;
    if (c == 0x3005 || c == 0x3006) return C::OtherLetter;
    if (c == 0x3007) return C::OtherNumber;
    // Brackets come in pairs with the opening one on the even value: 0x3008 opens and 0x3009
    // closes. The gap at 0x3012 and 0x3013 holds symbols, which were returned above.
    if ((c >= 0x3008 && c <= 0x3011) || (c >= 0x3014 && c <= 0x301B))
        return (c % 2 == 0) ? C::OpenPunctuation : C::ClosePunctuation;
    if (c == 0x301C || c == 0x3030) return C::DashPunctuation;
    if (c == 0x301D) return C::OpenPunctuation;
    if (c == 0x301E || c == 0x301F) return C::ClosePunctuation;
    return C::Unknown;
}

Category FullWidth(char32_t c) {
    // U+FF01 to U+FF65, same layout as ASCII 0x21-0x7E, then the half-width brackets.
    if (c >= 0xFF01 && c <= 0xFF5E) {
        // This branch reads the table directly, so it needs the same exception for the comma as
        // Latin1Category.
        if (c == 0xFF0C) return C::OtherPunctuation;
        // Shifts the character to its ASCII twin: 0xFF21 - 0xFF01 + 0x21 = 0x41, the letter A,
        // which is upper case.
        return FromCode(kLatin1[c - 0xFF01 + 0x21]);
    }
    switch (c) {
        case 0xFF5F: case 0xFF62: return C::OpenPunctuation;
        case 0xFF60: case 0xFF63: return C::ClosePunctuation;
        case 0xFF61: case 0xFF64: case 0xFF65: return C::OtherPunctuation;
        case 0xFFE0: case 0xFFE1: case 0xFFE5: case 0xFFE6: return C::CurrencySymbol;
        case 0xFFE2: return C::MathSymbol;
        case 0xFFE3: return C::ModifierSymbol;
        case 0xFFE4: return C::OtherSymbol;
        default: break;
    }
    if (c >= 0xFF66 && c <= 0xFF9F) return C::OtherLetter;
    return C::Unknown;
}
}  // namespace

Category GetCategory(char32_t c) {
    // The tests run upwards and return early, so the later ones rely on smaller values being gone:
    // the test against 0x2AF sees only values above 0x24F.
    if (c <= 0xFF) return Latin1Category(c);
    if (c <= 0x24F) {
        // Pairs are settled first; the next lines name the unpaired letters whose case is known.
        // The remaining ones, such as 0x180, become OtherLetter: IsLetter accepts them while
        // IsUpper and IsLower both refuse.
        int pair = PairCase(c);
        if (pair == 1) return C::UppercaseLetter;
        if (pair == 0) return C::LowercaseLetter;
        if (c == 0x178) return C::UppercaseLetter;
        if (c == 0x138 || c == 0x149 || c == 0x17F) return C::LowercaseLetter;
        return C::OtherLetter;
    }
    if (c <= 0x2AF) return C::LowercaseLetter;  // IPA letters
    if (c == 0x1680) return C::SpaceSeparator;
    if (c >= 0x2000 && c <= 0x20CF) return GeneralPunctuation(c);
    if (c >= 0x3000 && c <= 0x303F) return CjkSymbols(c);
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309F)) return C::OtherLetter;
    if (c == 0x30A0) return C::DashPunctuation;
    if (c >= 0x30A1 && c <= 0x30FA) return C::OtherLetter;
    if (c == 0x30FB) return C::OtherPunctuation;
    if (c >= 0x30FC && c <= 0x30FF) return C::OtherLetter;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3))
        return C::OtherLetter;
    if (c >= 0xFF01 && c <= 0xFFEE) return FullWidth(c);
    // Anything not covered above, Greek and Cyrillic letters included, is Unknown, so IsLetter,
    // IsNumber and the other tests answer false for it.
    return C::Unknown;
}

bool IsLetter(char32_t c) {
    Category k = GetCategory(c);
    return k == C::UppercaseLetter || k == C::LowercaseLetter || k == C::OtherLetter;
}
bool IsUpper(char32_t c) { return GetCategory(c) == C::UppercaseLetter; }
bool IsLower(char32_t c) { return GetCategory(c) == C::LowercaseLetter; }
bool IsNumber(char32_t c) {
    Category k = GetCategory(c);
    // Wider than the digits 0 to 9: superscripts and fractions such as 0xBD also count.
    return k == C::DecimalDigitNumber || k == C::OtherNumber;
}
bool IsWhiteSpace(char32_t c) {
    // Tab, the line breaks and 0x85 are Control characters by category, so the category test below
    // would miss them.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    Category k = GetCategory(c);
    return k == C::SpaceSeparator || k == C::LineSeparator || k == C::ParagraphSeparator;
}
bool IsSymbol(char32_t c) {
    Category k = GetCategory(c);
    return k == C::MathSymbol || k == C::CurrencySymbol || k == C::ModifierSymbol || k == C::OtherSymbol;
}
bool IsPunctuation(char32_t c) {
    switch (GetCategory(c)) {
        case C::ConnectorPunctuation:
        case C::DashPunctuation:
        case C::OpenPunctuation:
        case C::ClosePunctuation:
        case C::InitialQuotePunctuation:
        case C::FinalQuotePunctuation:
        case C::OtherPunctuation: return true;
        default: return false;
    }
}
// Takes a category, so a caller that already has one need not look it up again. Letters, numbers
// and Unknown do not separate words; the underscore does, as ConnectorPunctuation.
bool IsWordSeparator(Category k) {
    switch (k) {
        case C::SpaceSeparator:
        case C::LineSeparator:
        case C::ParagraphSeparator:
        case C::Control:
        case C::Format:
        case C::ConnectorPunctuation:
        case C::DashPunctuation:
        case C::OpenPunctuation:
        case C::ClosePunctuation:
        case C::InitialQuotePunctuation:
        case C::FinalQuotePunctuation:
        case C::OtherPunctuation:
        case C::MathSymbol:
        case C::CurrencySymbol:
        case C::ModifierSymbol:
        case C::OtherSymbol: return true;
        default: return false;
    }
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;
    // Its capital lies outside Latin-1; subtracting 0x20 would give 0xDF, a different lower-case
    // letter.
    if (c == 0xFF) return 0x178;
    // 0xF7 is the division sign and would turn into the multiplication sign 0xD7. 0xDF lies below
    // the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Has to come before the pair rule, which would turn 0x131 into 0x130.
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    // In a pair the capital is one below the small letter: 0x101 becomes 0x100.
    if (c >= 0x100 && c <= 0x24F && PairCase(c) == 0) return c - 1;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

// Not a full inverse of ToUpper: 0x17F goes up to S and comes back as s, and 0xB5 goes up to
// 0x39C, which stays unchanged here.
char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Comes before the pair rule, which would give 0x131, the dotless i.
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x24F && PairCase(c) == 1) return c + 1;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

// Reads strict UTF-8 and never fails: a byte that is not part of a valid sequence becomes one code
// point from U+DC80 to U+DCFF. Append turns those back into the same bytes, so Encode(Decode(s))
// gives s again for any input.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // The high bits of the first byte tell how many bytes follow, and the low bits start the
        // value. min is the smallest value that needs this length. For C3 A9, cp starts at 3 and
        // becomes (3 << 6) | 0x29 = 0xE9.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        }
        // extra is still 0 for a stray continuation byte or an impossible first byte. The second
        // test catches a sequence cut off by the end of the text before s[i + k] is read.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Rejects values written with more bytes than needed (C0 80 gives 0, below 0x80), values
        // above the Unicode range, and surrogates. Refusing surrogates also keeps the escape
        // values from arriving as ordinary text.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xDC00 + b);  // b >= 0x80: U+DC80..U+DCFF
            // Skips one byte, not the whole attempted sequence, so valid text right after a bad
            // byte survives: E2 41 gives U+DCE2 and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    // Must be tested first: these values are also below 0x10000 and would otherwise be written as
    // three bytes instead of the one byte they stand for.
    if (c >= 0xDC80 && c <= 0xDCFF) {
        out.push_back(static_cast<char>(c - 0xDC00));
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Four bits go into the first byte and six into each of the next two: 0x20AC becomes E2 82
        // AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    // A lower bound, since each code point gives at least one byte; the string grows when longer
    // sequences occur.
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

}  // namespace MorvLib::Core::Base::FluentExtension::Standard::CharInfo
