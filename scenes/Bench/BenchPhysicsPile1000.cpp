// "BenchPhysicsPile1000": 1000 dynamic bodies, boxes and circles in turn, dropped from a grid of
// 100 columns and 10 rows into a walled bin about 116 units wide; they fall, pile up and settle
// (the pile comes to rest and sleeps within about 20 s of simulated time). Every body counts its collision
// enters, stays and exits. A fixed-work scene for the cost of a busy physics step.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/Bench/BenchCounters.h"

namespace {

void Wall(const char* name, engine::Vector2 centre, engine::Vector2 size) {
    auto& wall = engine::GameObject::Create(name);
    wall.transform().SetPosition({centre.x, centre.y, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
}

}  // namespace

ENGINE_SCENE("BenchPhysicsPile1000") {
    Wall("Floor", {0, -1}, {120.2f, 2});
    Wall("LeftWall", {-59.1f, 9}, {2, 20});
    Wall("RightWall", {59.1f, 9}, {2, 20});
    constexpr int kColumns = 100;
    for (int i = 0; i < 1000; ++i) {
        int column = i % kColumns, row = i / kColumns;
        // A small shift on every other row so the columns do not stack exactly.
        float x = -57.5f + static_cast<float>(column) * 1.15f + ((row & 1) ? 0.25f : 0.0f);
        float y = 1.0f + static_cast<float>(row) * 1.2f;
        auto& piece = engine::GameObject::Create("Piece" + std::to_string(i));
        piece.transform().SetPosition({x, y, 0});
        piece.AddComponent<engine::Rigidbody2D>();
        if (i % 2 == 0)
            piece.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        else
            piece.AddComponent<engine::CircleCollider2D>().SetRadius(0.45f);
        piece.AddComponent<bench::CollisionCounter>();
    }
}
