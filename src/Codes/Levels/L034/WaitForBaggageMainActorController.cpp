/*
 * Drives Adam's standing and seated figures from the level model's status, the held bag, input and
 * trigger contacts. Input and contacts mostly send commands or call the belt slots; the visible
 * changes follow in the handlers subscribed in InitActor. A hop hands the seated figure from slot
 * to slot in tween callbacks, and sittingSlot records which slot carries it. The flags sliding,
 * falling and swinging hold back input until the matching tween or timer has ended, so each
 * callback that ends a movement must clear its flag.
 */
#include "Codes/Levels/L034/WaitForBaggageMainActorController.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Gameplay/AutoStandTriggerLocator.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L034 {

using Sound = Modules::AudioSystem::SoundEventTableDefine;
using Container::EAdamStatus;
using Container::EBagType;
using Container::EDir;
using Container::EEndingType;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
using AdamSpine = Common::Characters::Spine::AdamDefaultSpineController;
using Action = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

using MorvLib::MVCContainer::Listen;

namespace {
void Play(int id) { Modules::AudioSystem::AudioKit::PlaySound(id, Modules::AudioSystem::EAudioPlayerType::Sound); }
}  // namespace

void WaitForBaggageMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    auto* model = Container::WaitForBaggageContainer::StartingModel();
    // The renderer and the material override are looked up once here, because every later handover
    // of the seated figure to a slot passes both along.
    if (auto* spine = adamSitSpine.get()) {
        adamSitRenderer = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        adamSitMaterialOverride = spine->gameObject().GetComponent<Common::Utils::SpineUtils::OverrideSpineMaterial>();
    }
    if (model) {
        model->AdamStatus.Subscribe(*this, [this](EAdamStatus s) { OnAdamStatusChanged(s); });
        model->HeldBaggage.Subscribe(*this, [this](const engine::Ref<Bag>& b) { OnHeldBaggageChanged(b.get()); });
    }
    Listen<Event::NotifySetAdamSitSlotArgs>(*this, [this](const Event::NotifySetAdamSitSlotArgs& e) { OnSetAdamSitSlot(e.Slot); });
    Listen<Event::NotifyShakeHeldItemArgs>(*this, [this](const Event::NotifyShakeHeldItemArgs&) { StartShake(); });
    Listen<Event::NotifyAdamJumpArgs>(*this, [this](const Event::NotifyAdamJumpArgs&) { StartShake(); });
    Listen<Event::NotifyAdamControlActivationArgs>(
        *this, [this](const Event::NotifyAdamControlActivationArgs& e) { SwitchInputEnabled(e.IsActive); });
    Listen<Event::NotifyStartEndCutsceneArgs>(*this, [this](const Event::NotifyStartEndCutsceneArgs& e) { OnStartEndCutscene(e.EndingType); });
    // Contacts are taken from the actor object, not from this one, since that object is moved
    // along with the seated figure in OnFrame.
    if (auto* a = actor.get())
        engine::OnTriggerEnter2DAsObservable(a->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnContactBegin(other); });
    // The inner cast names the base through which IGameInputActor is reached, so the input
    // controller gets that particular base subobject.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    // Set last, so that Update runs no frame step before the subscriptions and the input
    // registration are in place.
    initialised_ = true;
}

void WaitForBaggageMainActorController::Update() {
    if (initialised_) OnFrame(engine::Time::deltaTime());
}

// Tests the seated figure's world x with both limits included. Without a seated figure the answer
// is true, so a missing reference does not block movement.
bool WaitForBaggageMainActorController::SeatedInScreen() const {
    auto* sit = adamSit.get();
    if (!sit) return true;
    const float x = sit->position().x;
    return x >= screenRange.Min && x <= screenRange.Max;
}

void WaitForBaggageMainActorController::OnFrame(float dt) {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    if (!model) return;
    // The on-screen state is sent only while he sits on the front side; StandUp reads it back from
    // the model as IsAdamInScreen.
    if (model->AdamStatus.Value() == EAdamStatus::OnFrontBelt) SendWhileLive(Command::ChangeAdamInScreenCommand(SeatedInScreen()));
    UpdateShake(dt);
    if (model->AdamStatus.Value() != EAdamStatus::OnGround) {
        // Keeps the interactable actor and its trigger where Adam is seen, so that contacts and
        // back-side interactions happen at the seat and not at the hidden standing figure.
        if (auto* a = actor.get(); a && adamSit) a->SetPosition(adamSit->position());
    }
}

void WaitForBaggageMainActorController::OnContactBegin(engine::Collider2D* other) {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    if (!model || !other) return;
    // Walking into a bag on the belt takes it from its own slot; the cart's bags are the
    // claimer's, so stepping away from the cart past them leaves them there.
    if (!model->HeldBaggage.Value() && model->AdamStatus.Value() == EAdamStatus::OnGround) {
        if (auto* bag = other->gameObject().GetComponent<Bag>()) {
            Slot* slot = bag->GetComponentInParent<Slot>();
            if (slot && slot->IsPartOfBelt()) {
                // The normal path goes through the interactable actor. Without one the slot is
                // called directly, with an empty hit and no actor.
                if (auto* i = interactableActor.get())
                    i->InteractWithItem(slot, i);
                else
                    slot->InteractWith({}, nullptr);
            }
        }
    }
    // StandUp still applies its own checks, so a contact that begins during a hop leaves him
    // seated.
    if (model->AdamStatus.Value() == EAdamStatus::OnFrontBelt && other->gameObject().GetComponent<Gameplay::AutoStandTriggerLocator>())
        StandUp();
}

void WaitForBaggageMainActorController::Interact() {
    if (auto* i = interactableActor.get()) i->HandleActorInteractions();
}

void WaitForBaggageMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    // This check comes before the switch and so covers walking as well as hopping.
    if (!model || !SeatedInScreen()) return;
    switch (model->AdamStatus.Value()) {
        case EAdamStatus::OnGround: BaseAdamMainActorController::PerformMove(input); break;
        case EAdamStatus::OnFrontBelt:
            if (input.x < 0)
                TrySlide(true, EDir::Left);
            else if (input.x > 0)
                TrySlide(false, EDir::Right);
            break;
        // The neighbour order is mirrored on this side: input.x of -1 leads to slotAfter here but
        // to slotBefore on the front side. The EDir argument stays the screen direction and only
        // sets the sign of the movement or tilt.
        case EAdamStatus::OnBackBelt:
            if (input.x < 0)
                TrySlide(false, EDir::Left);
            else if (input.x > 0)
                TrySlide(true, EDir::Right);
            break;
    }
}

// Runs a hop in three stages: up to the halfway point, down onto the target's stack, then a short
// squash. The flag sliding stays true through all of them, with the default times 0.35 + 0.35 +
// 0.2 = 0.9 seconds, and meanwhile blocks another hop, the interaction and standing up.
void WaitForBaggageMainActorController::TrySlide(bool toPrevious, EDir direction) {
    if (sliding) return;
    Slot* slot = sittingSlot.get();
    auto* sit = adamSit.get();
    if (!slot || !sit) return;
    const float sign = direction == EDir::Right ? 1.0f : -1.0f;
    if (!slot->IsValidSlide(toPrevious, slideStepSize)) {
        Play(Sound::L034_Hop_Refused);
        // A refused hop does not set sliding, so a new press may come mid-tilt. Killing the
        // running tween first keeps two tilts from working against each other. With the defaults a
        // refused hop to the right turns to z = -10 in 0.25 seconds and back in another 0.25.
        tween::Kill(*sit);
        auto seq = tween::NewSequence();
        seq.Append(tween::LocalRotate(*sit, {0, 0, -sign * failedSlideRot}, failedSlideTime * 0.5f));
        seq.Append(tween::LocalRotate(*sit, {0, 0, 0}, failedSlideTime * 0.5f));
        seq.SetTarget(*sit);
        return;
    }
    sliding = true;
    if (auto* s = adamSitShadow.get()) s->gameObject().SetActive(false);
    Play(Sound::L034_Adam_Hop);
    const float half = slideTime * 0.5f;
    const engine::Vector3 p = sit->localPosition();
    tween::Kill(*sit);
    // A tilt killed halfway would otherwise leave the figure leaning for the whole hop.
    sit->SetLocalRotation(engine::Quaternion::identity());
    // Separate easings for y and x make the arc: the rise slows towards the top while x moves
    // evenly. From local (0, 2), a hop to the right reaches (4.5, 10) after 0.35 seconds. Both
    // tweens last equally long, so the end of the x tween stands for the end of the rise.
    tween::LocalMoveY(*sit, p.y + arcHeight, half).SetEase(engine::Ease::OutCubic).SetTarget(*sit);
    tween::LocalMoveX(*sit, p.x + sign * slideHalfwayX, half).SetEase(engine::Ease::Linear).SetTarget(*sit).OnComplete(*this, [this, toPrevious] {
        Slot* from = sittingSlot.get();
        auto* s = adamSit.get();
        // The references are resolved again because half a hop has passed since the start. Each
        // early return clears sliding, or input would stay locked.
        if (!from || !s) {
            sliding = false;
            return;
        }
        Slot* target = from->GetTargetSlot(toPrevious);
        if (!target) {
            sliding = false;
            return;
        }
        // The old slot gives Adam up before the new one takes him, so the two never both count him
        // as theirs. The last argument, keepPosition, is true because the figure is in mid-air and
        // has to continue from there.
        from->LostAdamRenderer();
        target->SetAdamRenderer(*s, adamSitRenderer.get(), adamSitMaterialOverride.get(), true);
        sittingSlot = target;
        // Read only after the handover and used as local coordinates for the landing.
        const engine::Vector3 top = target->GetTopStackPoint();
        const float h = slideTime * 0.5f;
        tween::LocalMoveY(*s, top.y, h).SetEase(engine::Ease::InCubic).SetTarget(*s);
        tween::LocalMoveX(*s, top.x, h).SetEase(engine::Ease::Linear).SetTarget(*s).OnComplete(*this, [this] {
            auto* f = adamSit.get();
            if (!f) {
                sliding = false;
                return;
            }
            if (auto* sh = adamSitShadow.get()) sh->gameObject().SetActive(true);
            auto squash = tween::NewSequence();
            squash.Append(tween::ScaleY(*f, squashScale, squashTime * 0.5f));
            squash.Append(tween::ScaleY(*f, 1.0f, squashTime * 0.5f));
            squash.SetTarget(*f);
            // The hop counts as finished only here, after the squash, so a new hop cannot start
            // from a squashed figure.
            squash.OnComplete(*this, [this] { sliding = false; });
        });
    });
}

void WaitForBaggageMainActorController::PerformInteraction() {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    if (!model || falling || sliding) return;
    switch (model->AdamStatus.Value()) {
        case EAdamStatus::OnFrontBelt: StandUp(); break;
        case EAdamStatus::OnGround: Interact(); break;
        case EAdamStatus::OnBackBelt: Swing(); break;
    }
}

// The interaction happens at once, before the animation. While swinging is set, further presses
// neither interact nor restart the swing. A timer ends it, not the animation itself, so
// swingAnimationDuration has to fit the clip and its playback.
void WaitForBaggageMainActorController::Swing() {
    if (swinging) return;
    Interact();
    swinging = true;
    if (auto* spine = adamSitSpine.get()) spine->ForcePlayAnimation(swingAnimation, 2.0f, false, false, true);
    RxTimerExtension::AttachRxTimer(*this, swingAnimationDuration, [this] {
        swinging = false;
        if (auto* spine = adamSitSpine.get()) spine->ForcePlayAnimation(idleAnimation, 1.0f, true, false, true);
    });
}

void WaitForBaggageMainActorController::StandUp() {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    // The sliding check is needed here as well as in PerformInteraction, because the auto-stand
    // contact calls this method directly.
    if (!model || !model->IsAdamInScreen.Value() || sliding) return;
    // Only the command is sent here; the swap from the seated to the standing figure is done in
    // OnAdamStatusChanged when the model's status changes.
    SendWhileLive(Command::ChangeAdamStatusCommand(EAdamStatus::OnGround));
    Play(Sound::L034_Adam_StandUp);
    if (auto* spine = GetAdamSpineController()) spine->ActInstantly(Action::Idle);
}

void WaitForBaggageMainActorController::OnAdamStatusChanged(EAdamStatus status) {
    auto* spine = GetAdamSpineController();
    auto* sit = adamSit.get();
    switch (status) {
        case EAdamStatus::OnGround: {
            if (auto* a = actor.get()) a->SetPosition(transform().position());
            if (sit) {
                // The seated figure leaves its slot for the belt object, so it no longer travels
                // with the slot. Its x is then copied to the main actor, whose own y and z stay,
                // and Adam stands up level with his seat.
                sit->SetParent(baggageBelt.get(), true);
                engine::Vector3 p = transform().position();
                p.x = sit->position().x;
                transform().SetPosition(p);
            }
            if (spine) spine->gameObject().SetActive(true);
            if (auto* s = shadow.get()) s->gameObject().SetActive(true);
            if (sit) sit->gameObject().SetActive(false);
            Slot* slot = sittingSlot.get();
            // On a slot with bags he drops from the height of the stack. Two bags at 2.0 each
            // start him at local y 4, and at a speed of 2 the fall takes about 2 seconds; until it
            // ends, falling blocks the interaction.
            if (slot && slot->BagCount() > 0) {
                if (auto* a = adam.get()) {
                    const engine::Vector3 lp = a->localPosition();
                    a->SetLocalPosition({lp.x, adamFallHeightPerBag * static_cast<float>(slot->BagCount()), lp.z});
                    falling = true;
                    tween::Kill(*a);
                    tween::LocalMoveY(*a, 0.0f, adamFallSpeed)
                        .SetSpeedBased()
                        .SetEase(engine::Ease::InCubic)
                        .SetTarget(*a)
                        .OnComplete(*this, [this] { falling = false; });
                }
                sittingSlot = nullptr;
            }
            break;
        }
        case EAdamStatus::OnFrontBelt:
            DeActivateAdamSpineController();
            ActivateAdamSpineController();
            if (spine) spine->gameObject().SetActive(false);
            if (auto* s = shadow.get()) s->gameObject().SetActive(false);
            if (sit) sit->gameObject().SetActive(true);
            break;
        // Moving to the back side swaps no figures: the seated one stays as it was.
        case EAdamStatus::OnBackBelt: break;
    }
}

// Seats Adam on a slot from outside a hop. Here keepPosition is false, unlike in TrySlide, since
// there is no movement to continue. With no slot or no seated figure nothing changes, and
// sittingSlot keeps its value.
void WaitForBaggageMainActorController::OnSetAdamSitSlot(Slot* slot) {
    auto* sit = adamSit.get();
    if (!slot || !sit) return;
    sit->SetParent(&slot->transform(), false);
    slot->SetAdamRenderer(*sit, adamSitRenderer.get(), adamSitMaterialOverride.get(), false);
    sittingSlot = slot;
}

void WaitForBaggageMainActorController::OnHeldBaggageChanged(Bag* bag) {
    if (bag) {
        PickUpBag(*bag);
        // Sent while the pick-up tweens are still running; the ending does not wait for the bag to
        // arrive over his head.
        if (bag->GetBagType() == EBagType::AdamBag) SendWhileLive(Command::CollectBaggageCommand());
        return;
    }
    if (auto* spine = GetAdamSpineController()) {
        spine->ShowSlot(AdamSpine::ESlot::Top, false);
        spine->SetSkin(kDefaultSkin);
    }
}

void WaitForBaggageMainActorController::PickUpBag(Bag& bag) {
    // Tweens still running on the bag would compete with the rise and fade that start here.
    bag.KillTweens();
    bag.FadeOut(pickUpFadeTime);
    const engine::Vector3 p = bag.transform().localPosition();
    // The rise ends later, so the callback holds a Ref and checks it again in case the bag is gone
    // by then.
    engine::Ref<Bag> ref(&bag);
    tween::LocalMoveY(bag.transform(), p.y + riseToHeight, pickUpFadeTime).SetTarget(bag.transform()).OnComplete(*this, [this, ref] {
        Bag* b = ref.get();
        auto* spine = GetAdamSpineController();
        if (!b || !spine) return;
        spine->SetSkin(kHandsUpSkin);
        spine->AttachToSlotWith(AdamSpine::ESlot::Top, &b->transform());
        spine->ShowSlot(AdamSpine::ESlot::Top, true);
        // Position, rotation and scale are reset because the values from the belt mean nothing
        // under the new parent. The bag then starts fallFromHeight above that point and drops to
        // it, so the whole pick-up takes 0.05 + 0.05 = 0.1 seconds with the defaults.
        b->transform().SetLocalPosition({0, 0, 0});
        b->transform().SetLocalRotation(engine::Quaternion::identity());
        const engine::Vector3 s = b->transform().localScale();
        const bool right = spine->FacingDirection() == Spine::Direction::Right;
        b->transform().SetLocalScale({right ? -1.0f : 1.0f, 1.0f, s.z});
        b->FadeIn(pickUpFadeTime);
        b->transform().SetLocalPosition({0, fallFromHeight, 0});
        tween::LocalMove(b->transform(), {0, 0, 0}, pickUpFadeTime).SetTarget(b->transform());
    });
}

// A zero timer makes the next UpdateShake take a step at once. A call during a running shake
// starts the count afresh.
void WaitForBaggageMainActorController::StartShake() {
    shakeTimer = 0.0f;
    shakesLeft = shakeCount;
}

void WaitForBaggageMainActorController::UpdateShake(float dt) {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    Bag* held = model ? model->HeldBaggage.Value().get() : nullptr;
    if (shakesLeft < 1 || !held) return;
    if (shakeTimer <= 0.0f) {
        // Adding the interval, rather than setting it, carries the overshoot into the next wait: a
        // timer at -0.007 becomes 0.018, not 0.025. At most one step is taken per frame.
        shakeTimer += timeBetweenShakes;
        shakesLeft -= 1;
        // The last step puts the bag back to rest, so a count of 7 gives six random offsets. Each
        // offset is measured from rest and not from the one before, so the bag never strays
        // further than shakeIntensity.
        if (shakesLeft == 0) {
            held->transform().SetLocalPosition({0, 0, 0});
        } else {
            const engine::Vector2 r = engine::Random::insideUnitCircle() * shakeIntensity;
            held->transform().SetLocalPosition({r.x, r.y, 0});
        }
    } else {
        shakeTimer -= dt;
    }
}

void WaitForBaggageMainActorController::OnStartEndCutscene(EEndingType type) {
    auto* spine = GetAdamSpineController();
    const bool collection = type == EEndingType::Collection;
    if (spine) {
        spine->LockFacingDir(collection ? Spine::Direction::Right : Spine::Direction::Left);
        spine->ActInstantly(Action::Idle);
    }
    // Adam stands idle for 0.2 seconds before he walks. The facing direction is locked beforehand,
    // so he already looks the right way.
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this, collection] {
        if (auto* s = GetAdamSpineController()) s->ActInstantly(Action::Walk);
        if (collection) {
            if (auto* target = collectionTarget.get())
                tween::Move(transform(), target->position(), adamTweenWalkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetTarget(transform());
            // This timer does not depend on arrival. At 5 units a second, 4 seconds cover 20
            // units; with a target further away Exit is sent while he is still walking. It is also
            // sent when there is no target.
            RxTimerExtension::AttachRxTimer(*this, exitDelay, [this] {
                auto* manager = Modules::GameManager::InstanceOrNull();
                SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                             manager ? manager->GetCurrentFlow() : nullptr));
            });
            return;
        }
        auto* target = vickeyReturnTarget.get();
        if (!target) return;
        const engine::Vector3 to = target->position();
        const engine::Vector3 from = transform().position();
        // The durations below are divided by this value, so a speed of zero or less is replaced by
        // 1.
        const float speed = adamTweenWalkSpeed > 0.0f ? adamTweenWalkSpeed : 1.0f;
        auto seq = tween::NewSequence();
        // Each leg's time is its distance over the speed, which keeps the pace equal on both. From
        // (10, 2) to (-20, -3) with no offset, that is 1 second vertically, then 6 horizontally.
        seq.Append(tween::MoveY(transform(), to.y, std::fabs(to.y - from.y) / speed).SetEase(engine::Ease::Linear));
        seq.Append(tween::MoveX(transform(), to.x + returnOffsetX, std::fabs(to.x + returnOffsetX - from.x) / speed).SetEase(engine::Ease::Linear));
        seq.SetTarget(transform());
        seq.OnComplete(*this, [this] {
            if (auto* s = GetAdamSpineController()) s->ActInstantly(Action::Idle);
        });
    });
}

}  // namespace Codes::Levels::L034
