/*
 * Turns the player's input, trigger contacts and flow states into container commands, then dresses
 * and places Adam when the model's AdamState changes in reply. Input handlers read the live model
 * first, so the same button or stick does different things in each state. The fall is a chain of
 * callbacks, StartFall, OnFallTargetReached, OnFallComplete, with input off from the first to the
 * last. The trigger handlers keep inClearViewZone and the adjacent friend slots up to date, and
 * these are read later, when he starts to look or the level ends.
 */
#include "Codes/Levels/L029/WaitForCountdownMainActorController.h"

#include <cmath>
#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L029/L029LevelFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L029 {

using Container::EAdamFriend;
using Container::EAdamLookingSide;
using Container::EAdamState;
using Container::ViewController::AdamFriendController;
using Spine = Common::Characters::Spine::SpineBaseController;
using Action = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace tween = engine::tween;
namespace Command = Container::Command;

namespace {
// The id is looked up at the first call and kept in a function-local static, so no shader lookup
// runs during static initialization.
int ClipYId() {
    static const int id = engine::Shader::PropertyToID("_ClipY");
    return id;
}
int EnableClipId() {
    static const int id = engine::Shader::PropertyToID("_EnableClip");
    return id;
}
}  // namespace

// Gives null when there is no GameManager or when the current flow is of another type, so callers
// must test the result.
L029LevelFlow* WaitForCountdownMainActorController::Flow() const {
    auto* manager = Modules::GameManager::InstanceOrNull();
    return manager ? dynamic_cast<L029LevelFlow*>(manager->GetCurrentFlow()) : nullptr;
}

void WaitForCountdownMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The slots start empty; from here on the friendAdjacencyTrigger contacts fill and clear them.
    adjacentJessi = nullptr;
    adjacentPeter = nullptr;
    adjacentDylan = nullptr;
    if (auto* model = Container::WaitForCountdownContainer::StartingModel())
        model->AdamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    if (auto* actor = interactableActor.get()) {
        // Each contact is offered to both handlers; each looks for its own marker component and
        // ignores a collider without it.
        engine::OnTriggerEnter2DAsObservable(actor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            EnterClearView(other);
            StartFall(other);
        });
        engine::OnTriggerExit2DAsObservable(actor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            ExitClearView(other);
        });
    }
    if (auto* trigger = friendAdjacencyTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Gameplay::Carries<AdamFriendController>(other)) OnFriendAdjacent(other);
        });
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Gameplay::Carries<AdamFriendController>(other)) OnFriendNotAdjacent(other);
        });
    }
    // The cast goes through IDefaultCharacterActor to name one definite path to the
    // IGameInputActor base.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

// Returns the slot by reference so that the contact handlers can assign to it. Dylan's case breaks
// to the final return, which gives every path a result.
engine::Ref<AdamFriendController>& WaitForCountdownMainActorController::AdjacentSlot(EAdamFriend which) {
    switch (Container::CheckedEnum(which, Container::kAdamFriendCount, "adamFriend")) {
        case EAdamFriend::Jessi: return adjacentJessi;
        case EAdamFriend::Peter: return adjacentPeter;
        case EAdamFriend::Dylan: break;
    }
    return adjacentDylan;
}

void WaitForCountdownMainActorController::OnFriendAdjacent(engine::Collider2D* other) {
    auto* f = Gameplay::Carries<AdamFriendController>(other);
    if (!f) return;
    AdjacentSlot(f->adamFriend) = f;
}

// The slot is picked by the friend's adamFriend value, not by comparing objects, so this relies on
// one friend object for each value.
void WaitForCountdownMainActorController::OnFriendNotAdjacent(engine::Collider2D* other) {
    auto* f = Gameplay::Carries<AdamFriendController>(other);
    if (!f) return;
    AdjacentSlot(f->adamFriend) = nullptr;
}

// Only the flag changes here. A look already begun keeps its state; the flag counts at the next
// interaction while walking, or on entering "End".
void WaitForCountdownMainActorController::EnterClearView(engine::Collider2D* other) {
    if (Gameplay::Carries<Gameplay::ClearViewTriggerLocator>(other)) inClearViewZone = true;
}

void WaitForCountdownMainActorController::ExitClearView(engine::Collider2D* other) {
    if (Gameplay::Carries<Gameplay::ClearViewTriggerLocator>(other)) inClearViewZone = false;
}

// The state is read from the model on each call, so a change of state redirects the very next
// input. While he looks, a diagonal such as (-1, 1) sends both the Left side and a jump.
void WaitForCountdownMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Container::WaitForCountdownContainer::LiveModel();
    if (!model) return;
    switch (model->AdamState.Value()) {
        case EAdamState::Walking: BaseAdamMainActorController::PerformMove(input); break;
        case EAdamState::LookingNormal:
        case EAdamState::LookingClear:
            SetLookingSideFromInput(input.x);
            if (input.y > 0) SendWhileLive(Command::JumpCommand());
            break;
        case EAdamState::LookingSewer:
            SetLookingSideFromInput(input.x);
            SendWhileLive(Command::MoveInSewerCommand(input));
            break;
        default: break;
    }
}

// There is no dead zone: 0.01 already means Right. An input of exactly 0 sends Center, so letting
// go brings the look back to the middle, which the ladder in the sewer needs.
void WaitForCountdownMainActorController::SetLookingSideFromInput(float x) {
    if (x < 0)
        SendWhileLive(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Left));
    else if (x > 0)
        SendWhileLive(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Right));
    else if (x == 0)
        SendWhileLive(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Center));
    // Not a number: nothing.
}

void WaitForCountdownMainActorController::PerformInteraction() {
    // Returns before the base call, so the base interaction is held back during a split too.
    // Without a flow of this level the button works as usual.
    if (auto* flow = Flow(); flow && flow->IsCutsceneInAnimation()) return;
    BaseAdamMainActorController::PerformInteraction();
    auto* model = Container::WaitForCountdownContainer::LiveModel();
    if (!model) return;
    switch (Container::CheckedEnum(model->AdamState.Value(), Container::kAdamStateCount, "AdamState")) {
        case EAdamState::LookingNormal:
        case EAdamState::LookingClear: SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Walking)); break;
        case EAdamState::Walking:
            // Must run while the state is still Walking: PerformMove chooses by state, and after
            // the switch a zero move would only set the looking side and not reach the mover.
            PerformMove({0, 0});
            // The friends are stopped before the state switch because its handler samples their
            // positions in SyncFriends.
            SendWhileLive(Command::StopAdamFriendCommand());
            SendWhileLive(Command::ShiftLookingCommand(transform().localPosition().x));
            SendWhileLive(Command::SwitchAdamStateCommand(inClearViewZone ? EAdamState::LookingClear : EAdamState::LookingNormal));
            break;
        case EAdamState::LookingSewer:
            // PerformMove sets Center for a zero x, so the climb starts only when no side is being
            // held.
            if (model->AdamLookingSide.Value() == EAdamLookingSide::Center) SendWhileLive(Command::ClimbLadderCommand());
            break;
    }
}

// Applies a state the model has already taken. A missing spine, renderer or collider skips just
// its own step, and the commands are still sent.
void WaitForCountdownMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* spine = GetAdamSpineController();
    switch (state) {
        case EAdamState::LookingNormal:
        case EAdamState::LookingClear:
            if (spine) {
                spine->SetSkin(kLookSkin);
                spine->RebindCharacterConfig(kLookConfig);
                spine->ActInstantly(Action::Idle);
                spine->SetFaceDirection(Spine::Direction::Right);
            }
            SyncFriends();
            break;
        case EAdamState::Walking:
            // Undoes what the fall left behind: the capsule was switched off at the fall point and
            // the clip switched on for the sink.
            if (auto* capsule = capsuleCollider2D.get()) capsule->SetEnabled(true);
            if (auto* r = meshRenderer.get()) {
                if (auto m = r->material()) {
                    m->SetFloat(EnableClipId(), 0.0f);
                    // Puts the clip height back to 0, so a later fall does not begin from the old
                    // fallDist.
                    m->SetFloat(ClipYId(), 0.0f);
                }
            }
            if (spine) {
                spine->SetSkin(kWalkSkin);
                spine->RebindCharacterConfig(kWalkConfig);
            }
            // Drops the side held while looking, so that the next look starts from the middle.
            SendWhileLive(Command::SwitchAdamLookingSideCommand(EAdamLookingSide::Center));
            break;
        case EAdamState::LookingSewer:
            // The sink lowered the mesh and left the actor's root in place. Here the root goes to
            // the sewer exit and the mesh returns to local zero; otherwise he would show fallDist
            // below the exit.
            if (auto* exit = sewerExitPos.get()) transform().SetPosition(exit->position());
            if (auto* r = meshRenderer.get()) r->transform().SetLocalPosition({0, 0, 0});
            break;
        default: break;
    }
}

// One x is read for all three friends, so that their offsets share the same origin.
void WaitForCountdownMainActorController::SyncFriends() {
    const float x = transform().localPosition().x;
    SyncFriend(adjacentJessi.get(), x, EAdamFriend::Jessi);
    SyncFriend(adjacentPeter.get(), x, EAdamFriend::Peter);
    SyncFriend(adjacentDylan.get(), x, EAdamFriend::Dylan);
}

void WaitForCountdownMainActorController::SyncFriend(AdamFriendController* f, float adamX, EAdamFriend which) {
    // Positive means to Adam's right: a friend at 3.5 with Adam at 2 gives 1.5. Both are local x
    // values, so they compare correctly only when the two parents share a frame.
    const float offset = f ? f->transform().localPosition().x - adamX : notAdjacentOffset;
    const bool left = f ? f->IsFacingLeft() : true;
    SendWhileLive(Command::SyncFriendCommand(which, offset, left));
}

void WaitForCountdownMainActorController::StartFall(engine::Collider2D* other) {
    auto* locator = Gameplay::Carries<Gameplay::SewerFallTriggerLocator>(other);
    if (!locator) return;
    // Sent first, so that the flow counts the fall as under way from this step and holds "End"
    // back until he has landed.
    SendWhileLive(Command::ChangeFrameTiltCommand());
    // Input stays off until OnFallComplete, so the player cannot steer against the scripted walk.
    SwitchInputEnabled(false);
    if (auto* mover = MoverController()) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
    SendWhileLive(Command::StopAdamFriendCommand());
    if (auto* walk = MoveToTarget(locator->moveTarget.get(), false))
        walk->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnFallTargetReached(); }));
}

void WaitForCountdownMainActorController::OnFallTargetReached() {
    if (auto* spine = GetAdamSpineController()) spine->ActInstantly(Action::Idle);
    // The capsule stays off through the sewer and comes back on when the state returns to Walking.
    if (auto* capsule = capsuleCollider2D.get()) capsule->SetEnabled(false);
    auto* r = meshRenderer.get();
    if (!r) {
        engine::Log::Error(name() + " : meshRenderer is not set (Adam cannot sink)");
        // The fall is finished even without a mesh to sink; otherwise input would stay off and
        // LookingSewer would not be reached.
        OnFallComplete();
        return;
    }
    // An earlier sink is stopped first, so that two tweens do not drive the same local y.
    sinkTween_.Kill();
    sinkTween_ = tween::LocalMoveY(r->transform(), -fallDist, fallTime).SetEase(engine::Ease::InCubic).SetTarget(*this);
    if (auto m = r->material()) m->SetFloat(EnableClipId(), 1.0f);
    clipTween_.Kill();
    // Distance, time and ease match the sink, so the clip height grows exactly as the mesh drops.
    // From 0 and with the defaults, half way through InCubic gives 0.125 * 12 = 1.5: mesh at -1.5,
    // clip at 1.5. The completion hangs on this tween alone, so changing one duration means
    // changing both.
    clipTween_ = tween::MaterialFloat(*r, "_ClipY", fallDist, fallTime).SetEase(engine::Ease::InCubic).OnComplete(*this, [this] {
        OnFallComplete();
    });
}

void WaitForCountdownMainActorController::OnFallComplete() {
    SwitchInputEnabled(true);
    // Releases the FreezeAll set in StartFall but keeps the rotation locked, before the state
    // switch moves him to the sewer exit.
    if (auto* mover = MoverController()) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeRotation);
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::LookingSewer));
}

void WaitForCountdownMainActorController::OnInteractionEnter() { SwitchInputEnabled(true); }

void WaitForCountdownMainActorController::OnEndEnter() {
    SwitchInputEnabled(false);
    // Outside the zone his state stays as it is. The flow enters "End" only when no fall is under
    // way, so this switch does not cut into one.
    if (inClearViewZone) SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::LookingClear));
}

}  // namespace Codes::Levels::L029
