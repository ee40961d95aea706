#pragma once
// One fidget toy's settings asset: its key, its place in the play order, its template and limits.
// The game's toys are resource files "Modules/FidgetToy/Toys/<key>.json" (members key, index,
// displayName, description, toyPrefabName, maxHitCount, pointsValuePerHit; the icons are not
// read): key, toyPrefabName and maxHitCount are required, a member of the wrong type or one the
// asset does not have is an error naming it, and the toy is not loaded.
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

    // The resource folder of the game's toys.
    static constexpr std::string_view kResourceFolder = "Modules/FidgetToy/Toys/";
    // Registers the JSON loader (once).
    static void RegisterResourceLoader();
    // The toy "Modules/FidgetToy/Toys/<name>", or null with an error line naming the file.
    static std::shared_ptr<FidgetToyDataItem> LoadToy(std::string_view name);
};

}  // namespace Codes::Modules::Fidget::Core
