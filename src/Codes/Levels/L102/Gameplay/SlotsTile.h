#pragma once
// One symbol tile of a slot reel: it knows its symbol and can flash to mark a win. A flash
// sequence lights the tile maxFlashes times, flickerTime apart (lit at 0, 1, 2 s and dark at
// 0.5, 1.5, 2.5 s with the defaults); EndFlash cancels it and restores the default tint.
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L102::Gameplay {

class SlotsTile : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlotsTile)

    enum class ETileType { Cherry = 0, Watermelon = 1, Lemon = 2, Gem = 3, Heart = 4, Bar = 5, Seven = 6 };

    // Scene data.
    engine::Ref<engine::SpriteRenderer> tileRenderer;
    ETileType tileType = ETileType::Cherry;
    float flickerTime = 0.5f;
    engine::Color defaultColor = engine::Color::white();
    engine::Color flashColor = engine::Color::white();
    int maxFlashes = 3;
    // Run time.
    bool flickerOn = false;
    int flashCount = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo flashTimer;

    void FlashTile();
    void EndFlash();
    ETileType GetTileType() const { return tileType; }

private:
    void Tint(const engine::Color& colour);
};

}  // namespace Codes::Levels::L102::Gameplay
