#pragma once
// The wet floor.
//
// WaterPuddleController: a puddle on the restroom floor. When something that walks on the
// navigation map (Adam's body) enters its trigger it splashes once: the splash sound, the splash
// picture shown, the puddle tinted black and faded to alpha 0.2 over 0.5 s, its trigger off for
// good, and SlipOnWaterCommand with true (Adam slips). Anything else (a thrown thing, a drop)
// is ignored.
//
// SlipOnWaterMovement: the cut-out slip the hero's actor plays while his figure is hidden: the
// slipping figure tips over (0.3 s) under an exclamation mark; at 0.45 s the fall sound and the
// fall bubble; he drops (0.4 s, bouncing); the bubble goes at 1.0 s; "L060_A0" at 1.5 s; at 7.0 s
// he sits on the floor (the get-up sound), his upper body turns, and at 8.2 s (the sound again)
// he is up and the callback runs. Facing left mirrors the figures. Poses are not reset between
// slips.
#include <functional>

#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Container::ViewController {

class WaterPuddleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(WaterPuddleController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> waterPuddle;
    engine::Ref<engine::Transform> waterSplash;
    // Run time.
    engine::Ref<engine::Collider2D> puddleCollider;
    int splashes = 0;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void SplashPuddle();
};

}  // namespace Codes::Levels::L060::Container::ViewController

namespace Codes::Levels::L060::Gameplay {

class SlipOnWaterMovement : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlipOnWaterMovement)

    // Scene data.
    engine::Ref<engine::Transform> adamSlipping, adamSitOnGround, sittingUpperBody, exclamationMark, fallDownBubble;
    engine::Vector3 slippingRotation{0, 0, 80};
    engine::Vector3 onGroundUpperBodyRotation{0, 0, -20};
    float slippingTargetY = -1.0f;
    float faceLeftPositionX = 0.5f;
    float faceRightPositionX = -0.5f;
    int slips = 0;

    void Start() override;
    // Plays the slip once; the callback (may be empty) runs at its end.
    void SlipOnWater(Container::Direction facing, std::function<void()> onComplete);
};

}  // namespace Codes::Levels::L060::Gameplay
