#pragma once
// A piece of food (plain, chocolate, pepper): a dynamic body the tongs squeeze, carry and drop.
//
// In the soup it floats: with y its world y, h the surface, r = itemRadius and
// s = (h + r - y) / (2 r), clear above h + r it gets inAirDrag and no force; in the band an
// upward floatForce x s and the drag blended by s; fully under, floatForce and inSoupDrag. It
// cooks there at cookSpeed x the soup's cook-speed factor a second, its colour moving from
// rawColor to wellCookedColor (every frame, in the soup or not); at 1 it is well cooked and floats
// with floatForceMax. A soluble piece shrinks on every second physics step to 1 - cookProgress and
// is destroyed at a scale of 0.01 or less.
//
// Falling into the soup plays the drop (|vy| over 0..20), cools the soup and, for chocolate,
// unlocks "L089_A0"; raw chocolate and pepper tint the soup each physics step they stay in it. A
// knock (|vy| over 0..10, the piece's own velocity as the contact begins) plays against the
// ground (not while in the soup) or another piece (not while either is in the soup).
//
// GroundDetector marks the kitchen's ground colliders. ChocolateInJuliaHandCheck and
// TurbulenceTriggerController are scene triggers that nothing else reads.
#include <cstdint>

#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "Codes/Levels/L089/Gameplay/L089SoundControl.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L089 {

enum class EClippableItemType { Basic = 0, Chocolate = 1, Pepper = 2 };
ENGINE_ENUM_NAMES(EClippableItemType, "Basic", "Chocolate", "Pepper")

namespace Gameplay {

class GroundDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(GroundDetector)
};

}  // namespace Gameplay

namespace Container::ViewController {

class SoupTriggerController;

class ClippableItemController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(ClippableItemController)
    static constexpr MorvLib::Types::MinMaxFloat kDropSpeedRange{0.0f, 20.0f};
    static constexpr MorvLib::Types::MinMaxFloat kKnockSpeedRange{0.0f, 10.0f};
    static constexpr float kDissolvedScale = 0.01f;

    // Scene data.
    engine::Ref<engine::Collider2D> collider2D;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    EClippableItemType itemType = EClippableItemType::Basic;
    bool isSoluble = false;
    engine::Color rawColor{1, 1, 1, 1};
    engine::Color wellCookedColor{1, 1, 1, 1};
    float cookSpeed = 3.0f;
    float floatForceMin = 5.0f;
    float floatForceMax = 18.0f;
    float itemRadius = 1.0f;
    float decreaseSoupTemperature = 0.05f;
    float inSoupDrag = 3.0f;
    float inAirDrag = 0.5f;

    // Own state.
    float floatForce = 0.0f;
    bool isWellCooked = false;
    float cookProgress = 0.0f;
    engine::Ref<SoupTriggerController> soup;
    engine::Ref<Gameplay::L089SoundControl> soundControl;
    bool skipScaleStep = false;

    bool CanBeAddedIntoPotList() const { return !isSoluble && itemType != EClippableItemType::Pepper; }
    bool IsInSoup() const { return soup.get() != nullptr; }

    // The buoyancy of a piece at world y under a surface at h: the upward force and the drag.
    struct Buoyancy {
        float force;
        float drag;
    };
    Buoyancy BuoyancyAt(float y, float h) const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // One frame's cooking and colour (what Update runs; public for tests).
    void Cook(float deltaTime);

private:
    void Dissolve();
    // The piece's own vertical speed as the contact begins.
    float FallSpeed() const;
};

class ChocolateInJuliaHandCheck : public engine::Component {
public:
    ENGINE_TYPE_NAME(ChocolateInJuliaHandCheck)
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    ClippableItemController* First() const { return first_.get(); }
    bool IsFoodInHand() const { return isFoodInHand_; }

private:
    engine::Ref<ClippableItemController> first_;
    bool isFoodInHand_ = false;
};

class TurbulenceTriggerController : public engine::Component {
public:
    ENGINE_TYPE_NAME(TurbulenceTriggerController)
    engine::Vector2 force;
    void OnTriggerStay2D(engine::Collider2D&) override {}
};

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L089
