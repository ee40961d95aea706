#pragma once
// SpineCharacterConfigData: the clips and base speeds of one character per kind of movement.
// The game reads them from the JSON resource "SpineCharacterConfigs" (see AssetsLoader).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/core/Format.h"

namespace Codes::Scriptables {

enum class EActionType { Walk = 0, Idle = 1, Jump = 2, Run = 3 };
ENGINE_ENUM_NAMES(EActionType, "Walk", "Idle", "Jump", "Run")

// A number of a character configuration outside what its field holds (an action type that is
// not one, a speed beyond the float range). AssetsLoader leaves such an entry out.
class ConfigValueOutOfRange : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CharacterClipData {
    EActionType actionType = EActionType::Walk;
    std::string clipName;
    float baseSpeed = 0;
};

class SpineCharacterConfigData : public engine::Asset {
public:
    // The key AssetsLoader finds it by; "Default" is the fallback entry.
    std::string configKey;
    std::vector<CharacterClipData> characterClipData;

    // From {"configKey": string, "characterClipData": [{"actionType": n, "clipName": s,
    // "baseSpeed": x}]}. Throws std::runtime_error naming what is missing or mistyped; a missing
    // or null configKey is an error. An action type other than 0 to 3, or a speed that is not a
    // finite float, throws ConfigValueOutOfRange naming the field.
    static std::shared_ptr<SpineCharacterConfigData> FromJson(const nlohmann::json& value);
};

// The parsed "SpineCharacterConfigs" list, as AssetsLoader caches it.
using SpineCharacterConfigList = std::vector<std::shared_ptr<SpineCharacterConfigData>>;

}  // namespace Codes::Scriptables
