/*
 * Connects Adam's input, the level's model and his appearance. Input and contacts mostly send
 * commands; the subscriptions made in InitActor then bring model changes back as poses, skins,
 * splashes, sound and walks. A few fields gate this: isPetting blocks moves and new interactions,
 * interactionLockout blocks interactions while the view changes, and a non-zero pugForce pushes
 * him while he carries the pug. Scripted walks go through MoveToTarget, often with an arrival
 * handler, and the first and last of them also move the level to its next state.
 */
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"
#include "Codes/Levels/L005/Gameplay/Markers.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L005 {

using Container::Model::EAdamHoldingStatus;
using Container::Model::EAdamStanding;
using Container::Model::EViewState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::AdamDefaultSpineController;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

namespace {
// Asks the current flow to enter a state by name. Without a game manager the flow is null, and the
// command is still sent with that null.
void SendToFlow(const std::string& state, MorvLib::MVCContainer::ISendCommand& sender) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    ModelViewControllerExtension::SendCommand(sender, Common::FrameworkContainer::TriggerStateCommand(state, flow));
}
}  // namespace

Container::Model::WaitRainAdamModel* WaitRainStopMainActorController::AdamModel() {
    if (!adamModel_) adamModel_ = Model();
    return adamModel_;
}

void WaitRainStopMainActorController::PlayClip(const std::string& clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void WaitRainStopMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* pug = heldPugSprite.get()) pug->SetEnabled(false);
    // The casts pick the IGameInputActor that is reached through IDefaultCharacterActor.
    if (auto* input = GetInputController()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
        static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);

    if (auto* model = AdamModel()) {
        model->isWet.Subscribe(*this, [this](bool wet) { OnWetChanged(wet); });
        // The new value is ignored because the splash depends on rain and on what Adam holds;
        // UpdateSplashParticles reads both from the model, and the holding handler calls it as
        // well.
        model->isInRain.Subscribe(*this, [this](bool) { UpdateSplashParticles(); });
        model->adamHoldingStatus.Subscribe(*this, [this](EAdamHoldingStatus s) { OnHoldingStatusChanged(s); });
        model->viewState.Subscribe(*this, [this](EViewState v) { OnViewStateChanged(v); });
        model->adamStanding.Subscribe(*this, [this](EAdamStanding s) { OnAdamStandingChanged(s); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPetDogArgs>::Create(this, [this](Sender, const Event::NotifyPetDogArgs& a) { OnPetDog(a.petDuration); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPourWaterEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyPourWaterEventArgs& a) { OnPourWater(a.SplashArea()); }));
    // The flow sends this release when the split of a view change has finished, ending the lockout
    // that OnViewStateChanged began.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyReleaseInteractionLockoutArgs>::Create(
                   this, [this](Sender, const Event::NotifyReleaseInteractionLockoutArgs&) { interactionLockout = false; }));
    // The forced chase that OnReachEdge asks for comes back here, so the pug leaves Adam's hands
    // through the same DropPug as on a button press.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDogForceChaseArgs>::Create(this, [this](Sender, const Event::NotifyDogForceChaseArgs&) { DropPug(); }));
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void WaitRainStopMainActorController::PerformMove(engine::Vector2 direction) {
    auto* model = AdamModel();
    // Input moves Adam in the street view when he is not petting. Moves dropped in the window view
    // are made up for by OnViewStateChanged, which reads the stick again.
    if (model && model->viewState.Value() == EViewState::LookingAtStore && !isPetting)
        BaseAdamMainActorController::PerformMove(direction);
}

void WaitRainStopMainActorController::OnWetChanged(bool wet) {
    auto* spine = GetAdamSpineController();
    auto* mover = MoverController();
    // Being wet takes control from the player: input goes off here and comes back in the dry
    // branch, so Adam stays out of the player's hands until isWet turns false.
    if (wet) {
        D::Log("Adam became wet!");
        if (spine) spine->SetSkin("Adam_Young_Default_Wet");
        WalkToHeater();
        if (mover) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
        SwitchInputEnabled(false);
    } else {
        D::Log("Adam became dry!");
        if (spine) spine->SetSkin("Adam_Young_Default");
        PlayClip("Idle");
        if (mover) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
        SwitchInputEnabled(true);
    }
}

// Picks the walk by Adam's side of the two markers. With markers at x = -5 and x = 5, Adam at -8
// takes the left path, at 3 the centre one and at 9 the right one. A missing marker rules out its
// side, which leaves the centre path.
void WaitRainStopMainActorController::WalkToHeater() {
    if (!inInteraction) return;
    const float x = transform().position().x;
    MoveTarget* target = centerHeaterPath.get();
    if (leftHeaterMarker && x < leftHeaterMarker->position().x) {
        target = leftHeaterPath.get();
    } else if (rightHeaterMarker && x > rightHeaterMarker->position().x) {
        target = rightHeaterPath.get();
        if (target) {
            // The right-hand target is moved to the middle between Adam and itself, which halves
            // the walk: Adam at 9 and the target at 5 give 7. Height and depth stay as they are.
            engine::Vector3 p = target->transform().position();
            p.x = (x + p.x) * 0.5f;
            target->transform().SetPosition(p);
        }
    }
    // MoveToTarget may return null when there is no walk, and then no arrival handler is bound.
    if (MoveTarget* walk = MoveToTarget(target, false))
        walk->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { PlayClip("DryHands"); }));
}

void WaitRainStopMainActorController::UpdateSplashParticles() {
    auto* model = AdamModel();
    Common::Vfx::ParticleGroupBaseControl* groups[] = {headSplashParticles.get(), dogSplashParticles.get(),
                                                      leafSplashParticles.get()};
    // The index of the one group that should play; -1 matches no group, so out of the rain all of
    // them stop. In the rain with the leaf it is 2: the head and dog groups stop and the leaf
    // group plays.
    int playing = -1;
    if (model && model->isInRain.Value()) {
        switch (model->adamHoldingStatus.Value()) {
            case EAdamHoldingStatus::EmptyHanded: playing = 0; break;
            case EAdamHoldingStatus::HoldingPug: playing = 1; break;
            case EAdamHoldingStatus::HoldingLeaf: playing = 2; break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!groups[i]) continue;
        if (i == playing)
            groups[i]->Play();
        else
            groups[i]->Stop();
    }
}

void WaitRainStopMainActorController::OnHoldingStatusChanged(EAdamHoldingStatus status) {
    switch (status) {
        case EAdamHoldingStatus::EmptyHanded:
            if (auto* spine = GetAdamSpineController()) spine->HandsDown();
            break;
        case EAdamHoldingStatus::HoldingLeaf: OnHoldLeaf(); break;
        case EAdamHoldingStatus::HoldingPug: OnHoldPug(); break;
    }
    // What Adam holds decides which splash fits, so it is chosen anew after every change of
    // status, even if the rain has not changed.
    UpdateSplashParticles();
}

void WaitRainStopMainActorController::UnlockHoldAboveHead() {
    // Shared by the leaf and the pug: whichever Adam lifts first unlocks the achievement, and the
    // flag stops later lifts from asking again.
    if (holdAboveHeadAchievementUnlocked_) return;
    UnlockAchievement("L005_A1");
    holdAboveHeadAchievementUnlocked_ = true;
}

void WaitRainStopMainActorController::OnHoldLeaf() {
    if (auto* spine = GetAdamSpineController()) {
        spine->HandsUp();
        spine->ShowSlot(Spine::ESlot::Top, true);
    }
    UnlockHoldAboveHead();
}

void WaitRainStopMainActorController::OnHoldPug() {
    if (auto* spine = GetAdamSpineController()) {
        spine->HandsUp();
        spine->ShowSlot(Spine::ESlot::Top, true);
    }
    if (auto* pug = heldPugSprite.get()) pug->SetEnabled(true);
    if (auto* held = heldPugTransform.get()) {
        tween::ShakeOptions options;
        options.vibrato = pugShakeFrequency;
        options.randomness = 90.0f;
        options.snapping = false;
        options.fadeOut = false;
        options.mode = engine::ShakeRandomness::Harmonic;
        // Loops without end, so it runs until DropPug kills it.
        tween::ShakePosition(*held, 1.0f, pugShakeStrength, options).SetLoops(-1);
    }
    // Starts the chain of random pushes; ChangePugForce sets the first one straight away.
    pugForce = engine::Vector2::zero();
    ChangePugForce();
    UnlockHoldAboveHead();
}

void WaitRainStopMainActorController::ChangePugForce() {
    // The random point lies in the unit circle, so the push is at most pugForceStrength long. With
    // a strength of 10, the point (0.3, -0.4) gives (3, -4), a push of length 5.
    pugForce = engine::Random::insideUnitCircle() * pugForceStrength;
    // The method arms itself again through this timer, so the direction keeps changing. The handle
    // is kept because disposing it is how DropPug ends the chain.
    pugForceTimer_ = RxTimerExtension::AttachRxTimer(*this, pugForceChangeTime, [this] { ChangePugForce(); });
}

void WaitRainStopMainActorController::DropPug() {
    auto* model = AdamModel();
    // Both a button press and the forced-chase event lead here; the check makes a call without a
    // pug in hand do nothing.
    if (!model || model->adamHoldingStatus.Value() != EAdamHoldingStatus::HoldingPug) return;
    // The pug is set down where Adam stands now, before the status says that his hands are empty.
    Send<Command::DropDogCommand>(transform().position());
    Send<Command::SwitchAdamHoldingStatusCommand>(EAdamHoldingStatus::EmptyHanded);
    if (auto* spine = GetAdamSpineController()) {
        spine->HandsDown();
        spine->ShowSlot(Spine::ESlot::Top, false);
    }
    if (auto* pug = heldPugSprite.get()) pug->SetEnabled(false);
    if (auto* held = heldPugTransform.get()) tween::Kill(*held, false);
    // The timer has to go along with the force: left running, it would set a new push on an Adam
    // who carries nothing.
    pugForceTimer_.DisposableTimer.Dispose();
    pugForce = engine::Vector2::zero();
}

void WaitRainStopMainActorController::PerformInteraction() {
    auto* model = AdamModel();
    // The order of the checks matters: the lockout beats everything, then the window view takes
    // the press for its own hand, then whatever Adam holds, and last the petting.
    if (interactionLockout || !model) return;
    if (model->viewState.Value() == EViewState::LookingThroughWindow) {
        Send<Command::InWindowInteractionCommand>();
        return;
    }
    switch (model->adamHoldingStatus.Value()) {
        case EAdamHoldingStatus::HoldingPug: DropPug(); return;
        case EAdamHoldingStatus::HoldingLeaf:
            // Letting go of the leaf does not use up the press: the base interaction still runs,
            // so one press can drop the leaf and touch something. With the pug, the press ends at
            // the drop.
            ReleaseLeaf();
            BaseAdamMainActorController::PerformInteraction();
            return;
        case EAdamHoldingStatus::EmptyHanded: break;
    }
    if (isPetting) return;
    BaseAdamMainActorController::PerformInteraction();
}

void WaitRainStopMainActorController::ReleaseLeaf() {
    auto* model = AdamModel();
    auto* leaf = kappaLeafController.get();
    if (!model || !leaf || model->adamHoldingStatus.Value() != EAdamHoldingStatus::HoldingLeaf) return;
    // Despite the name, this also runs when the player lets go of the leaf by a press, away from
    // any edge. It comes before the status change, while the model still says that Adam holds the
    // leaf.
    leaf->OnReachEdge();
    Send<Command::SwitchAdamHoldingStatusCommand>(EAdamHoldingStatus::EmptyHanded);
}

void WaitRainStopMainActorController::OnReachEdge() {
    auto* model = AdamModel();
    if (!model) return;
    switch (model->adamHoldingStatus.Value()) {
        case EAdamHoldingStatus::HoldingLeaf: ReleaseLeaf(); break;
        // The pug is not dropped here; the command asks for the chase, and its event calls
        // DropPug.
        case EAdamHoldingStatus::HoldingPug: Send<Command::DogForceChaseCommand>(); break;
        case EAdamHoldingStatus::EmptyHanded: break;
    }
}

void WaitRainStopMainActorController::AddKappaLeaf(Container::ViewController::LeafController& leaf) {
    // Kept even when there is no leafContainer, since ReleaseLeaf needs the controller to let the
    // leaf go.
    kappaLeafController = &leaf;
    if (auto* container = leafContainer.get()) {
        leaf.transform().SetParent(container, false);
        leaf.transform().SetLocalPosition({0, 0, 0});
        leaf.transform().SetLocalRotation(engine::Quaternion::identity());
        leaf.transform().SetLocalScale({1, 1, 1});
    }
    // The shadow is attached to Adam himself and not to leafContainer, so it follows his position
    // and not the container's own movement.
    if (auto* shadow = leaf.GetLeafShadowTransform()) shadow->SetParent(&transform(), true);
}

// The move as it is held at this moment. Missing input, missing actions or a disabled move action
// all count as no move.
engine::Vector2 WaitRainStopMainActorController::HeldMove() {
    auto* input = GetInputController();
    auto* actions = input ? input->PlayerInputActions() : nullptr;
    engine::InputAction* move = actions ? actions->m_Player_Move : nullptr;
    return move && move->enabled() ? move->ReadValue<engine::Vector2>() : engine::Vector2::zero();
}

void WaitRainStopMainActorController::OnViewStateChanged(EViewState view) {
    // The body leaves the physics simulation while the window view is up, so contacts and forces
    // do not shift Adam meanwhile.
    if (auto* body = adamRigidbody.get()) body->SetSimulated(view != EViewState::LookingThroughWindow);
    // Set on each view change; the flow releases it after its split, so presses during the
    // transition do nothing.
    interactionLockout = true;
    // Moves made through the window were not his; a stick held since then sends none until it
    // changes, so Adam takes it as it is now.
    if (view == EViewState::LookingAtStore) PerformMove(HeldMove());
}

void WaitRainStopMainActorController::OnAdamStandingChanged(EAdamStanding standing) {
    // Fades the indoor parameter over half a second: going inside runs it from 0 to 100, going
    // outside from 100 to 0. The start value is written first, so a change always begins at the
    // full end of its range.
    const bool inside = standing == EAdamStanding::InsideStore;
    const float from = inside ? 0.0f : 100.0f;
    const float to = inside ? 100.0f : 0.0f;
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> unit = inDoorRtpcControl;
    auto write = [unit](float v) {
        if (auto* u = unit.get()) u->SetRtpcValue(v, Modules::AudioSystem::EAudioPlayerType::Sound);
    };
    write(from);
    tween::Float(from, to, 0.5f, write).SetTarget(*this);
}

void WaitRainStopMainActorController::OnPourWater(engine::BoxCollider2D* splashArea) {
    if (!splashArea) return;
    const engine::Vector3 p = transform().position();
    // Tests Adam's position as a single point, not his collider: he gets wet when that point lies
    // inside the splash area, even if his outline reaches further.
    if (!splashArea->OverlapPoint({p.x, p.y})) return;
    Send<Command::GetWetCommand>();
    if (carSplashAchievementUnlocked_) return;
    // Every splash before the first unlock starts its own timer: each logs and unlocks (the
    // later unlocks change nothing).
    RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] {
        UnlockAchievement("L005_A0");
        carSplashAchievementUnlocked_ = true;
    });
}

// Both timers start now, so the delay is part of petDuration: with a duration of 1 s and a delay
// of 0.2 s the clip has 0.8 s before Idle replaces it. Meanwhile isPetting holds back moves and
// interactions.
void WaitRainStopMainActorController::OnPetDog(float petDuration) {
    RxTimerExtension::AttachRxTimer(*this, petDelay, [this] { PlayClip("Pet"); });
    isPetting = true;
    RxTimerExtension::AttachRxTimer(*this, petDuration, [this] {
        // Undoes the switch-off made by PugInteractable when Adam set out for the petting spot.
        EnableCollider(true);
        PlayClip("Idle");
        isPetting = false;
    });
}

void WaitRainStopMainActorController::EnableCollider(bool enabled) {
    if (auto* c = adamCollider.get()) c->SetEnabled(enabled);
}

void WaitRainStopMainActorController::ForceIdle() {
    if (auto* spine = GetAdamSpineController()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

void WaitRainStopMainActorController::FixedUpdate() {
    // Zero stands for no pug in hand. The exact comparison works because DropPug assigns zero
    // itself and does not compute it.
    if (pugForce.x == 0.0f && pugForce.y == 0.0f) return;
    if (auto* body = adamRigidbody.get()) body->AddForce(pugForce, engine::ForceMode2D::Force);
}

void WaitRainStopMainActorController::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<Gameplay::PedestrianLocator>()) return;
    // An impulse acts once per contact, unlike the steady push of the pug, and points along y, so
    // a pedestrian shoves Adam up or down the street whichever side he came from.
    if (auto* body = adamRigidbody.get()) body->AddForce({0, pedestrianShoveForce}, engine::ForceMode2D::Impulse);
}

void WaitRainStopMainActorController::OnIntroductionEnter() {
    RxTimerExtension::AttachRxTimer(*this, introDelay, [this] {
        if (MoveTarget* walk = MoveToTarget(introPath.get(), false))
            walk->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] {
                // Interaction begins when Adam arrives, so the level's clock counts from here and
                // not from the start of the introduction.
                SendToFlow("Interaction", *this);
                PlayClip("DryHands");
            }));
    });
}

void WaitRainStopMainActorController::EndWalk() {
    auto* model = AdamModel();
    MoveTarget* target = endInStorePath.get();
    // Outside, Adam's x decides: with the near target at x = 4, Adam at 6 takes the near path and
    // at 2 the outside one, which also serves when no near target is set. Inside, or without a
    // model, he takes the in-store path.
    if (model && model->adamStanding.Value() == EAdamStanding::OutsideStore) {
        auto* near = endNearStorePath.get();
        target = near && transform().position().x > near->transform().position().x ? near : endOutsideStorePath.get();
    }
    MoveToTarget(target, true);
    // Counts from the start of the walk, not from its end, so Exit is sent after exitDelay even if
    // Adam has not arrived.
    RxTimerExtension::AttachRxTimer(*this, exitDelay, [this] { SendToFlow("Exit", *this); });
}

}  // namespace Codes::Levels::L005
