#pragma once
// The pictures a text's <sprite> tags draw: an ordered list of named sprites.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {

class TextSpriteAsset : public Asset {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Entry> sprites;

    // The entry's index, or -1.
    int FindIndex(std::string_view spriteName) const {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].name == spriteName) return static_cast<int>(i);
        return -1;
    }
    const Entry* At(int index) const {
        return index >= 0 && index < static_cast<int>(sprites.size()) ? &sprites[index] : nullptr;
    }

    // The asset texts use when they name none (none until one is set).
    static std::shared_ptr<TextSpriteAsset>& Default() {
        static std::shared_ptr<TextSpriteAsset> asset;
        return asset;
    }
};

}  // namespace engine
