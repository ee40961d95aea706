#pragma once
// The right hand of the cup-noodle level, holding a fork. It is not the level's main actor (its
// own start runs its set-up). It comes in when the player's control passes to the right hand
// (1 s later, a 0.5 s glide to its show mark) and goes out when the control goes back (0.5 s to
// its hide mark). While in, a press stabs: into the noodles (the fork area inside the cup: the
// stab goes down and the cup's rim turns solid until the release), against the cup's rim (the
// fork is blocked, the hand and the bowl shake; nothing is touched), or onto the table (a short
// jab that touches the table's interactables; the rim is solid for the jab's first half). The
// area follows the trigger contacts at each physics step: the rim before the fork area before
// the table. Entering the hide trigger while the right hand has control gives the control back.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L043 {

class RightHandSubController : public Common::Characters::Base::AbstractHandMainActorController,
                               public Container::WaitForCupNoodleContainerUser {
public:
    ENGINE_TYPE_NAME(RightHandSubController)
    // Scene data.
    engine::Ref<engine::Collider2D> cupCollider;
    engine::Ref<engine::Collider2D> showForkColliderArea;
    engine::Ref<engine::Collider2D> hideForkTrigger;
    engine::Ref<engine::Transform> stabColliderTransform;
    engine::Ref<engine::Transform> hidePositionMark;
    engine::Ref<engine::Transform> showPositionMark;
    engine::Ref<engine::Transform> handWithFork;
    std::vector<engine::Ref<engine::SpriteRenderer>> forkSpriteRenderers;
    std::shared_ptr<engine::Material> inBowlMat;
    std::shared_ptr<engine::Material> onTableMat;
    float stabColliderReleaseZ = -3.0f;
    float stabColliderPressZ = 0.35f;
    float stabTransitionTime = 0.4f;
    float stabTransitionTimeOnTable = 0.2f;
    float stabColliderBlockZ = -2.0f;
    float stabColliderOnTableReleaseZ = -1.0f;
    float stabColliderOnTablePressZ = 0.35f;
    float heightChangeDuration = 0.3f;
    float stabBlockTransitionTime = 0.4f;
    float hideDuration = 0.5f;
    float showDuration = 0.5f;
    float showDelay = 1.0f;
    // State.
    engine::Vector3 handWithForkStartLocalPosition;
    engine::Ref<engine::Collider> stabCollider;
    engine::ReactiveProperty<Container::ERightHandArea> handArea{Container::ERightHandArea::NoodleArea};
    bool isInCup = false;
    bool isInForkArea = true;
    bool isBusy = false;

    RightHandSubController() { isSetMainActor = false; }

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnPlayerControlTypeChanged(Container::EPlayerControlType type);
    void OnHandAreaChanged(Container::ERightHandArea area);
    void ShowHand(std::function<void()> callback);
    void HideHand(std::function<void()> callback);
    void OnHandShown();
    void RestoreCupTrigger();
    // The trigger listeners (each acts only for the hand's own collider).
    void OnForkAreaEnter();
    void OnForkAreaExit();
    void OnCupStay();
    void OnCupExit();
    void OnHideForkTriggerEnter();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    void StabTo(float z, float duration, float delay = 0.0f);
    bool IsOwn(const engine::Collider2D& other) const;
    void Listen(engine::Collider2D* trigger, engine::ContactEvent2D kind, void (RightHandSubController::*handler)());
    struct Listening {
        engine::Ref<engine::Collider2D> collider;
        engine::Collider2D::ListenerId id;
    };
    std::vector<Listening> listening_;
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L043
