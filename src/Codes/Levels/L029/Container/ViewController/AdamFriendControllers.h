#pragma once
// Adam's three friends (Jessi, Peter, Dylan). On the street each is a walking character of its
// own, AdamFriendController, registered with Adam's input component, so the group walks
// together: a move reaches a friend only while AdamState is Walking and the friend is free; a
// release (the zero vector) reaches every free friend in any state. NotifyStopAdamFriendArgs
// stops a free friend. A friend whose trigger contact reaches the sewer marker turns its capsule
// off, walks to the marker's fall point at tweenWalkSpeed (3 u/s), sinks by fallDist (14.5) over
// fallTime (1 s, in-cubic) with its own material's "_ClipY" tweened to fallDist, and is banished:
// BanishAdamFriendCommand, then its object hidden. It never moves again (inTween stays set).
//
// AdamFriendInLookingController places the friends' figures of the looking view by
// NotifySyncFriendArgs: local x = offsetX * offsetMult, flipped while the figure's world x > 0.
#include "Codes/Levels/Common/Characters/Base/UnitController/BaseInputUnitController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L029::Container::ViewController {

class AdamFriendController : public Common::Characters::Base::UnitController::BaseInputUnitController,
                            public virtual Modules::InputSystem::Actor::IDefaultCharacterActor,
                            public WaitForCountdownContainerUser,
                            public ICountdownActor {
public:
    ENGINE_TYPE_NAME(AdamFriendController)

    // Scene data.
    engine::Ref<Common::Characters::Mover::DefaultSpineFreeMoverController> moverController;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> animSpineController;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<engine::Collider2D> capsuleCollider2D;
    EAdamFriend adamFriend = EAdamFriend::Jessi;
    float tweenWalkSpeed = 3.0f;
    float fallDist = 14.5f;
    float fallTime = 1.0f;
    // Run time.
    bool inTween = false;
    bool inClearViewZone = false;

    void OnPerformMove(engine::Vector2 input) override;
    void OnCancelMove(engine::Vector2 input) override;
    void OnStartPerformInteraction(bool) override {}
    void EnterClearView(engine::Collider2D* other) override;
    void ExitClearView(engine::Collider2D* other) override;
    void StartFall(engine::Collider2D* other) override;

    EAdamFriend GetFriendType() const { return adamFriend; }
    bool IsFacingLeft() const;

    void Start() override;

private:
    void Fall();
    engine::Tween sinkTween_;
    engine::Tween clipTween_;
    engine::Tween walkTween_;
};

class AdamFriendInLookingController : public WaitForCountdownViewController {
public:
    ENGINE_TYPE_NAME(AdamFriendInLookingController)

    engine::Ref<engine::Transform> jessiRoot, peterRoot, dylanRoot;
    engine::Ref<engine::SpriteRenderer> jessiRenderer, peterRenderer, dylanRenderer;
    float offsetMult = 1.0f;

    void OnSyncFriend(const Event::NotifySyncFriendArgs& args);
    void Start() override;
};

}  // namespace Codes::Levels::L029::Container::ViewController
