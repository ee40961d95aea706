#pragma once
// Composite format strings in the .NET style, with the invariant culture:
//
//   engine::Format("{0} has {1:D2} and {2:X2}", name, count, red)
//
// A format item is {index[,alignment][:spec]}; {{ and }} are literal braces. A positive alignment
// pads on the left, a negative one on the right. Specs for numbers:
//   D/d[width]      integers, zero-padded to width digits ("-05" for -5 with D2)
//   X/x[width]      integers in upper / lower case hex, zero-padded; negative values show the
//                   two's complement of their own width (-1 as int gives "FFFFFFFF")
//   F/f[precision]  fixed point, default 2 decimals
//   N/n[precision]  fixed point with "," between thousands, default 2 decimals
//   G/g[precision]  general (the default text; with a precision, that many significant digits)
//   R/r             floats and doubles: the default (round-trip) text
//   custom          patterns of '0' and '#' digit placeholders, one '.', ',' for thousands
//                   (trailing commas divide by 1000), '%' (times 100), quoted or \-escaped
//                   literals and other literal characters: "00", "0.00", "0.#", "#,##0"
// F and N round the exact binary value, halves to even; custom patterns first take the value to
// 15 significant digits (7 for float), as .NET does, then round halves away from zero.
// Bools, chars and strings ignore the format specifier. Enums print their name (see ENGINE_ENUM_NAMES) and
// take D and X too. A malformed format string, an index out of range or a spec the argument's
// type cannot take throws FormatError.
//
// Default text (also engine::ToText): integers in decimal; floats and doubles in their shortest
// round-trip form as .NET Core 3.0 and later print them: "1", "0.1", "1.5", "-0", "1E+20".
// With d significant digits and decimal exponent e (value = m x 10^e, 1 <= m < 10), the text is
// scientific when e >= max(d, 15) for a double (max(d, 7) for a float: 1e7f is "1E+07",
// 16777216f stays "16777216") or when e < -4 ("0.0001", then "1E-05"); the exponent has a sign
// and at least two digits. Non-finite values are "NaN", "Infinity", "-Infinity".
// Bools are "True" / "False"; a null const char* (or a literal nullptr) is "".
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names of an enum's members. Declare them with one of the macros below, in the namespace of the
// enum (or of the class that holds it), after the enum:
//   ENGINE_ENUM_NAMES(EAudioType, "Music", "Sfx", "Voice")          // members 0, 1, 2, ...
//   ENGINE_ENUM_NAME_PAIRS(EFlag, {EFlag::A, "A"}, {EFlag::B, "B"})  // any values
// A value without a name prints as its number.
template <class E>
struct EnumNamePair {
    E value;
    const char* name;
};

template <class E>
struct EnumNames {
    // The member's name, or nullptr.
    static const char* Name(E value) {
        if constexpr (requires(E v) { EngineEnumName(v); }) {
            return EngineEnumName(value);
        } else {
            return nullptr;
        }
    }
};

#define ENGINE_ENUM_NAMES(EnumType, ...)                                                   \
    [[maybe_unused]] inline const char* EngineEnumName(EnumType engineEnumValue) {          \
        static constexpr const char* engineEnumNames[] = {__VA_ARGS__};                      \
        const long long engineIndex = static_cast<long long>(engineEnumValue);               \
        return engineIndex >= 0 &&                                                           \
                       engineIndex < static_cast<long long>(sizeof(engineEnumNames) /        \
                                                            sizeof(engineEnumNames[0]))      \
                   ? engineEnumNames[engineIndex]                                            \
                   : nullptr;                                                                \
    }

#define ENGINE_ENUM_NAME_PAIRS(EnumType, ...)                                              \
    [[maybe_unused]] inline const char* EngineEnumName(EnumType engineEnumValue) {          \
        static constexpr ::engine::EnumNamePair<EnumType> engineEnumPairs[] = {__VA_ARGS__}; \
        for (const auto& engineEnumPair : engineEnumPairs)                                   \
            if (engineEnumPair.value == engineEnumValue) return engineEnumPair.name;         \
        return nullptr;                                                                      \
    }

// One argument of a format call, by value or by view (views live as long as the call).
struct FormatArg {
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Char, String, Enum };
    Kind kind = Kind::String;
    uint8_t bytes = 0;  // width of the integer type (hex of negative values, enum X)
    int64_t i = 0;      // Signed, Enum
    uint64_t u = 0;     // Unsigned
    double d = 0.0;     // Float (exactly the float's value), Double
    bool b = false;     // Bool
    char c = 0;         // Char
    std::string_view s;        // String
    const char* name = nullptr;  // Enum: the member's name, or nullptr
};

namespace detail {
template <class>
inline constexpr bool kUnsupportedFormatArg = false;

template <class T>
FormatArg MakeFormatArg(const T& v) {
    using U = std::remove_cv_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = FormatArg::Kind::Bool;
        a.b = v;
    } else if constexpr (std::is_same_v<U, char>) {
        a.kind = FormatArg::Kind::Char;
        a.c = v;
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = FormatArg::Kind::Signed;
        a.bytes = sizeof(U);
        a.i = static_cast<int64_t>(v);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = FormatArg::Kind::Unsigned;
        a.bytes = sizeof(U);
        a.u = static_cast<uint64_t>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = FormatArg::Kind::Float;
        a.d = v;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_enum_v<U>) {
        a.kind = FormatArg::Kind::Enum;
        a.bytes = sizeof(U);
        a.i = static_cast<int64_t>(v);
        a.name = EnumNames<U>::Name(v);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        a.s = v ? std::string_view(v) : std::string_view();
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        // A literal nullptr is a null text, "" as above. It would otherwise convert to a
        // string_view through the const char* constructor, which measures it with strlen.
        a.s = std::string_view();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.s = std::string_view(v);
    } else {
        static_assert(kUnsupportedFormatArg<U>,
                      "engine::Format takes numbers, bools, chars, enums and strings; convert other values to text first");
    }
    return a;
}

std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count);
// As FormatArgs, into `out` (cleared first, its room kept).
void FormatArgsTo(std::string& out, std::string_view format, const FormatArg* args, size_t count);
std::string ArgText(const FormatArg& arg);
}  // namespace detail

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatArgs(format, nullptr, 0);
    } else {
        const FormatArg list[] = {detail::MakeFormatArg(args)...};
        return detail::FormatArgs(format, list, sizeof...(Args));
    }
}

// As Format, into `out`: its text is replaced and its room kept, so a text that fits what an
// earlier one took allocates nothing. On a bad format it throws as Format does.
template <class... Args>
void FormatTo(std::string& out, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        detail::FormatArgsTo(out, format, nullptr, 0);
    } else {
        const FormatArg list[] = {detail::MakeFormatArg(args)...};
        detail::FormatArgsTo(out, format, list, sizeof...(Args));
    }
}

// The default text of one value (as "{0}" would print it).
template <class T>
std::string ToText(const T& value) {
    return detail::ArgText(detail::MakeFormatArg(value));
}

}  // namespace engine
