#pragma once
// Adam at the award ceremony. He walks about the hall; standing still (a move input of exactly
// zero) on the award spot he turns his back to the camera lookBackDelay later, any other input
// shows his front again. He starts with his back turned. His reactions follow the model's
// AdamStandingPlace: OnGround (placed at appearTarget, material override off, shown, his start
// layer), OnCatwalk (placed at appearTarget, sorting group "Middle" order 0, override on, layer
// "OnlySelfAndWater"), OnLight (his figure hidden; his moves push the light: input x
// spotlightForceMag), Falling (the fall: hidden fallDelay, then dropped at the drop point nearest
// the light from fallHeight over fallTime, OnGround, FallImpactCommand, and two pops to stand).
//
// A spotlight trigger touching him during the first two searches starts the hog timer
// (spotlightHogTime, "L013_A0"; any spotlight trigger's exit cancels it). From the third search
// on, the light's touch while he stands on the award spot walks him to the podium
// (awardWalkSpeed, "Idle_Back", then "End" to the current flow). The check runs on every step
// the light touches him, not only when it first does, so entering the spot under the light, or
// the spot and the light in one step in either order, still ends the level.
//
// Holding a stolen trophy for stealTrophyTargetTime gives "L013_A1"; ReturnTrophy cancels it.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Codes::Levels::L013 {

namespace Interaction {
class TrophyInteractable;
}

class WaitForAwardMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::WaitForAwardContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForAwardMainActorController)

    // Scene data.
    engine::Ref<engine::SortingGroup> adamSortingGroup;
    engine::Ref<engine::Transform> podiumWalkTarget;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    engine::Ref<engine::Transform> lightLocator;
    engine::Ref<engine::Transform> trophyContainer;
    std::vector<engine::Ref<engine::Transform>> dropPoints;
    float spotlightForceMag = 5.0f;
    float awardWalkSpeed = 3.0f;
    float fallDelay = 1.5f;
    float fallHeight = 10.0f;
    float fallTime = 1.0f;
    float openFenceAnimTime = 1.0f;
    float spotlightHogTime = 3.0f;
    float stealTrophyTargetTime = 6.0f;
    float lookBackDelay = 0.1f;
    float midStandDelay = 1.0f;
    float fullStandDelay = 0.4f;
    float punchScale = 1.1f;
    float punchTime = 0.2f;
    // Run-time state.
    bool inDesignatedStagePos = false;
    bool lookingBack = false;
    bool lockout = false;
    bool walkingToPodium = false;
    engine::Ref<engine::Transform> appearTarget;
    engine::Ref<Interaction::TrophyInteractable> heldTrophy;
    bool hasTrophy = false;
    bool spotlightHogAchieved = false;
    bool stolenTrophyAchieved = false;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void WalkToDoor(const engine::Vector3& target, float speed, engine::LiveHandler<void()> onComplete = {});
    void WalkThroughFence(const engine::Vector3& target, float speed);
    void StealTrophy(Interaction::TrophyInteractable& trophy);
    Interaction::TrophyInteractable* ReturnTrophy();
    bool HasTrophy() const { return hasTrophy; }
    void SetAppearTarget(engine::Transform* target) { appearTarget = target; }
    void SetSortingLayer(int sortingLayerId);

    // The handlers (public for tests).
    void OnStandingPlaceChanged(Container::EAdamStandingPlace place);
    void LookBack(bool instantly);
    // The drop point nearest to the light (the first of equals), or null without any.
    engine::Transform* NearestDropPoint() const;
    bool IsHogTimerRunning() const { return !spotlightHogTimer.DisposableTimer.IsDisposed(); }
    bool IsLookBackPending() const { return !lookBackTimer.DisposableTimer.IsDisposed(); }
    bool IsStealTimerRunning() const { return !stolenTrophyTimer.DisposableTimer.IsDisposed(); }

protected:
    void InitActor() override;

private:
    void Play(const std::string& clip, bool instantly = false);
    void SetSkin(const std::string& skin);
    void FaceRight(bool right);
    void AppearAtTarget();
    void SetLayers(int layer);
    void ShowFigure(bool shown);
    void Fall();
    void DropTo(engine::Transform& point);
    void GetUp();
    void CheckSpotlightCall(engine::Collider2D& other, bool entered);
    void WalkToPodium();
    void FreezeBody(bool frozen);

    int initialLayer_ = 0;
    engine::Vector3 shadowScale_{1, 1, 1};
    TesskUtil::Core::FluentExt::RxTimerInfo lookBackTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo spotlightHogTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo stolenTrophyTimer;
};

}  // namespace Codes::Levels::L013
