// "BenchCrowd1000": 1000 sprites of 64 x 64 screen pixels over a 1280 x 720 view, the renderer's
// batching worst case. A 40 x 25 grid from (-6, -3.2) towards (6, 3.2) seen by an orthographic
// camera of size 3.6 (100 pixels a unit at 720 rows); every other sprite is the outlined,
// opaque stand-in of a missing picture in one of 7 colours, the others share one translucent
// texture of (200, 120, 40, 200); sorting orders 0 to 4 interleave, so the texture changes at
// every sprite drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("BenchCrowd1000") {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);

    auto texture = std::make_shared<engine::Texture2D>(64, 64);
    texture->name = "Crowd";
    std::vector<engine::Color32> pixels(64 * 64, engine::Color32(200, 120, 40, 200));
    texture->SetPixels32(pixels);
    texture->Apply();
    auto textured = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 64));
    for (int i = 0; i < 1000; ++i) {
        auto& go = engine::GameObject::Create("Crowd" + std::to_string(i));
        go.transform().SetPosition({-6.0f + 12.0f * static_cast<float>(i % 40) / 40.0f,
                                    -3.2f + 6.4f * static_cast<float>(i / 40 % 25) / 25.0f, 0.0f});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(i % 2 ? textured : engine::Sprite::CreatePlaceholder("crowd" + std::to_string(i % 7), {64, 64}));
        r.SetSortingOrder(i % 5);
    }
}
