#pragma once
// Adam's left hand in the second frame of the split view. It is a level actor beside the right
// hand, never the game's main actor (its isSetMainActor is off in the scene), and nothing in the
// level drives it: Move, HandleInteraction and WearWatch are its entry points for whatever would.
//
// Every frame it tilts by its world x like the right hand (leftX..rightX to leftRotateZ..
// rightRotateZ degrees, t clamped, 0 when the two are equal) and finds its zone: Drawer strictly
// below drawerZoneMaxY, else OnTable; the zone's number becomes its interactable actor's filter
// (0 Multiple: every detected item is touched; 1 MostClosedZ: only the nearest in z).
//
// HandleInteraction touches what its actor detects and, on the table, slaps it: both renderers
// show the hit picture, leftHandInLight turns to (16, 0, 0) in 0.1 s (then the second frame,
// cutscene2, shakes) and back in 0.1 s after 0.1 s, when the usual picture comes back. A slap
// during a slap is dropped. WearWatch shows the wrist watch; the flag only goes to true.
#include <memory>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L014 {

class LeftHandMainActorController;

class LeftHandInteractableActor : public Modules::InteractableSystem::Actors::InteractableActor {
public:
    ENGINE_TYPE_NAME(LeftHandInteractableActor)
    engine::Ref<LeftHandMainActorController> mainActorController;
    LeftHandMainActorController* MainActorController() const { return mainActorController.get(); }
};

class LeftHandMainActorController : public Common::Characters::Base::LevelMainActorController {
public:
    ENGINE_TYPE_NAME(LeftHandMainActorController)
    enum class EHandZone : int { OnTable = 0, Drawer = 1 };

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<LeftHandInteractableActor> interactableActor;
    std::shared_ptr<engine::Sprite> defaultHandSprite;
    std::shared_ptr<engine::Sprite> hitHandSprite;
    std::shared_ptr<engine::Sprite> interactionHandSprite;
    engine::Ref<engine::GameObject> spcWatchOnWrist;
    engine::Ref<engine::Transform> cutscene2;
    engine::Ref<engine::Transform> leftHandInLight;
    float maxSpeed = 6.0f;
    float leftX = -15.0f;
    float rightX = 15.0f;
    float leftRotateZ = 15.0f;
    float rightRotateZ = -25.0f;
    float drawerZoneMaxY = 7.1f;
    engine::Ref<engine::SpriteRenderer> handSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> handInDarkSpriteRenderer;
    // Run-time state.
    bool isHitting = false;
    EHandZone handZone = EHandZone::OnTable;

    void Move(engine::Vector2 input);
    void HandleInteraction();
    void WearWatch();
    bool IsWearingWatch() const { return isWearingWatch_; }

    void Update() override;
    // The steps (public for tests).
    void TiltByPosition();
    void UpdateHandZone();
    void HitTable();

private:
    void ShakeFrame();
    void EndHit();
    void ShowHandSprite(const std::shared_ptr<engine::Sprite>& sprite);

    bool isWearingWatch_ = false;
};
ENGINE_ENUM_NAMES(LeftHandMainActorController::EHandZone, "OnTable", "Drawer")

}  // namespace Codes::Levels::L014
