#pragma once
// Adam's right hand at the desk, the level's main actor, moved by the player over the desk.
//
// Every frame, after the screen clamp, it tilts by its world x: t = (x - leftX) / (rightX - leftX)
// clamped to 0..1 (0 when the two are equal), and the world rotation becomes z = leftRotateZ +
// (rightRotateZ - leftRotateZ) * t degrees (15 at and left of -15, -25 at and right of 15).
//
// A press touches what the hand's interactable actor detects, then slaps the table when the hand
// is over it (its TableColliderTriggerCheck says so) or taps in the air. A slap shows the hit
// picture on both hand renderers, turns the picture's local rotation to (16, 0, 0) in 0.1 s (the
// camera shakes when it gets there) and back to zero in 0.1 s after a 0.1 s delay; at its end the
// usual picture comes back and the hand touches again, so a slap touches twice. A press during a
// slap touches but starts no second slap. A tap turns the picture to (8, 0, 0) in 0.3 s and back
// in 0.3 s after 0.3 s, without a guard, so taps may overlap.
//
// It follows the model: the wrist watch and the hand picture draw on "Front" while the room is
// dark, on "Middle" while it is light. When the watch is worn it puts it on: its input goes off,
// it drops 10 units in 1.5 s (in-cubic), hides the watch it carries and shows the one on its
// wrist, rises to 5 units above where it started in 1.5 s (out-cubic), unlocks "L014_A0" (the
// id is logged too) and its input comes back. Entering "End" hides the watch's close-up.
#include <memory>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L014/Container/StudyFinalContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L014 {

class StudyFinalMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                      public Container::StudyFinalContainerUser,
                                      public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(StudyFinalMainActorController)

    // Scene data.
    std::shared_ptr<engine::Sprite> defaultHandSprite;
    std::shared_ptr<engine::Sprite> hitHandSprite;
    engine::Ref<engine::SpriteRenderer> watchOnWrist;
    engine::Ref<engine::SpriteRenderer> handSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> handInDarkSpriteRenderer;
    engine::Ref<engine::Transform> vCam;
    engine::Ref<engine::Transform> watchRenderTexture;
    float leftX = -15.0f;
    float rightX = 15.0f;
    float leftRotateZ = 15.0f;
    float rightRotateZ = -25.0f;
    // Run-time state.
    bool isHitting = false;
    bool isHandOnTable = false;

    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void OnEndEnter() override;
    void SetIsHandOnTable(bool onTable) { isHandOnTable = onTable; }

    // The z angle of the tilt at world x (public for tests).
    static float TiltZ(float x, float leftX, float rightX, float leftRotateZ, float rightRotateZ);

    // The steps (public for tests).
    void TiltByPosition();
    void HitTable();
    void TapInAir();
    void OnDarkChanged(bool dark);
    void OnWatchTakenChanged(bool taken);
    // True from the start of the watch's dip until the hand is back up.
    bool IsPuttingOnWatch() const { return puttingOnWatch_; }

protected:
    void InitActor() override;

private:
    void ShakeCamera();
    void OnHitFinished();
    void PutOnWatch();
    void OnHandLowered();
    void OnHandRaised();
    void ShowHandSprite(const std::shared_ptr<engine::Sprite>& sprite);

    float currentY_ = 0.0f;
    bool puttingOnWatch_ = false;
};

namespace Gameplay {

// On the right hand's trigger collider: the hand is over the table while a collider whose object
// carries a TableDetector is inside it. There is no count: leaving one of two overlapping table
// colliders clears the flag.
class TableColliderTriggerCheck : public engine::Component {
public:
    ENGINE_TYPE_NAME(TableColliderTriggerCheck)
    engine::Ref<StudyFinalMainActorController> mainActorController;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Gameplay

}  // namespace Codes::Levels::L014
