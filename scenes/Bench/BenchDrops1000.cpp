// "BenchDrops1000": 1000 liquid drops (the kit's small circle bodies: radius 0.05 at scale 2, the
// shared material, the "Water" layer, the drop marker and the self-destroy) released from a grid
// of 100 columns and 10 rows into a walled bin 40 units wide; they fall, spread and settle in a
// layer about four drops deep, and sleep.
// A fixed-work scene for the cost of the drop kit's physics step.
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

void Wall(const char* name, engine::Vector2 centre, engine::Vector2 size) {
    auto& wall = engine::GameObject::Create(name);
    wall.transform().SetPosition({centre.x, centre.y, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
}

}  // namespace

ENGINE_SCENE("BenchDrops1000") {
    Wall("Floor", {0, -0.5f}, {42, 1});
    Wall("LeftWall", {-20.5f, 3}, {1, 8});
    Wall("RightWall", {20.5f, 3}, {1, 8});
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->friction = 0.0f;
    material->bounciness = 0.2f;
    int water = engine::LayerMask::NameToLayer("Water");
    auto& parent = engine::GameObject::Create("Drops");
    constexpr int kColumns = 100;
    for (int i = 0; i < 1000; ++i) {
        int column = i % kColumns, row = i / kColumns;
        float x = -19.7f + static_cast<float>(column) * 0.395f + ((row & 1) ? 0.1f : 0.0f);
        float y = 0.3f + static_cast<float>(row) * 0.25f;
        auto& drop = engine::GameObject::Create("Drop " + std::to_string(i + 1), &parent.transform());
        drop.SetLayer(water);
        drop.transform().SetPosition({x, y, 0});
        drop.transform().SetLocalScale({2, 2, 2});
        drop.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
        drop.AddComponent<engine::Rigidbody2D>().SetSharedMaterial(material);
        drop.AddComponent<engine::LiquidDrop2D>();
        drop.AddComponent<engine::DropSelfDestroy2D>();
    }
}
