// The template of "L005": a rain bullet of the window game (a drop with a circle trigger).
#include "Codes/Levels/L005/Container/ViewController/RainBulletGame.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/L005/L005Scene.h"

namespace Scenes::L005 {

std::shared_ptr<engine::Prefab> RainBulletTemplate() {
    constexpr const char* kName = "L005RainBullet";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& r = root.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::Sprite::CreatePlaceholder("l005_rain_bullet_drop", {40, 60}));
        r.SetSortingOrder(520);
        auto& c = root.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(0.2f);
        c.SetIsTrigger(true);
        root.AddComponent<Codes::Levels::L005::Container::ViewController::RainBulletController>();
    });
}

}  // namespace Scenes::L005
