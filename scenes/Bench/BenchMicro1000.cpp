// "BenchMicro1000": 1000 objects, each moved every frame by a component
// (position += velocity * delta, reversing at x > 100). A fixed-work scene for comparing frame cost.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

class BenchMover : public engine::Component {
public:
    ENGINE_TYPE_NAME(BenchMover)
    engine::Vector3 velocity{1, 0, 0};

    void Update() override {
        engine::Transform& t = transform();
        engine::Vector3 p = t.localPosition();
        p = p + velocity * engine::Time::deltaTime();
        if (p.x > 100.0f || p.x < 0.0f) velocity.x = -velocity.x;
        t.SetLocalPosition(p);
    }
};

}  // namespace

ENGINE_SCENE("BenchMicro1000") {
    for (int i = 0; i < 1000; ++i) {
        auto& go = engine::GameObject::Create("Mover" + std::to_string(i));
        go.transform().SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        auto& mover = go.AddComponent<BenchMover>();
        mover.velocity = engine::Vector3(10.0f + static_cast<float>(i % 7), 0, 0);
    }
}
