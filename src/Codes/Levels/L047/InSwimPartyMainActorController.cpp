/*
 * Plays Adam outside the water and hands him over to the pool and back. Moves are routed by the
 * shared AdamState: they push the kebab while Grilling, walk the body while Walking and are
 * dropped while Swimming. PreFall slows his walk and FallIntoPool drops him, sending Swimming once
 * he is down; the state handler then hides him and moves him to the ladder. When Walking returns,
 * the same handler shows him crouching and FinishClimbOut unlocks him. InitActor must come first,
 * as it makes the clip material and subscribes to the state.
 */
#include "Codes/Levels/L047/InSwimPartyMainActorController.h"

#include "Codes/Levels/L047/Container/ViewController/PartyControllers.h"
#include "Codes/Levels/L047/L047LevelFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L047 {

using Container::EAdamState;
using Container::InSwimPartyContainer;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace Cmd = Container::Command;
namespace tween = engine::tween;

int InSwimPartyMainActorController::EllipseRootId() {
    static const int id = engine::Shader::PropertyToID("_EllipseRoot");
    return id;
}
int InSwimPartyMainActorController::EnableClipId() {
    static const int id = engine::Shader::PropertyToID("_EnableClip");
    return id;
}

// Without a live model the answer is Walking, so input then goes to the base class's handling.
EAdamState InSwimPartyMainActorController::State() const {
    auto* model = InSwimPartyContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Walking;
}

engine::Transform* InSwimPartyMainActorController::SkeletonNode() const {
    auto* spine = GetAdamSpineController();
    return spine ? &spine->transform() : nullptr;
}

void InSwimPartyMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* k = kebab.get()) k->gameObject().SetActive(false);
    if (auto* over = overrideSpineMaterial.get(); over && over->replacementMaterial) {
        // The copy replaces the configured material in the override, so the clip values
        // FallIntoPool writes reach what ToggleMaterial puts on Adam and leave the original
        // material untouched. Without a replacement material clipMaterial isn't made here, and
        // FallIntoPool tests for that.
        clipMaterial = std::make_shared<engine::Material>(*over->replacementMaterial);
        over->replacementMaterial = clipMaterial;
    }
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(Direction::Right);
    InSwimPartyContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyShowKebabArgs>(*this, [this] {
        if (auto* k = kebab.get()) k->gameObject().SetActive(true);
    });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    // Enabled last, once the state subscription and the command registration are in place.
    SwitchInputEnabled(true);
}

void InSwimPartyMainActorController::PerformMove(engine::Vector2 input) {
    if (lockout) return;
    switch (State()) {
        case EAdamState::Grilling:
            // A stick at rest sends no command; a push on either axis is enough, so (0, 0.3) is
            // sent.
            if (input.x != 0.0f || input.y != 0.0f) SendWhileLive(Cmd::MoveKebabCommand(input));
            return;
        case EAdamState::Walking: BaseAdamMainActorController::PerformMove(input); return;
        // The swimming head has an input of its own, so the body on land must not move as well.
        case EAdamState::Swimming: return;
    }
}

void InSwimPartyMainActorController::PerformInteraction() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? dynamic_cast<L047LevelFlow*>(manager->GetCurrentFlow()) : nullptr;
    // Only a running L047LevelFlow can block by its split; with no manager or another flow the
    // cast gives null and lockout alone decides.
    if ((flow && flow->InSplit()) || lockout) return;
    switch (State()) {
        case EAdamState::Walking:
        case EAdamState::Swimming: BaseAdamMainActorController::PerformInteraction(); return;
        // While grilling, the button puts the kebab aside: the Walking handler below clears
        // lockout at once, since Adam does not come from the water.
        case EAdamState::Grilling: SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Walking)); return;
    }
}

void InSwimPartyMainActorController::OnAdamStateChanged(EAdamState state) {
    // Returns before previousState is written, so a bad value can't hide that Adam was swimming
    // before it.
    if (!Container::IsKnownAdamState(state)) {
        D::Err("InSwimPartyMainActorController: adamState out of range: " + std::to_string(static_cast<int>(state)) + "; the change is skipped");
        return;
    }
    auto* spine = GetAdamSpineController();
    if (state == EAdamState::Swimming) {
        if (spine) spine->HideSpineAnimObject();
        if (auto* s = shadow.get()) s->gameObject().SetActive(false);
        if (spine) {
            // Skin and crouch are set while he is hidden, so he is already in the climb-out pose
            // when Walking shows him again.
            spine->SetSkin("Adam_Teen_Default_Back");
            spine->ForcePlayAnimation("Crouch_Back_Interact", 1.0f, true, true, true);
        }
        if (auto* k = kebab.get()) k->gameObject().SetActive(false);
        // Moves the hidden body to the ladder. The swim has to outlast moveDelay, or he would
        // reappear where he fell in.
        RxTimerExtension::AttachRxTimer(*this, moveDelay, [this] {
            if (auto* point = ladderReturnPoint.get()) transform().SetPosition(point->position());
        });
    } else if (state == EAdamState::Walking) {
        if (spine) spine->ShowSpineAnimObject();
        if (auto* s = shadow.get()) s->gameObject().SetActive(true);
        // Coming out of the water takes the long way: lockout is left as it is until
        // crouchAnimTime has passed. From any other state it is lifted straight away.
        if (previousState == EAdamState::Swimming) {
            if (auto* over = overrideSpineMaterial.get()) over->ToggleMaterial(false);
            if (spine) spine->SetFaceDirection(Direction::Right);
            // The input is switched on here, yet PerformMove and PerformInteraction still return
            // early for as long as lockout is set.
            SwitchInputEnabled(true);
            if (auto* mover = moverController.get()) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
            if (spine) {
                spine->SetAnimControlMode(Common::Characters::Spine::EAnimationControlMode::Velocity);
                spine->LockFacingDir(false);
            }
            RxTimerExtension::AttachRxTimer(*this, crouchAnimTime, [this] { FinishClimbOut(); });
            if (auto* node = SkeletonNode()) {
                const engine::Vector3 s = node->localScale();
                // Only the height is set to stretchAmount and eased back to 1; x keeps its value,
                // and with it any mirroring held in its sign.
                node->SetLocalScale({s.x, stretchAmount, s.z});
                tween::ScaleY(*node, 1.0f, stretchTime).SetEase(engine::Ease::InQuad);
            }
        } else {
            lockout = false;
        }
    }
    // Written last, because the Walking branch above needs the state before this one.
    previousState = state;
}

void InSwimPartyMainActorController::FinishClimbOut() {
    if (auto* spine = GetAdamSpineController()) {
        // The stained skin waits for the end of the crouch, so the look changes together with the
        // pose.
        spine->SetSkin("Adam_Teen_WineStain");
        spine->ActInstantly(EActionType::Idle);
    }
    lockout = false;
}

void InSwimPartyMainActorController::PreFall() {
    // Ends tweens still running on the body, so none pulls against the fall. The slow-down below
    // is tagged with the same transform, so another PreFall stops it too.
    tween::Kill(transform());
    auto* spine = GetAdamSpineController();
    auto* animation = spine ? spine->skeletonAnimation.get() : nullptr;
    if (!animation) {
        FallIntoPool();
        return;
    }
    // The callbacks hold a Ref and test it at each step, as the skeleton may be gone before the
    // tween ends.
    engine::Ref<engine::SkeletonAnimation> ref(animation);
    tween::Float(animation->timeScale, preFallWalkTimeScale, preFallTime,
                 [ref](float v) {
                     if (auto* a = ref.get()) a->timeScale = v;
                 })
        .SetEase(engine::Ease::InQuad)
        .SetTarget(transform())
        .OnComplete(*this, [this, ref] {
            // Back to normal speed before Idle, or every later animation would play at the slowed
            // rate.
            if (auto* a = ref.get()) a->timeScale = 1.0f;
            if (auto* s = GetAdamSpineController()) s->Act(EActionType::Idle);
            FallIntoPool();
        });
}

void InSwimPartyMainActorController::FallIntoPool() {
    const engine::Vector3 p = transform().localPosition();
    tween::LocalMoveY(transform(), p.y - totalFallDist, fallTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] {
        SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Swimming));
    });
    // Measured from the position at the start of the fall: with p.y at 10 and distBeforeSplash at
    // 4 the splash point is y 6, whatever the tween does meanwhile. The clip ellipse uses the same
    // point, so he vanishes where the water splashes.
    const engine::Vector3 s = p + engine::Vector3{0, -1, 0} * distBeforeSplash;
    // Sent as the fall begins, not when he lands; the Swimming command follows only after
    // fallTime.
    SendWhileLive(Cmd::SplashCommand(s));
    if (auto* m = clipMaterial.get()) {
        m->SetFloat(EnableClipId(), 1.0f);
        m->SetVector(EllipseRootId(), {s.x, s.y, s.z, 0.0f});
    }
    // Switched on after the clip values are set, so the material never shows without them. It
    // stays on until Walking follows Swimming.
    if (auto* over = overrideSpineMaterial.get()) over->ToggleMaterial(true);
}

Container::ViewController::ChatterBubble* InSwimPartyMainActorController::TalkWithVickey(const engine::Vector3& vickeyPosition) {
    auto* spine = GetAdamSpineController();
    if (spine) {
        spine->SetSkinAction("_Talking");
        spine->ForcePlayAnimation("Talk", 1.0f, true, false, true);
    }
    // Adam turns to Vickey and speaks from the bubble on his far side: with him at x 2 and her at
    // x 5 he faces right and gets the left bubble. Equal x counts as left. The result is null when
    // that bubble isn't set.
    if (vickeyPosition.x > transform().position().x) {
        if (spine) spine->SetFaceDirection(Direction::Right);
        return leftChatterBubble.get();
    }
    if (spine) spine->SetFaceDirection(Direction::Left);
    return rightChatterBubble.get();
}

}  // namespace Codes::Levels::L047
