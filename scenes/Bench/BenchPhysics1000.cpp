// "BenchPhysics1000": 1000 trigger zones (2 x 2 boxes on a 50 x 20 grid, 10 units apart), each with
// a kinematic circle (radius 0.5) resting inside it at +0.5 in x. Every zone counts the bodies it
// hears in OnTriggerStay2D each physics step. A fixed-work scene for the cost of a physics step
// and its trigger deliveries.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/Bench/BenchCounters.h"

ENGINE_SCENE("BenchPhysics1000") {
    for (int i = 0; i < 1000; ++i) {
        float x = static_cast<float>(i % 50) * 10.0f;
        float y = static_cast<float>(i / 50) * 10.0f;
        auto& zone = engine::GameObject::Create("Zone" + std::to_string(i));
        zone.transform().SetPosition({x, y, 0});
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetIsTrigger(true);
        zone.AddComponent<bench::TriggerStayCounter>();

        auto& mover = engine::GameObject::Create("Mover" + std::to_string(i));
        mover.transform().SetPosition({x + 0.5f, y, 0});
        mover.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        mover.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    }
}
