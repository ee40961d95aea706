#pragma once
// One fidget toy's settings asset: its key, its place in the play order, its template and limits.
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"

namespace engine {
class Sprite;
}

namespace Codes::Modules::Fidget::Core {

class FidgetToyDataItem : public engine::Asset {
public:
    static constexpr std::string_view PrefabPath = "Assets/_BuildSource/Modules/FidgetToy/ToyPrefabs/";
    std::string key;
    int index = 0;
    std::string displayName;
    std::string description;
    std::shared_ptr<engine::Sprite> normalIcon;
    std::shared_ptr<engine::Sprite> destroyedIcon;
    std::string toyPrefabName;
    int maxHitCount = 0;
    int pointsValuePerHit = 1;
};

}  // namespace Codes::Modules::Fidget::Core
