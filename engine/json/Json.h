#pragma once
// JSON values (nlohmann's ordered_json: members keep their insertion order) and the compact text
// form our saved data uses, which matches the common .NET serializer's default output:
// no whitespace; doubles in their shortest round-trip text with ".0" added when the text has
// neither a point nor an exponent ("1.0", "0.1", "1E+20"); NaN and infinities as the strings
// "NaN", "Infinity" and "-Infinity"; strings escaped as .NET does (", \, control characters, and
// U+0085, U+2028, U+2029; other text kept as UTF-8, invalid UTF-8 replaced by U+FFFD).
//
// A float stored in a Json becomes a double, whose round-trip text has up to 17 digits
// (0.1f is 0.10000000149011612). To write a float field as .NET writes it ("0.1"), store
// JsonFloat(value): a pre-formatted number that DumpCompact writes verbatim. Such raw values
// are for writing only: after DumpCompact and Parse they are plain numbers again.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// The shortest text that reads back as the same float / double, in .NET's default form
// ("1", "0.1", "1E+20", "NaN", "Infinity"). With forceDecimalPoint, ".0" is added to a finite
// text without '.' or exponent ("1" -> "1.0"), as the .NET serializer writes numbers.
std::string FloatRoundTrip(float value, bool forceDecimalPoint = false);
std::string DoubleRoundTrip(double value, bool forceDecimalPoint = false);

// A value written verbatim by DumpCompact. The text must be a valid JSON value; it is not checked.
Json JsonRaw(std::string_view text);
bool IsJsonRaw(const Json& value);
// A float written as the .NET serializer writes a float field: FloatRoundTrip(value, true), and
// "NaN" / "Infinity" / "-Infinity" as strings.
Json JsonFloat(float value);

// Appends a member to a JSON object without looking its name up (constant time, where the
// ordered object's own insertion is linear). The caller guarantees the name is not there yet.
void AppendNewMember(Json& object, std::string name, Json value);

// The compact text of value (see above).
std::string DumpCompact(const Json& value);

// Parses JSON text in time linear in its length (also for objects of very many members); a
// member name given twice keeps its first place and its last value. On failure returns false
// and puts a readable reason into error; `out` is then unchanged.
bool TryParseJson(std::string_view text, Json& out, std::string& error);

// Reads a number written by DumpCompact: a JSON number, or one of the strings "NaN", "Infinity",
// "-Infinity". False for anything else.
bool TryGetNumber(const Json& value, double& out);

}  // namespace engine
