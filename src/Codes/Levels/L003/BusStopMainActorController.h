#pragma once
// BusStopMainActorController: Adam in the bus-stop level. The player walks him left and right
// and uses the interact press on the flyer man, the bulletin board, the pug and the money bag.
//
// What Adam holds follows the model's HoldingState (ManageHeldItem): each change first lets go
// of the previous item (the flyer flies off into the wind, the bag drops in front of him) and
// then takes the new one, setting skin, character configuration, shadow and speed:
//
//   Nothing   "Adam_Young_Default"         "Default"       default shadow, normal speed
//   Flyer     "Adam_Young_Default_HandsUp" (unchanged)     the raised flyer (topSlot) shown
//   MoneyBag  "Adam_Young_MoneyBag"        "AdamMoneyBag"  bag shadow, speed holdingMoneyMaxMoveSpeed
//
// An interact press that no interactable answers (none calls InteractionOccurred) lets go of
// what he holds. In the board view moving does nothing and the press goes to the board game;
// during the split animation and while petting the press does nothing. He walks in at the start
// (then "Interaction") and onto the bus at the end ("L003_A2" when he carries the bag).
#include <memory>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Modules/AudioSystem/Units/SampleUnitSources.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"

namespace Codes::Levels::L003 {

class BusStopMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                   public Container::WaitInBusStopContainerUser,
                                   public ::Codes::Modules::AudioSystem::Units::SampleDistanceHero {
public:
    ENGINE_TYPE_NAME(BusStopMainActorController)

    static constexpr const char* kSkinDefault = "Adam_Young_Default";
    static constexpr const char* kSkinHandsUp = "Adam_Young_Default_HandsUp";
    static constexpr const char* kSkinBack = "Adam_Young_Default_Back";
    static constexpr const char* kSkinMoneyBag = "Adam_Young_MoneyBag";
    static constexpr const char* kConfigDefault = "Default";
    static constexpr const char* kConfigBack = "Back";
    static constexpr const char* kConfigMoneyBag = "AdamMoneyBag";
    static constexpr const char* kPetClip = "Pet_Higher";

    // Scene data.
    engine::Ref<Common::Characters::Spine::AdamDefaultSpineController> spineController;
    engine::Ref<engine::Transform> topSlot;
    engine::Ref<engine::Transform> itemContainer;
    std::shared_ptr<engine::Prefab> flyingFlyer;
    engine::Ref<engine::Transform> flyingFlyerContainer;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> introWalk;
    engine::Ref<engine::SpriteRenderer> defaultShadow;
    engine::Ref<engine::SpriteRenderer> holdingMoneyBagShadow;
    engine::Ref<engine::SkeletonRenderSeparator> skeletonSeparator;
    float holdingMoneyMaxMoveSpeed = 2.0f;
    engine::Vector3 moneyDropPointOffset{1.5f, -0.5f, 0.0f};
    float tweenTime = 2.0f;
    float petTime = 1.0f;

    // Run time.
    Container::EHoldingState previousHoldingState = Container::EHoldingState::Nothing;
    bool interactionOccurred = false;
    bool skipFlyerSpawn = false;
    bool isPetting = false;
    float defaultMaxMoveMagnitude = 0.0f;

    bool IsCharacterInStop() const { return isCharacterInStop_; }
    void SetIsCharacterInStop(bool inStop) { isCharacterInStop_ = inStop; }


    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;

    void WalkToIntro();
    void WalkToEnd(const engine::Vector3& target);
    // Called by every interactable of the level that handles Adam's press.
    void InteractionOccurred() { interactionOccurred = true; }

    // The steps (public for the level's tests).
    void ManageHeldItem(Container::EHoldingState state);
    void OnViewStateChanged(Container::EViewState state);
    void OnPetPug(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyPetPugArgs& args);
    void OnPlaceFlyer(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyPlaceFlyerArgs& args);
    bool FacesRight() const;

protected:
    void InitActor() override;

private:
    void HoldFlyer();
    void ReleaseFlyer();
    void SpawnFlyingFlyer();
    void PickUpMoneyBag();
    void DropMoneyBag();
    // Ends the petting; the direction held then is taken at once.
    void EndPetting();
    // The move action's value now (zero while it is off).
    engine::Vector2 HeldMove();
    void OnIntroWalkCompleted();
    // Idle when the mover's current move is zero, else walk; at once or blended.
    void PlayMoveClip(bool instantly);
    void SetSkin(const char* skin);
    void SetConfig(const char* key);
    void SetMaxMove(float magnitude);

    bool isCharacterInStop_ = false;
};

}  // namespace Codes::Levels::L003
