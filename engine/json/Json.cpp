/*
 * Turns Json values into compact text and text back into Json values. Writing is a recursive walk
 * that appends to one string. Number text that must come out unchanged travels inside a binary
 * value with a private subtype, which the walk copies out unquoted. Parsing feeds the library's
 * event parser into a builder that keeps a stack of the open containers, and the caller's value is
 * replaced only when the whole text was accepted. NaN and the infinities, which JSON numbers
 * cannot express, are carried as strings.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

namespace {
// Subtype marking a binary value as verbatim number text.
constexpr std::uint64_t kRawSubtype = 0x52;

// Keeps a whole number recognisable as floating point when read back: "3" becomes "3.0", while
// "1e+20" already has an exponent and stays. Non-finite values must pass false, or their names
// would gain ".0".
std::string EnsureDecimalPoint(std::string text, bool finite) {
    if (finite && text.find_first_of(".Ee") == std::string::npos) text += ".0";
    return text;
}

void AppendHex4(std::string& out, unsigned v) {
    static const char* digits = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(v >> shift) & 0xF]);
}

// Length of the valid UTF-8 sequence starting at s[k] (0 when invalid) and its code point.
size_t Utf8Sequence(std::string_view s, size_t k, char32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(k);
    size_t len;
    // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to
    // 0, below 0x80.
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without checking the end.
    if (k + len > s.size()) return 0;
    for (size_t i = 1; i < len; ++i) {
        unsigned char b = byte(k + i);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Surrogate halves and values past the Unicode range are invalid even when the bits are well
    // formed.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void AppendString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (size_t k = 0; k < s.size();) {
        unsigned char ch = static_cast<unsigned char>(s[k]);
        if (ch < 0x80) {
            switch (ch) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (ch < 0x20) {
                        AppendHex4(out, ch);
                    } else {
                        out.push_back(static_cast<char>(ch));
                    }
            }
            ++k;
            continue;
        }
        char32_t cp = 0;
        size_t len = Utf8Sequence(s, k, cp);
        if (len == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
            // Only one byte is skipped, so decoding resumes at the very next one. A cut-off E2 82
            // at the end therefore yields two replacement characters.
            ++k;
            continue;
        }
        // These are Unicode line breaks. JSON permits them raw, but escaping keeps the output on
        // one line for readers that honour them.
        if (cp == 0x85 || cp == 0x2028 || cp == 0x2029) {
            AppendHex4(out, static_cast<unsigned>(cp));
        } else {
            out.append(s.substr(k, len));
        }
        k += len;
    }
    out.push_back('"');
}

void AppendDouble(std::string& out, double v) {
    if (std::isfinite(v)) {
        out += DoubleRoundTrip(v, true);
    } else {
        // Quoted, because JSON has no literal for a non-finite number.
        AppendString(out, DoubleRoundTrip(v));
    }
}

// Appends without spaces, recursing once per nesting level, so stack use grows with depth. Object
// members are written in their stored order.
void Dump(std::string& out, const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            out += "null";
            break;
        case Json::value_t::boolean:
            out += j.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            out += std::to_string(j.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            out += std::to_string(j.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            AppendDouble(out, j.get<double>());
            break;
        case Json::value_t::string:
            AppendString(out, j.get_ref<const Json::string_t&>());
            break;
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Json& item : j) {
                if (!first) out.push_back(',');
                first = false;
                Dump(out, item);
            }
            out.push_back(']');
            break;
        }
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!first) out.push_back(',');
                first = false;
                AppendString(out, it.key());
                out.push_back(':');
                Dump(out, it.value());
            }
            out.push_back('}');
            break;
        }
        case Json::value_t::binary: {
            const Json::binary_t& bin = j.get_binary();
            // Only text wrapped by JsonRaw can be written; other binary data has no JSON form. A
            // throw here leaves the output half written, which is harmless to DumpCompact because
            // its string is local.
            if (!bin.has_subtype() || bin.subtype() != kRawSubtype)
                throw std::invalid_argument("DumpCompact: binary JSON values have no text form");
            out.append(bin.begin(), bin.end());
            break;
        }
        case Json::value_t::discarded:
            throw std::invalid_argument("DumpCompact: a discarded JSON value has no text form");
    }
}
}  // namespace

std::string FloatRoundTrip(float value, bool forceDecimalPoint) {
    return EnsureDecimalPoint(ToText(value), forceDecimalPoint && std::isfinite(value));
}

std::string DoubleRoundTrip(double value, bool forceDecimalPoint) {
    return EnsureDecimalPoint(ToText(value), forceDecimalPoint && std::isfinite(value));
}

// The text is not checked and Dump copies it as it stands, so it must be valid JSON by itself. The
// result has binary type: TryGetNumber returns false for it until it has been dumped and parsed
// again.
Json JsonRaw(std::string_view text) {
    return Json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kRawSubtype);
}

bool IsJsonRaw(const Json& value) {
    return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == kRawSubtype;
}

// A plain Json number would widen the float to double, and 0.1f would be written with double's
// digits as 0.10000000149011612. Raw text keeps the float's own digits. Non-finite values become
// strings, since raw text is written without quotes.
Json JsonFloat(float value) {
    if (!std::isfinite(value)) return Json(FloatRoundTrip(value));
    return JsonRaw(FloatRoundTrip(value, true));
}

std::string DumpCompact(const Json& value) {
    std::string out;
    Dump(out, value);
    return out;
}

namespace {

// Builds a Json from the parser's events in time linear in the text. nlohmann's own builder
// looks every member name up in the object so far, which is linear per member for the ordered
// object type (quadratic for an object of many members). Here members are appended, and an
// object is checked for repeated names once, when it ends: a repeated name keeps its first
// place and takes its last value, as the plain parser gives.
class LinearBuilder {
public:
    explicit LinearBuilder(Json& root) : root_(root) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
    bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }

    bool start_object(std::size_t) {
        // The stack points into the tree itself. That holds because a parent receives no new
        // element while its child is open, so its storage cannot move under the child.
        stack_.push_back(Place(Json(Json::value_t::object)));
        return true;
    }
    bool key(Json::string_t& name) {
        // The null is a placeholder that the next value event overwrites through slot_. The
        // pointer is taken after the append, which may have moved the earlier members.
        Members(*stack_.back()).emplace_back(std::move(name), nullptr);
        slot_ = &Members(*stack_.back()).back().second;
        return true;
    }
    bool end_object() {
        // Nested objects have already ended and been folded, so moving members here disturbs no
        // open container.
        FoldRepeatedNames(*stack_.back());
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack_.push_back(Place(Json(Json::value_t::array)));
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Returning false makes the parser stop; the message is kept for TryParseJson to report.
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    using Entries = std::vector<std::pair<const std::string, Json>>;

    static Entries& Members(Json& object) {
        // The ordered object type is a vector of its members.
        return static_cast<Entries&>(object.get_ref<Json::object_t&>());
    }

    // Puts a value where the parser is: the root, the member just named, or the end of an array.
    Json* Place(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    // For {"a":1,"b":2,"a":3} the result is {"a":3,"b":2}. Objects without repeats are left
    // untouched after the first pass.
    static void FoldRepeatedNames(Json& object) {
        Entries& members = Members(object);
        if (members.size() < 2) return;
        // The keys are views of the names in members, so those names must stay intact while the
        // map is in use.
        std::unordered_map<std::string_view, std::size_t> first;
        first.reserve(members.size());
        bool repeated = false;
        for (std::size_t i = 0; i < members.size() && !repeated; ++i) {
            repeated = !first.emplace(members[i].first, i).second;
        }
        if (!repeated) return;
        // The first pass stored positions in members; the second needs positions in folded, which
        // differ once a repeat has been dropped.
        first.clear();
        Entries folded;
        folded.reserve(members.size());
        for (auto& member : members) {
            auto [at, added] = first.emplace(member.first, folded.size());
            if (added) {
                // The name is const and so is copied, which also keeps the map's views valid; only
                // the value is moved.
                folded.emplace_back(member.first, std::move(member.second));
            } else {
                folded[at->second].second = std::move(member.second);
            }
        }
        members.swap(folded);
    }

    Json& root_;
    std::vector<Json*> stack_;
    Json* slot_ = nullptr;
    std::string error_;
};

}  // namespace

// Appends without searching, so the caller must know the name is new; a repeated one would be
// stored and dumped twice. Throws when the value is not an object.
void AppendNewMember(Json& object, std::string name, Json value) {
    auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(object.get_ref<Json::object_t&>());
    members.emplace_back(std::move(name), std::move(value));
}

// On failure out keeps its old value and error says why; on success error is emptied. Text left
// over after the first complete value counts as a failure.
bool TryParseJson(std::string_view text, Json& out, std::string& error) {
    Json result;
    LinearBuilder builder(result);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    if (!ok) {
        error = builder.error().empty() ? "not valid JSON" : builder.error();
        return false;
    }
    out = std::move(result);
    error.clear();
    return true;
}

// Accepts numbers and the three exact, case-sensitive names of the non-finite values; a string
// such as "12" is refused. On false, out is untouched. Integers beyond 2^53 may be rounded by the
// conversion to double.
bool TryGetNumber(const Json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const Json::string_t&>();
        if (s == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (s == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return false;
}

}  // namespace engine
