#pragma once
// Adam at the baggage belt, the level's main actor, with two figures: the standing one (the base's
// skeleton, shadow and body) and a seated figure (adamSit, its own skeleton) that rides the belt
// slots. `actor` carries the interactable actor and its trigger: it follows the seated figure
// while Adam sits and comes back to the main actor when he stands.
//
// On the floor he walks and interacts as usual; touching a bag empty-handed interacts at once.
// Taking a bag fades it out and up, then shows it over his head on the skeleton's Top slot (skin
// "Adam_Teen_Default_HandsUp", scale (-1, 1) when he faces right); his own bag ends the level
// (CollectBaggageCommand). A refused placement or a full stack shakes the held bag (shakeCount
// steps of timeBetweenShakes, back to rest at the last one). Seated, move input hops to the
// neighbour slot (the previous one to the left on the front side, the next one to the left on the
// back side), when the slot allows it (IsValidSlide); a refused hop tilts him. The interaction
// stands him up on the front side (only while IsAdamInScreen and no hop runs: sound 3400001),
// swings the seated figure and interacts on the back side. The auto-stand trigger stands him up
// on the front side. Move input is ignored while the seated figure lies outside screenRange.
//
// The end cutscenes: Collection — he faces right, walks to collectionTarget and exitDelay after
// the walk began sends "Exit"; Vickey — he faces left and walks to vickeyReturnTarget (first
// vertically, then horizontally to its x + returnOffsetX); Vickey sends "Exit".
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L034 {

class WaitForBaggageMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                          public Container::WaitForBaggageContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForBaggageMainActorController)
    using Slot = Interaction::BeltSlotInteractable;
    using Bag = Container::ViewController::BaggageItemController;

    static constexpr const char* kDefaultSkin = "Adam_Teen_Default";
    static constexpr const char* kHandsUpSkin = "Adam_Teen_Default_HandsUp";

    // Scene data.
    engine::Ref<engine::Transform> adamSit;
    engine::Ref<engine::Transform> adamSitShadow;
    engine::Ref<Common::Characters::Spine::SpineBaseController> adamSitSpine;
    engine::Ref<engine::Transform> baggageBelt;
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> actor;
    engine::Ref<engine::Transform> collectionTarget;
    engine::Ref<engine::Transform> vickeyReturnTarget;
    MorvLib::Types::MinMaxFloat screenRange{-1000.0f, 1000.0f};
    float timeBetweenShakes = 0.025f;
    int shakeCount = 7;
    float shakeIntensity = 0.2f;
    float pickUpFadeTime = 0.05f;
    float riseToHeight = 1.0f;
    float fallFromHeight = 2.0f;
    int slideStepSize = 1;
    float arcHeight = 8.0f;
    float slideTime = 0.7f;
    float slideHalfwayX = 4.5f;
    float failedSlideRot = 10.0f;
    float failedSlideTime = 0.5f;
    float squashScale = 0.9f;
    float squashTime = 0.2f;
    float adamFallHeightPerBag = 2.0f;
    float adamFallSpeed = 2.0f;
    float adamTweenWalkSpeed = 5.0f;
    float returnOffsetX = 0.0f;
    float swingAnimationDuration = 0.3f;
    float exitDelay = 4.0f;
    std::string swingAnimation = "Swing";
    std::string idleAnimation = "Idle";

    // Run time.
    float shakeTimer = 0.0f;
    int shakesLeft = 0;
    engine::Ref<Slot> sittingSlot;
    bool sliding = false;
    bool falling = false;
    bool swinging = false;
    engine::Ref<engine::Renderer> adamSitRenderer;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> adamSitMaterialOverride;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void Update() override;

    // The steps and handlers (public for tests).
    void OnFrame(float dt);
    void OnContactBegin(engine::Collider2D* other);
    void TrySlide(bool toPrevious, Container::EDir direction);
    void StandUp();
    void OnAdamStatusChanged(Container::EAdamStatus status);
    void OnSetAdamSitSlot(Slot* slot);
    void OnHeldBaggageChanged(Bag* bag);
    void StartShake();
    void UpdateShake(float dt);
    void OnStartEndCutscene(Container::EEndingType type);
    bool SeatedInScreen() const;

protected:
    void InitActor() override;

private:
    void PickUpBag(Bag& bag);
    void Swing();
    void Interact();
    bool initialised_ = false;
};

}  // namespace Codes::Levels::L034
