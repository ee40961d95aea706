/*
 * Walks Adam's friends along the street and into their fall, and places their figures in the
 * looking view. Input and the stop event go through the move handlers, which inTween shuts once a
 * fall begins. From there tween callbacks carry control: the end of the walk starts the fall, and
 * the end of the clipping sends the command and hides the object. The looking figures take no part
 * in this and only follow sync events.
 */
#include "Codes/Levels/L029/Container/ViewController/AdamFriendControllers.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L029::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using Action = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace tween = engine::tween;

namespace {
// The property id is looked up on the first call and kept, so later falls reuse it.
int EnableClipId() {
    static const int id = engine::Shader::PropertyToID("_EnableClip");
    return id;
}
}  // namespace

void AdamFriendController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStopAdamFriendArgs>::Create(
                   this, [this](Sender, const Event::NotifyStopAdamFriendArgs&) { OnCancelMove({0, 0}); }));
    // Both handlers get every contact and each tests for its own marker, so a collider carrying
    // neither has no effect.
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        EnterClearView(other);
        StartFall(other);
    });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { ExitClearView(other); });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
}

void AdamFriendController::OnPerformMove(engine::Vector2 input) {
    auto* model = WaitForCountdownContainer::LiveModel();
    if (!model || model->AdamState.Value() != EAdamState::Walking || inTween) return;
    if (auto* mover = moverController.get()) mover->Move(input);
}

// AdamState is not tested here, unlike in OnPerformMove: a stop must still get through after the
// state has left Walking.
void AdamFriendController::OnCancelMove(engine::Vector2 input) {
    if (inTween) return;
    if (auto* mover = moverController.get()) mover->Move(input);
}

void AdamFriendController::EnterClearView(engine::Collider2D* other) {
    if (Gameplay::Carries<Gameplay::ClearViewTriggerLocator>(other)) inClearViewZone = true;
}

void AdamFriendController::ExitClearView(engine::Collider2D* other) {
    if (Gameplay::Carries<Gameplay::ClearViewTriggerLocator>(other)) inClearViewZone = false;
}

bool AdamFriendController::IsFacingLeft() const {
    auto* spine = animSpineController.get();
    return spine && spine->FacingDirection() == Common::Characters::Spine::SpineBaseController::Direction::Left;
}

void AdamFriendController::StartFall(engine::Collider2D* other) {
    auto* locator = Gameplay::Carries<Gameplay::SewerFallTriggerLocator>(other);
    if (!locator) return;
    if (auto* capsule = capsuleCollider2D.get()) capsule->SetEnabled(false);
    inTween = true;
    // The mover is stopped directly because OnCancelMove returns early now that inTween is set.
    // The walk animation is then chosen by hand, as the tween moves the transform without the
    // mover.
    if (auto* mover = moverController.get()) mover->Move({0, 0});
    if (auto* spine = animSpineController.get()) spine->Act(Action::Walk);
    auto* target = locator->moveTarget.get();
    auto* point = target ? target->moveTarget.get() : nullptr;
    // A marker without a fall point skips the walk, and the friend falls from where it stands.
    if (!point) {
        Fall();
        return;
    }
    // Being speed-based, the tween takes a speed in place of a duration: 6 units at 3 units per
    // second last 2 s.
    walkTween_ = tween::Move(transform(), point->position(), tweenWalkSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete(*this, [this] { Fall(); });
}

void AdamFriendController::Fall() {
    MorvLib::Core::Logger::D::ToDo("Set falling skin");
    if (auto* spine = animSpineController.get()) spine->ActInstantly(Action::Idle);
    auto* r = meshRenderer.get();
    // Shared by both ways out, so a friend without a renderer still sends its command and is
    // hidden, just without the sinking.
    auto banish = [this] {
        SendWhileLive(Command::BanishAdamFriendCommand(adamFriend));
        gameObject().SetActive(false);
    };
    if (!r) {
        banish();
        return;
    }
    // The target is a local y of the renderer's transform, not an offset from where it is now.
    sinkTween_ = tween::LocalMoveY(r->transform(), -fallDist, fallTime).SetEase(engine::Ease::InCubic).SetTarget(*this);
    if (auto m = r->material()) m->SetFloat(EnableClipId(), 1.0f);
    // Distance, time and ease match the sinking, so the clip value keeps pace with it. With both
    // starting at 0, half the time gives 0.125 of 14.5, about 1.8, for each. Banishing hangs on
    // this tween alone.
    clipTween_ = tween::MaterialFloat(*r, "_ClipY", fallDist, fallTime).SetEase(engine::Ease::InCubic).OnComplete(*this, banish);
}

void AdamFriendInLookingController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySyncFriendArgs>::Create(
                   this, [this](Sender, const Event::NotifySyncFriendArgs& e) { OnSyncFriend(e); }));
}

void AdamFriendInLookingController::OnSyncFriend(const Event::NotifySyncFriendArgs& args) {
    engine::Transform* root = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    switch (CheckedEnum(args.adamFriend, kAdamFriendCount, "adamFriend")) {
        case EAdamFriend::Jessi: root = jessiRoot.get(), sprite = jessiRenderer.get(); break;
        case EAdamFriend::Peter: root = peterRoot.get(), sprite = peterRenderer.get(); break;
        case EAdamFriend::Dylan: root = dylanRoot.get(), sprite = dylanRenderer.get(); break;
    }
    if (!root) return;
    // Only x is replaced; the figure keeps its own local y and z.
    auto p = root->localPosition();
    p.x = args.offsetX * offsetMult;
    root->SetLocalPosition(p);
    // Read after the move and in world space, so the parent's place counts. With offsetX 2 and
    // offsetMult 1 under an unscaled, unrotated parent at world x -3, the figure stands at -1 and
    // is not flipped.
    if (sprite) sprite->SetFlipX(root->position().x > 0);
}

}  // namespace Codes::Levels::L029::Container::ViewController
