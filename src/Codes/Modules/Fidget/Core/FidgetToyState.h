#pragma once
// The saved state of one fidget toy. Stored as JSON under "FidgetToyState_" + the toy's key, with
// the members in this order: playerPrefsKey, index, playedCount, broken, unBoxed.
#include <string>

#include "engine/json/Json.h"

namespace Codes::Modules::Fidget::Core {

struct FidgetToyState {
    FidgetToyState() = default;
    FidgetToyState(std::string key, int index) : playerPrefsKey(std::move(key)), index(index) {}

    std::string playerPrefsKey;
    int index = 0;
    float playedCount = 0.0f;
    bool broken = false;
    bool unBoxed = false;

    engine::Json ToJson() const;
    // Reads a stored record. Throws std::runtime_error naming the member that is missing or of
    // the wrong type (or saying the text is not an object).
    static FidgetToyState FromJson(const engine::Json& json);
};

}  // namespace Codes::Modules::Fidget::Core
