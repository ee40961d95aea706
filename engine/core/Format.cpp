/*
 * Builds text from a format string with items such as {0,8:F2}. FormatArgsTo scans the string,
 * FormatOne turns each argument into text by a standard spec or a custom pattern, and Align pads
 * it. The general form and the custom patterns work on a Decimal, so that rounding and placing the
 * point happen on decimal digits, while fixed, integer and hex output is written straight from the
 * value. A malformed format ends in Fail, which throws FormatError.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {

// A decimal number 0.DIGITS x 10^scale; digits has no trailing zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Where the point stands, counted from the front of the digits: 12.5 is "125" with scale 2,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
};

// Dropping zeros at the end leaves the value alone, because scale counts from the first digit and
// not from the last.
void TrimTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Parses the output of to_chars in scientific form ("-d.ddde+XX").
Decimal FromScientific(std::string_view text) {
    Decimal dec;
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') {
        dec.negative = true;
        ++pos;
    }
    // The text must contain an exponent. Callers sort out NaN and the infinities beforehand, whose
    // text has none.
    size_t e = text.find('e', pos);
    for (size_t k = pos; k < e; ++k)
        if (text[k] != '.') dec.digits.push_back(text[k]);
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus has to go first.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // Drop leading zeros (only for zero itself) and trailing zeros.
    size_t firstNonZero = dec.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        dec.digits.clear();
        dec.scale = 0;
        return dec;
    }
    TrimTrailingZeros(dec.digits);
    // Scientific form has one digit before the point, this form has none, hence the 1: "1.25e+03"
    // becomes "125" with scale 4.
    dec.scale = exponent + 1;
    return dec;
}

// Shortest digits that read back as the same value (float or double).
Decimal ShortestDecimal(double value, bool isFloat) {
    char buf[64];
    // A float is narrowed back before the conversion. Converted as a double, 0.1f would come out
    // as 0.10000000149011612.
    std::to_chars_result r = isFloat
        ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (r.ec != std::errc()) return Decimal{std::signbit(value), {}, 0};  // cannot happen: 64 chars hold any
    Decimal dec = FromScientific(std::string_view(buf, r.ptr - buf));
    dec.negative = std::signbit(value);
    return dec;
}

// The value correctly rounded to `significant` digits.
// A double has at most 767 significant decimal digits; digits asked for beyond them are zeros,
// which the decimal drops anyway.
Decimal SignificantDecimal(double value, int significant) {
    constexpr int kExactDigits = 767;
    // The lower bound keeps the precision passed to to_chars, significant - 1, from going
    // negative; the upper one keeps the text within buf.
    significant = std::clamp(significant, 1, kExactDigits + 1);
    char buf[kExactDigits + 40];
    std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    if (r.ec != std::errc()) return ShortestDecimal(value, false);
    Decimal dec = FromScientific(std::string_view(buf, r.ptr - buf));
    dec.negative = std::signbit(value);
    return dec;
}

Decimal IntegerDecimal(bool negative, uint64_t magnitude) {
    Decimal dec;
    dec.negative = negative;
    char buf[32];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, magnitude);
    dec.digits.assign(buf, r.ptr);
    if (magnitude == 0) {
        dec.digits.clear();
        return dec;
    }
    // Taken before the zeros are trimmed, while the digit count still equals the number of integer
    // digits: 1200 becomes "12" with scale 4.
    dec.scale = static_cast<int>(dec.digits.size());
    TrimTrailingZeros(dec.digits);
    return dec;
}

// The negation is done in unsigned arithmetic, so the smallest int64_t gives 9223372036854775808
// instead of overflowing.
uint64_t Magnitude(int64_t v) { return v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// Keeps the digits before position `pos` (counted from the first digit), rounding half away from
// zero on the digit that follows.
void RoundHalfUp(Decimal& dec, int pos) {
    // A negative position means the first digit lies at least one place below the digit that
    // decides the rounding, so the number becomes zero. With two decimals, 0.0004 has scale -3 and
    // arrives here with pos -1.
    if (pos < 0 || dec.digits.empty()) {
        if (pos < 0) dec.digits.clear();
        if (dec.digits.empty()) dec.scale = 0;
        return;
    }
    // Nothing lies beyond the wanted digits, so there is nothing to round.
    if (pos >= static_cast<int>(dec.digits.size())) return;
    bool up = dec.digits[pos] >= '5';
    dec.digits.resize(pos);
    if (up) {
        // A carry turns trailing nines into zeros, which this form simply drops. 9.96 to one
        // decimal is "996" with pos 2: both nines go, the digits become "1" and scale rises from 1
        // to 2, giving 10.
        int k = pos - 1;
        while (k >= 0 && dec.digits[k] == '9') {
            dec.digits.pop_back();
            --k;
        }
        if (k < 0) {
            dec.digits = "1";
            dec.scale += 1;
        } else {
            dec.digits[k] += 1;
        }
    }
    // Cutting can expose zeros: "1202" kept to three digits is "120", stored as "12".
    TrimTrailingZeros(dec.digits);
    if (dec.digits.empty()) dec.scale = 0;
}

void AppendExponent(std::string& out, int exponent, int minDigits) {
    out.push_back(exponent < 0 ? '-' : '+');
    // Exponent 5 with two digits at least gives "+05".
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The general form: fixed point unless the number needs more than maxDigits integer digits or
// starts beyond the fourth decimal place.
std::string General(const Decimal& dec, int maxDigits, char expChar) {
    std::string out;
    if (dec.negative) out.push_back('-');
    // Zero keeps its sign in this form, so a negative floating-point zero reads "-0".
    if (dec.digits.empty()) {
        out.push_back('0');
        return out;
    }
    const std::string& d = dec.digits;
    int scale = dec.scale;
    // 0.0001 has scale -3 and stays in fixed point; 0.00001 has scale -4 and becomes "1E-05".
    if (scale > maxDigits || scale < -3) {
        out.push_back(d[0]);
        if (d.size() > 1) {
            out.push_back('.');
            out.append(d, 1, std::string::npos);
        }
        out.push_back(expChar);
        AppendExponent(out, scale - 1, 2);
        return out;
    }
    if (scale <= 0) {
        out += "0.";
        // A scale of zero or less counts the zeros between the point and the first digit: "5" with
        // scale -1 is "0.05".
        out.append(-scale, '0');
        out += d;
        return out;
    }
    if (static_cast<int>(d.size()) <= scale) {
        out += d;
        // Puts back the integer zeros that were trimmed: "12" with scale 4 is "1200".
        out.append(scale - d.size(), '0');
        return out;
    }
    out.append(d, 0, scale);
    out.push_back('.');
    out.append(d, scale, std::string::npos);
    return out;
}

const char* NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

std::string FloatingDefault(double v, bool isFloat) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    Decimal dec = ShortestDecimal(v, isFloat);
    int precision = isFloat ? 7 : 15;
    // The limit grows with the number of digits the value needs. The float 16777216 needs eight,
    // so it is written out in full, where a limit of 7 would give it an exponent.
    int maxDigits = std::max(static_cast<int>(dec.digits.size()), precision);
    return General(dec, maxDigits, 'E');
}

std::string IntegerText(const FormatArg& a) {
    char buf[32];
    std::to_chars_result r = a.kind == FormatArg::Kind::Unsigned ? std::to_chars(buf, buf + sizeof buf, a.u)
                                                                 : std::to_chars(buf, buf + sizeof buf, a.i);
    return std::string(buf, r.ptr);
}

bool IsInteger(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned;
}
bool IsFloating(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Float || a.kind == FormatArg::Kind::Double;
}

// Callers rely on this not returning: the ';' case in Custom has no break after its call.
[[noreturn]] void Fail(std::string_view format, const std::string& what) {
    throw FormatError("Invalid format string \"" + std::string(format) + "\": " + what);
}

// ---- standard specs -------------------------------------------------------------------------

std::string InsertGroups(std::string_view integerDigits) {
    std::string out;
    size_t n = integerDigits.size();
    for (size_t k = 0; k < n; ++k) {
        out.push_back(integerDigits[k]);
        // Counts the digits still to come, so groups form from the right. In 1234567 a comma
        // follows the 1 (six left) and the 4 (three left).
        size_t left = n - 1 - k;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// Fixed point with `precision` decimals, optionally grouped.
std::string Fixed(const FormatArg& a, int precision, bool grouped) {
    std::string text;
    if (IsFloating(a)) {
        if (!std::isfinite(a.d)) return NonFiniteText(a.d);
        // The exact binary value, correctly rounded (halves to even). A double has at most 309
        // integer digits: the usual precisions fit the stack room, so a short text allocates
        // nothing; only a very long precision takes its room from the heap.
        constexpr size_t kIntegerRoom = 330;
        constexpr int kStackPrecision = 64;
        char stackRoom[kIntegerRoom + kStackPrecision];
        std::vector<char> heapRoom;
        char* room = stackRoom;
        size_t size = sizeof stackRoom;
        // FormatOne lets precisions up to 999 through, more than the stack room holds.
        if (precision > kStackPrecision) {
            heapRoom.resize(static_cast<size_t>(precision) + kIntegerRoom);
            room = heapRoom.data();
            size = heapRoom.size();
        }
        std::to_chars_result r = std::to_chars(room, room + size, a.d, std::chars_format::fixed, precision);
        text.assign(room, r.ptr);
    } else {
        text = IntegerText(a);
        // An integer has no fraction to round, so its decimals are plain zeros.
        if (precision > 0) {
            text.push_back('.');
            text.append(precision, '0');
        }
    }
    if (!grouped) return text;
    std::string_view body = text;
    std::string sign;
    // The sign is set aside because InsertGroups counts each character as a digit: "-123456" would
    // turn into "-,123,456".
    if (!body.empty() && body[0] == '-') {
        sign = "-";
        body.remove_prefix(1);
    }
    size_t point = body.find('.');
    std::string_view intPart = body.substr(0, point);
    std::string_view rest = point == std::string_view::npos ? std::string_view() : body.substr(point);
    return sign + InsertGroups(intPart) + std::string(rest);
}

std::string DecimalText(const FormatArg& a, int width) {
    bool negative = a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Enum ? a.i < 0 : false;
    uint64_t mag = a.kind == FormatArg::Kind::Unsigned ? a.u : Magnitude(a.i);
    std::string digits = std::to_string(mag);
    // The zeros go in before the sign is added, so -5 with width 3 is "-005". A width of -1,
    // meaning no precision was given, pads nothing.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string Hex(const FormatArg& a, int width, bool upper) {
    uint64_t bits = a.kind == FormatArg::Kind::Unsigned ? a.u : static_cast<uint64_t>(a.i);
    // A negative value is sign-extended to 64 bits, so it is cut to its own size: -1 in one byte
    // prints as ff, not as sixteen digits. Eight bytes are left out because a shift by 64 is
    // undefined.
    if (a.bytes > 0 && a.bytes < 8) bits &= (uint64_t{1} << (a.bytes * 8)) - 1;
    char buf[32];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string digits(buf, r.ptr);
    if (upper)
        for (char& ch : digits) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string GeneralWithPrecision(const FormatArg& a, int precision, bool upper) {
    char expChar = upper ? 'E' : 'e';
    if (IsFloating(a)) {
        if (!std::isfinite(a.d)) return NonFiniteText(a.d);
        Decimal dec = SignificantDecimal(a.d, precision);
        return General(dec, precision, expChar);
    }
    Decimal dec = a.kind == FormatArg::Kind::Unsigned ? IntegerDecimal(false, a.u) : IntegerDecimal(a.i < 0, Magnitude(a.i));
    // Here the precision is a digit count: 12345 with precision 3 keeps "123", and as scale 5
    // exceeds 3 the text is 1.23E+04.
    RoundHalfUp(dec, precision);
    return General(dec, precision, expChar);
}

// ---- custom patterns ------------------------------------------------------------------------

std::string Custom(const FormatArg& a, std::string_view pattern, std::string_view format) {
    if (IsFloating(a) && !std::isfinite(a.d)) return NonFiniteText(a.d);

    // First pass: the shape of the pattern.
    int intPlaceholders = 0, firstIntZero = -1, fracPlaceholders = 0, lastFracZero = -1;
    int percents = 0, scalingCommas = 0;
    bool seenPoint = false, grouping = false, pendingCommas = false;
    int commaRun = 0;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char ch = pattern[k];
        switch (ch) {
            case '0':
            case '#':
                if (!seenPoint) {
                    // A comma with integer placeholders on both sides asks for grouping. Which
                    // kind a comma is shows only at the next placeholder, so until then it is
                    // pending.
                    if (pendingCommas && intPlaceholders > 0) grouping = true;
                    pendingCommas = false;
                    commaRun = 0;
                    // Placeholders are numbered from the left: "#,##0.0#" has four integer ones
                    // with firstIntZero 3, and two decimal ones with lastFracZero 0.
                    if (ch == '0' && firstIntZero < 0) firstIntZero = intPlaceholders;
                    ++intPlaceholders;
                } else {
                    if (ch == '0') lastFracZero = fracPlaceholders;
                    ++fracPlaceholders;
                }
                break;
            case '.':
                if (!seenPoint) {
                    seenPoint = true;
                    // Commas right before the point, or at the end of a pattern without one, each
                    // divide by a thousand: 1234567 with "0,," prints 1.
                    if (pendingCommas) scalingCommas += commaRun;
                    pendingCommas = false;
                }
                break;
            case ',':
                if (!seenPoint && intPlaceholders > 0) {
                    pendingCommas = true;
                    ++commaRun;
                }
                break;
            case '%':
                ++percents;
                break;
            case ';':
                Fail(format, "section separators (';') are not supported");
            case 'E':
            case 'e':
                // An 'e' not followed by a zero or a sign is ordinary text.
                if (k + 1 < pattern.size() &&
                    (pattern[k + 1] == '0' || pattern[k + 1] == '+' || pattern[k + 1] == '-'))
                    Fail(format, "exponent patterns are not supported");
                break;
            case '\\':
                // The escaped character is skipped so that it is not counted as a placeholder.
                ++k;
                break;
            case '\'':
            case '"': {
                size_t close = pattern.find(ch, k + 1);
                if (close == std::string_view::npos) Fail(format, "unclosed quote in \"" + std::string(pattern) + "\"");
                k = close;
                break;
            }
            default:
                break;
        }
    }
    if (!seenPoint && pendingCommas) scalingCommas += commaRun;

    // The number, rounded to the pattern.
    Decimal dec;
    if (a.kind == FormatArg::Kind::Float) {
        // Limiting the digits hides binary noise: 0.1f, held as 0.10000000149..., is 0.1 again at
        // 7 digits.
        dec = SignificantDecimal(a.d, 7);
    } else if (a.kind == FormatArg::Kind::Double) {
        dec = SignificantDecimal(a.d, 15);
    } else if (a.kind == FormatArg::Kind::Unsigned) {
        dec = IntegerDecimal(false, a.u);
    } else {
        dec = IntegerDecimal(a.i < 0, Magnitude(a.i));
    }
    // Percent and thousands only move the point, so no precision is lost. 0.256 with "0%" goes
    // from scale 0 to 2 and rounds to 26%. Zero has no digits and keeps scale 0.
    if (!dec.digits.empty()) dec.scale += 2 * percents - 3 * scalingCommas;
    // The digits to keep are those before the point plus one for each decimal placeholder. The
    // split into integer and decimal digits below depends on this, since a carry may raise scale.
    RoundHalfUp(dec, dec.scale + fracPlaceholders);

    std::string intDigits;
    if (dec.scale > 0) {
        intDigits = dec.digits.substr(0, std::min<size_t>(dec.digits.size(), dec.scale));
        if (static_cast<int>(intDigits.size()) < dec.scale) intDigits.append(dec.scale - intDigits.size(), '0');
    }
    std::string fracDigits(fracPlaceholders, '0');
    for (int j = 0; j < fracPlaceholders; ++j) {
        // Negative for the zeros right after the point: 0.05 has scale -1, so the first decimal
        // keeps its '0' and the second takes the 5.
        int index = dec.scale + j;  // position in dec.digits
        if (index >= 0 && index < static_cast<int>(dec.digits.size())) fracDigits[j] = dec.digits[index];
    }
    // Decimals are shown up to the last '0' placeholder, and beyond it as far as a nonzero digit
    // reaches. With "0.0##", 2 prints as 2.0 and 2.25 as 2.25.
    int fracShown = lastFracZero + 1;
    for (int j = fracPlaceholders - 1; j >= fracShown; --j)
        if (fracDigits[j] != '0') {
            fracShown = j + 1;
            break;
        }
    // From the first '0' on, each integer place is filled: "#00" needs two digits, so 5 prints as
    // 05.
    const int minInt = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    const int size = static_cast<int>(intDigits.size());

    // Second pass: write it out.
    std::string out;
    // The sign comes before any literal text, so -5 with "$0" is "-$5". A value that rounded to
    // zero gets none: -0.004 with "0.00" is 0.00.
    if (dec.negative && !dec.digits.empty()) out.push_back('-');
    // fromRight is the number of integer places still to be written after the current one.
    auto groupAfter = [&](int fromRight) {
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    int intIndex = 0, fracIndex = 0;
    seenPoint = false;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char ch = pattern[k];
        switch (ch) {
            case '0':
            case '#':
                if (!seenPoint) {
                    int fromRight = intPlaceholders - 1 - intIndex;
                    // Digits that have no placeholder of their own go out before the first one:
                    // 12345 with "0" writes 1234 here, and the 5 follows in its place.
                    if (intIndex == 0 && size > intPlaceholders) {
                        for (int j = 0; j < size - intPlaceholders; ++j) {
                            out.push_back(intDigits[j]);
                            groupAfter(size - 1 - j);
                        }
                    }
                    if (fromRight < size) {
                        out.push_back(intDigits[size - 1 - fromRight]);
                        // Also reached for filled zeros further down, so 7 with "0,000" prints as
                        // 0,007. A '#' with no digit and no forced zero writes nothing.
                        groupAfter(fromRight);
                    } else if (fromRight < minInt) {
                        out.push_back('0');
                        groupAfter(fromRight);
                    }
                    ++intIndex;
                } else {
                    if (fracIndex < fracShown) out.push_back(fracDigits[fracIndex]);
                    ++fracIndex;
                }
                break;
            case '.':
                if (!seenPoint) {
                    seenPoint = true;
                    // With ".00", 12.5 still prints as 12.50.
                    if (intPlaceholders == 0)  // no integer placeholders: the integer digits go here
                        for (int j = 0; j < size; ++j) {
                            out.push_back(intDigits[j]);
                            groupAfter(size - 1 - j);
                        }
                    // The point is left out when no decimal follows it: 3 with "0.##" is just 3.
                    if (fracShown > 0) out.push_back('.');
                } else {
                    out.push_back('.');
                }
                break;
            case ',':
                break;
            case '%':
                out.push_back('%');
                break;
            case '\\':
                if (k + 1 < pattern.size()) out.push_back(pattern[++k]);
                break;
            case '\'':
            case '"': {
                // Certain to be found, because the first pass has already refused unclosed quotes.
                size_t close = pattern.find(ch, k + 1);
                out.append(pattern.substr(k + 1, close - k - 1));
                k = close;
                break;
            }
            default:
                out.push_back(ch);
                break;
        }
    }
    return out;
}

// ---- one item -------------------------------------------------------------------------------

std::string FormatOne(const FormatArg& a, std::string_view spec, std::string_view format) {
    if (a.kind == FormatArg::Kind::Bool || a.kind == FormatArg::Kind::Char || a.kind == FormatArg::Kind::String)
        return detail::ArgText(a);  // not formattable: the format specifier is ignored
    if (spec.empty()) return detail::ArgText(a);

    // Standard spec: one letter and an optional precision.
    bool standard = std::isalpha(static_cast<unsigned char>(spec[0])) != 0;
    int precision = -1;
    if (standard && spec.size() > 1) {
        precision = 0;
        for (size_t k = 1; k < spec.size(); ++k) {
            char ch = spec[k];
            if (ch < '0' || ch > '9') {
                // A letter followed by anything but digits makes the whole spec a custom pattern:
                // "km0" prints 5 as km5.
                standard = false;
                break;
            }
            precision = precision * 10 + (ch - '0');
            // Testing after each digit also keeps a long run of digits from overflowing the int.
            if (precision > 999) Fail(format, "precision of \"" + std::string(spec) + "\" is above 999");
        }
    }
    if (!standard) {
        if (a.kind == FormatArg::Kind::Enum)
            Fail(format, "an enum takes only the specs G, F, D and X, not \"" + std::string(spec) + "\"");
        return Custom(a, spec, format);
    }

    char letter = spec[0];
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Ends by throwing, so the code after a call to it runs only for arguments the spec applies
    // to.
    auto invalid = [&](const char* what) {
        Fail(format, "the format specifier \"" + std::string(spec) + "\" does not apply to " + what);
    };

    if (a.kind == FormatArg::Kind::Enum) {
        switch (upper) {
            case 'G':
            case 'F':
                if (precision >= 0) invalid("an enum");
                return detail::ArgText(a);
            case 'D':
                return DecimalText(a, precision);
            case 'X':
                // Fills the full size of the enum: 10 in a one-byte enum is 0A.
                return Hex(a, a.bytes * 2, letter == 'X');
            default:
                invalid("an enum");
        }
    }

    switch (upper) {
        case 'D':
            if (!IsInteger(a)) invalid("a floating-point number");
            return DecimalText(a, precision);
        case 'X':
            if (!IsInteger(a)) invalid("a floating-point number");
            return Hex(a, precision, letter == 'X');
        case 'F':
            return Fixed(a, precision < 0 ? 2 : precision, false);
        case 'N':
            return Fixed(a, precision < 0 ? 2 : precision, true);
        case 'G':
            // A bare G and G0 both mean the default text, with as many digits as the value needs
            // to read back unchanged.
            if (precision <= 0) return detail::ArgText(a);
            return GeneralWithPrecision(a, precision, letter == 'G');
        case 'R':
            if (!IsFloating(a)) invalid("an integer");
            return detail::ArgText(a);
        default:
            Fail(format, "unknown format spec \"" + std::string(spec) + "\"");
    }
}

// Positive widths push the text to the right and negative ones to the left: "42" with 5 gets three
// spaces in front. Longer text is kept whole.
void Align(std::string& out, const std::string& text, int alignment) {
    int width = alignment < 0 ? -alignment : alignment;
    int pad = width - static_cast<int>(text.size());
    if (pad > 0 && alignment > 0) out.append(pad, ' ');
    out += text;
    if (pad > 0 && alignment < 0) out.append(pad, ' ');
}

}  // namespace

namespace detail {

std::string ArgText(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned:
            return IntegerText(a);
        case FormatArg::Kind::Float:
            return FloatingDefault(a.d, true);
        case FormatArg::Kind::Double:
            return FloatingDefault(a.d, false);
        case FormatArg::Kind::Bool:
            return a.b ? "True" : "False";
        case FormatArg::Kind::Char:
            return std::string(1, a.c);
        case FormatArg::Kind::String:
            return std::string(a.s);
        case FormatArg::Kind::Enum:
            // An enum value without a name is shown as its number.
            return a.name ? std::string(a.name) : std::to_string(a.i);
    }
    return {};
}

std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;  // no room reserved: a short text stays within the string itself
    FormatArgsTo(out, format, args, count);
    return out;
}

void FormatArgsTo(std::string& out, std::string_view format, const FormatArg* args, size_t count) {
    out.clear();  // the room it took stays: a text that fits it allocates nothing more
    // As out is already empty here, neither the format nor a string argument may point into it. If
    // an item fails, out keeps the text written before that item.
    const size_t n = format.size();
    size_t k = 0;
    auto at = [&](size_t pos) { return " at position " + std::to_string(pos); };
    while (k < n) {
        char ch = format[k];
        if (ch == '}') {
            if (k + 1 < n && format[k + 1] == '}') {
                out.push_back('}');
                k += 2;
                continue;
            }
            Fail(format, "unmatched '}'" + at(k) + " (write \"}}\" for a literal brace)");
        }
        if (ch != '{') {
            out.push_back(ch);
            ++k;
            continue;
        }
        if (k + 1 < n && format[k + 1] == '{') {
            out.push_back('{');
            k += 2;
            continue;
        }
        // A format item.
        const size_t start = k;
        ++k;
        if (k >= n || format[k] < '0' || format[k] > '9')
            Fail(format, "a format item must start with an argument index" + at(start));
        size_t index = 0;
        while (k < n && format[k] >= '0' && format[k] <= '9') {
            index = index * 10 + static_cast<size_t>(format[k] - '0');
            // The limit is tested inside the loop, so the index stays small however many digits
            // follow.
            if (index >= 1000000) Fail(format, "argument index too large" + at(start));
            ++k;
        }
        while (k < n && format[k] == ' ') ++k;
        int alignment = 0;
        // In "{0,-8:F2}" the alignment is -8 and the spec "F2"; both parts are optional, but the
        // alignment must come first.
        if (k < n && format[k] == ',') {
            ++k;
            while (k < n && format[k] == ' ') ++k;
            bool negative = false;
            if (k < n && format[k] == '-') {
                negative = true;
                ++k;
            }
            if (k >= n || format[k] < '0' || format[k] > '9') Fail(format, "alignment must be a number" + at(start));
            while (k < n && format[k] >= '0' && format[k] <= '9') {
                alignment = alignment * 10 + (format[k] - '0');
                if (alignment >= 1000000) Fail(format, "alignment too large" + at(start));
                ++k;
            }
            if (negative) alignment = -alignment;
            while (k < n && format[k] == ' ') ++k;
        }
        std::string_view spec;
        if (k < n && format[k] == ':') {
            ++k;
            size_t specStart = k;
            // The spec ends at the first '}', even inside quotes, so a custom pattern cannot
            // contain a brace.
            while (k < n && format[k] != '}') {
                if (format[k] == '{') Fail(format, "'{' inside a format item" + at(k));
                ++k;
            }
            spec = format.substr(specStart, k - specStart);
        }
        // Must come before the next test, which reads format[k].
        if (k >= n) Fail(format, "format item opened" + at(start) + " is not closed");
        if (format[k] != '}') Fail(format, "unexpected '" + std::string(1, format[k]) + "' in a format item" + at(k));
        ++k;
        // Tested once the item is complete, so a syntax error in it is reported ahead of a bad
        // index. Arguments that no item uses are ignored.
        if (index >= count)
            Fail(format, "index " + std::to_string(index) + at(start) + " is out of range: " + std::to_string(count) +
                             " argument(s)");
        Align(out, FormatOne(args[index], spec, format), alignment);
    }
}

}  // namespace detail

}  // namespace engine
