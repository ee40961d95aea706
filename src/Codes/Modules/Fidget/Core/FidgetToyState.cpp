/*
 * Converts a toy's record to JSON and back. ToJson writes five members and FromJson demands the
 * same five, so a member added to one must be added to the other, and records saved before that
 * would then be rejected. FromJson fills a local record and throws at the first bad member, so a
 * caller never receives a half-read one.
 */
#include "Codes/Modules/Fidget/Core/FidgetToyState.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Codes::Modules::Fidget::Core {

engine::Json FidgetToyState::ToJson() const {
    engine::Json j = engine::Json::object();
    j["playerPrefsKey"] = playerPrefsKey;
    j["index"] = index;
    j["playedCount"] = playedCount;
    j["broken"] = broken;
    j["unBoxed"] = unBoxed;
    return j;
}

namespace {
// The returned reference points into the given object, so it is valid only while that object
// lives.
const engine::Json& Member(const engine::Json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end()) throw std::runtime_error(std::string("member \"") + name + "\" is missing");
    return *it;
}
}  // namespace

// The key is checked for type only; whether it belongs to the expected toy is not decided here.
FidgetToyState FidgetToyState::FromJson(const engine::Json& json) {
    if (!json.is_object()) throw std::runtime_error("the record is not a JSON object");
    FidgetToyState s;
    const engine::Json& key = Member(json, "playerPrefsKey");
    if (!key.is_string()) throw std::runtime_error("member \"playerPrefsKey\" is not a string");
    s.playerPrefsKey = key.get<std::string>();
    const engine::Json& index = Member(json, "index");
    if (!index.is_number_integer() || index.get<long long>() < std::numeric_limits<int>::min() ||
        index.get<long long>() > std::numeric_limits<int>::max())
        throw std::runtime_error("member \"index\" is not a 32-bit whole number");
    s.index = index.get<int>();
    const engine::Json& played = Member(json, "playedCount");
    if (!played.is_number()) throw std::runtime_error("member \"playedCount\" is not a number");
    double count = played.get<double>();
    // The range is tested while the value is still a double, because narrowing one too large for a
    // float is undefined. For example, 1e39 is a finite double but is refused here.
    if (!std::isfinite(count) || count < 0.0 || count > std::numeric_limits<float>::max())
        throw std::runtime_error("member \"playedCount\" is not a finite count of at least 0");
    s.playedCount = static_cast<float>(count);
    const engine::Json& broken = Member(json, "broken");
    if (!broken.is_boolean()) throw std::runtime_error("member \"broken\" is not true or false");
    s.broken = broken.get<bool>();
    const engine::Json& unBoxed = Member(json, "unBoxed");
    if (!unBoxed.is_boolean()) throw std::runtime_error("member \"unBoxed\" is not true or false");
    s.unBoxed = unBoxed.get<bool>();
    return s;
}

}  // namespace Codes::Modules::Fidget::Core
