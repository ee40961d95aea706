#pragma once
// A hot dog Adam carries: made from the actor's hot-dog template at each serve, stacked on the
// one below (its stack point, drawn one sorting order above it). KnockOver lets it fall with an
// impulse and fade away on a floor marked HotDogFloorLocator; nothing in the level knocks one
// over.
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L019::Gameplay {

class HotDogFloorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(HotDogFloorLocator)
};

class HotDog : public engine::Component {
public:
    ENGINE_TYPE_NAME(HotDog)
    engine::Ref<engine::SpriteRenderer> hotDogRenderer;
    engine::Ref<engine::Transform> stackPoint;
    engine::Ref<engine::Rigidbody2D> fallBody;
    engine::Ref<engine::Collider2D> impactCollider;
    float fadeTime = 1.0f;

    void Awake() override;
    void StackOn(HotDog& below);
    void KnockOver(const engine::Vector2& force);
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

private:
    void FadeAndDestroy();
    bool knockedOver_ = false;
    bool fading_ = false;
};

}  // namespace Codes::Levels::L019::Gameplay
