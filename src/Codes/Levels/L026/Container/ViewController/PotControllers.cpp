/*
 * Carries one pot through its whole round: touched, flown onto Adam, shattered, thrown about as
 * shards and mended by Dad. The controllers here do not call each other; they send commands
 * through SendWhileLive and react to events and to the model's AdamState and PotState, so a touch
 * only asks for a state and the visible change follows in the state handlers. NotifyShatterPotArgs
 * is the shared signal: the hall pot, the worn pot, the shards and Dad each answer it on their
 * own. Only the shards are driven directly, by ShatterController through its piece list.
 */
#include "Codes/Levels/L026/Container/ViewController/PotControllers.h"

#include <cmath>

#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L026::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the hall pot

void PotController::Start() {
    // The resting height is read before the subscriptions below, because ResetPotTransform needs
    // it as soon as a state change arrives and a flight alters the local y.
    if (auto* pot = potTransform.get()) {
        initialPotLocalY = pot->localPosition().y;
    } else {
        engine::Log::Error(name() + " : potTransform is not set");
    }
    if (auto* model = SneakOutContainer::StartingModel()) {
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
        model->PotState.Subscribe(*this, [this](EPotState s) { OnPotStateChanged(s); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyInteractHallItemArgs>::Create(
                   this, [this](Sender, const Event::NotifyInteractHallItemArgs& e) { OnInteractHallItem(e.hallItemType); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBreakoutArgs>::Create(this, [this](Sender, const Event::NotifyBreakoutArgs&) { OnBreakout(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyResetLevelArgs>::Create(this, [this](Sender, const Event::NotifyResetLevelArgs&) {
            // Only the state is requested here; the plant regrows when PotState reports the change
            // to OnPotStateChanged.
            SendWhileLive(Command::SwitchPotStateCommand(EPotState::HasPlant));
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShatterPotArgs>::Create(this, [this](Sender, const Event::NotifyShatterPotArgs&) { OnPotShattered(); }));
}

// Each touch moves one step on, judged by the pot's state at that moment. From HasPlant the first
// touch pulls the plant and a second puts the pot on Adam; if a hammer landed in between, that
// second touch leads to InPot instead. Without a live model a touch does nothing.
void PotController::OnInteractHallItem(EHallItemType type) {
    auto* model = SneakOutContainer::LiveModel();
    if (type != EHallItemType::Pot || !model) return;
    switch (CheckedEnum(model->PotState.Value(), 3, "potState")) {
        case EPotState::HasPlant:
            SendWhileLive(Command::SwitchPotStateCommand(EPotState::Empty));
            break;
        case EPotState::Empty:
            SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::WearingPot));
            break;
        case EPotState::HasHammer:
            SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::InPot));
            break;
    }
}

void PotController::OnPotStateChanged(EPotState state) {
    switch (CheckedEnum(state, 3, "potState")) {
        case EPotState::Empty:
            // Empty is also requested by a breakout, when no plant is in the pot; hasPlant keeps
            // the pluck animation from being triggered then.
            if (hasPlant) {
                if (auto* plant = plantAnimator.get()) plant->SetTrigger(kPluckPlantTrigger);
                hasPlant = false;
            }
            break;
        case EPotState::HasPlant:
            if (shatteredWithNoFix) break;
            // The puff is moved before it is played, so that it bursts where the plant is now.
            if (auto* poof = plantPoof.get()) {
                if (auto* at = plantTransform.get()) poof->transform().SetPosition(at->position());
            }
            PlayPoof(plantPoof.get(), "plantPoof");
            PlayPoof(plantInPotPoof.get(), "plantInPotPoof");
            if (auto* plant = plantAnimator.get()) plant->SetTrigger(kResetTrigger);
            hasPlant = true;
            break;
        case EPotState::HasHammer:
            break;
    }
}

// withAdam remembers that the pot left its place, across states such as RunningBack, until a
// DefaultWalk brings it back. A DefaultWalk after some other disguise finds it false and leaves
// the hall pot alone.
void PotController::OnAdamStateChanged(EAdamState state) {
    auto* pot = potTransform.get();
    switch (CheckedEnum(state, kAdamStateCount, "adamState")) {
        case EAdamState::InPot:
            withAdam = true;
            // A slide left running would still complete and drop a cover pot on an Adam who is
            // already inside the pot.
            StopFlight();
            if (pot) pot->gameObject().SetActive(false);
            break;
        case EAdamState::WearingPot:
            withAdam = true;
            FlyOntoAdam();
            break;
        case EAdamState::DefaultWalk:
            StopFlight();
            if (!withAdam) break;
            // Cleared before the shatter test, so a repeated DefaultWalk neither resets the pot
            // nor puffs again.
            withAdam = false;
            if (shatteredWithNoFix) break;
            // The pot is put back in place while still hidden and shown afterwards, so the jump
            // home is not seen. The tweens were stopped above, as they would pull it away again.
            ResetPotTransform();
            if (pot) pot->gameObject().SetActive(true);
            PlayPoof(potPoof.get(), "potPoof");
            break;
        case EAdamState::RunningBack:
        case EAdamState::WearingBox:
        case EAdamState::ReadyToEnd:
            // Out of the pot disguise while the pot still flies: it stops short of its drop and is
            // hidden as at the flight's end; the next DefaultWalk brings it back (withAdam holds).
            if (!IsFlying()) break;
            // IsFlying looks at slide_ alone, so it has to be asked before this call kills that
            // tween.
            StopFlight();
            if (pot) pot->gameObject().SetActive(false);
            break;
    }
}

// All three tweens must go together: they drive turn, height and x separately, and one left over
// would keep moving a pot that has been reset. The drop hangs on slide_, so killing it also
// cancels OnFlightComplete.
void PotController::StopFlight() {
    turn_.Kill();
    rise_.Kill();
    slide_.Kill();
}

void PotController::FlyOntoAdam() {
    auto* pot = potTransform.get();
    if (!pot) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? manager->GetMainActorComponent() : nullptr;
    // Without an actor the pot stays where it is and no drop is sent, but withAdam is already
    // true, so the next DefaultWalk still resets it and puffs.
    if (!adam) {
        engine::Log::Error(name() + " : there is no main actor to fly onto");
        return;
    }
    const float adamX = adam->transform().position().x;
    // Turn, height and x are separate tweens on separate properties, so they can overlap. With the
    // defaults the turn ends at 0.3 s and the pot travels the last 0.2 s upside down.
    turn_ = tween::LocalRotate(*pot, {0, 0, 180.0f}, potRotateTime).SetEase(engine::Ease::Linear);
    rise_ = tween::LocalMoveY(*pot, potFloatHeight, potFloatTime).SetEase(engine::Ease::OutQuart);
    // The slide carries the completion because it lasts as long as the rise; hanging it on the
    // shorter turn would hide the pot in mid-air.
    slide_ = tween::MoveX(*pot, adamX, potFloatTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { OnFlightComplete(); });
}

void PotController::OnFlightComplete() {
    auto* pot = potTransform.get();
    if (!pot) return;
    pot->gameObject().SetActive(false);
    // The pot is hidden, not destroyed, so its transform still gives the place for the drop.
    SendWhileLive(Command::DropCoverItemCommand(EHallItemType::Pot, pot->position()));
}

void PotController::ResetPotTransform() {
    if (auto* pot = potTransform.get()) {
        // Only the height was recorded; x and z go to 0, so the pot has to rest at 0 under its
        // parent or it would come back displaced.
        pot->SetLocalPosition({0, initialPotLocalY, 0});
        pot->SetLocalEulerAngles({0, 0, 0});
    }
}

// The field name serves the log only, so that an unset particle system can be told from the
// others.
void PotController::PlayPoof(engine::ParticleSystem* poof, const char* field) {
    if (poof) {
        poof->Play();
    } else {
        engine::Log::Error(name() + " : " + field + " is not set");
    }
}

void PotController::OnBreakout() {
    auto* model = SneakOutContainer::LiveModel();
    // Breakouts from another disguise, or from inside the pot, are not handled here.
    if (!model || model->AdamState.Value() != EAdamState::WearingPot) return;
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    SendWhileLive(Command::SwitchPotStateCommand(EPotState::Empty));
    PlayPoof(potPoof.get(), "potPoof");
}

void PotController::OnPotShattered() {
    auto* model = SneakOutContainer::LiveModel();
    // With no live model the shatter counts as one while awake and cracks the picture, whereas
    // DadController stays away in that case.
    if (model && model->ParentsAsleep.Value()) {
        shatteredWithNoFix = true;
    } else if (auto* r = potRenderer.get()) {
        r->SetSprite(crackedSprite);
    }
}

void PotCoverItemController::OnInitialize() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShatterPotArgs>::Create(this, [this](Sender, const Event::NotifyShatterPotArgs&) {
            if (auto* r = potRenderer.get()) r->SetSprite(crackedSprite);
        }));
}

// ---- the shards

void PotPiece::Start() {
    initialPosition_ = transform().localPosition();
    initialRotation_ = transform().localRotation();
    // Launch calls Reset and may come before Start. Until this flag is set the stored place and
    // turn are mere defaults, and Reset must not move the shard to them.
    recorded_ = true;
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { FadeWhenSettled(); });
    Reset();
}

void PotPiece::Reset() {
    if (recorded_) {
        transform().SetLocalPosition(initialPosition_);
        transform().SetLocalRotation(initialRotation_);
    }
    if (auto* r = pieceRenderer.get()) {
        // The fade is stopped before alpha is written; otherwise it would go on dimming a shard
        // that Launch is about to show.
        tween::Kill(*r, false);
        engine::Color c = r->color();
        // Only alpha changes, so the shard keeps its tint.
        c.a = 0.0f;
        r->SetColor(c);
    }
    if (auto* body = pieceRigidbody.get()) {
        // Both speeds are cleared before simulation stops, so no motion is carried into the next
        // launch.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetSimulated(false);
    }
    state = PieceState::Idle;
}

void PotPiece::Launch(engine::Vector2 direction) {
    // Starting from a reset lets a shard be thrown again while it is still flying or fading.
    Reset();
    if (auto* r = pieceRenderer.get()) {
        engine::Color c = r->color();
        c.a = 1.0f;
        r->SetColor(c);
    }
    if (auto* body = pieceRigidbody.get()) {
        body->SetSimulated(true);
        const float length = direction.magnitude();
        // A direction of nearly zero length cannot be normalised without dividing by almost
        // nothing; such a shard gets no speed, only spin. The ring passes unit vectors, so there
        // the speed is simply the drawn value, 2 to 4 by default.
        const engine::Vector2 n = length > 1e-5f ? direction / length : engine::Vector2{0, 0};
        body->SetVelocity(n * MinMaxExtensions::RandomInRange(velRange));
        body->SetAngularVelocity(MinMaxExtensions::RandomInRange(angularVelRange));
    }
    state = PieceState::Launched;
}

void PotPiece::FadeWhenSettled() {
    auto* body = pieceRigidbody.get();
    if (state != PieceState::Launched || !body || body->velocity().magnitude() >= fadeVelThreshold) return;
    // Leaving Launched at once keeps the following physics steps from starting further fades.
    state = PieceState::Fading;
    if (auto* r = pieceRenderer.get()) {
        tween::Fade(*r, 0.0f, fadeTime).OnComplete(*this, [this] { Reset(); });
    } else {
        // With no renderer there is no fade whose end could reset the shard, so it is reset here.
        Reset();
    }
}

void ShatterController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShatterPotArgs>::Create(
                   this, [this](Sender, const Event::NotifyShatterPotArgs& e) { OnPotShattered(e.position); }));
}

void ShatterController::OnPotShattered(const engine::Vector3& position) {
    // Shards start from their recorded local places, so for shards placed under this object the
    // move must come before the launch, or the ring would open at the previous spot.
    transform().SetPosition(position);
    LaunchPieces();
}

void ShatterController::LaunchPieces() {
    // Also guards the division by the list's size below.
    if (pieceList.empty()) return;
    // Degrees become radians for cos and sin. With four shards and a draw of 90 the start is about
    // 1.571 and the step about 1.571, giving 90, 180, 270 and 360 degrees.
    float theta = MinMaxExtensions::RandomInRange(circleOffset) * 3.14159265f / 180.0f;
    const float thetaStep = 6.2831855f / static_cast<float>(pieceList.size());
    for (auto& piece : pieceList) {
        if (auto* p = piece.get()) p->Launch({std::cos(theta), std::sin(theta)});
        // The angle advances for an empty reference too, so the other shards keep their directions
        // and the ring just has a gap.
        theta += thetaStep;
    }
}

// ---- the fade to black

void FadeToBlackController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFadeToBlackArgs>::Create(this, [this](Sender, const Event::NotifyFadeToBlackArgs&) { OnFadeToBlack(); }));
}

void FadeToBlackController::OnFadeToBlack() {
    auto* black = filter.get();
    if (inFade) return;
    if (!black) {
        engine::Log::Error(name() + " : filter is not set");
        return;
    }
    // Set only after the filter check, so a missing filter cannot leave the flag stuck. The
    // sequence's last callback clears it, after 0.5 + 1.5 + 0.5 = 2.5 s with the defaults.
    inFade = true;
    MorvLib::Core::Logger::D::Log("The screen fades to black!");
    auto sequence = tween::NewSequence();
    sequence.Append(tween::Fade(*black, 1.0f, fadeTime).SetEase(engine::Ease::Linear));
    sequence.AppendInterval(remainBlackTime);
    sequence.Append(tween::Fade(*black, 0.0f, fadeTime).SetEase(engine::Ease::Linear));
    sequence.AppendCallback(*this, [this] { inFade = false; });
}

// ---- Dad

void DadController::Start() {
    if (auto* swing = fixSwing.get()) swing->FadeOut(0.2f, 0);
    SneakOutContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShatterPotArgs>::Create(this, [this](Sender, const Event::NotifyShatterPotArgs&) { OnPotShattered(); }));
}

void DadController::OnPotShattered() {
    auto* model = SneakOutContainer::LiveModel();
    if (!model || model->ParentsAsleep.Value()) return;
    // The two waits are chained: with the defaults Dad appears 1 + 4 = 5 s after the shatter and
    // sets off for the bedroom 4 s later, at 9 s.
    RxTimerExtension::AttachRxTimer(*this, fixDelay, [this] {
        RxTimerExtension::AttachRxTimer(*this, fixTime, [this] { RepairPot(); });
    });
}

void DadController::SetSortingOrder(int order) {
    if (auto* group = dadSortingGroup.get()) {
        group->SetSortingOrder(order);
    } else {
        engine::Log::Error(name() + " : dadSortingGroup is not set");
    }
}

void DadController::RepairPot() {
    if (auto* at = fixPotPos.get()) {
        transform().SetPosition(at->position());
    } else {
        engine::Log::Error(name() + " : fixPotPos is not set");
    }
    MorvLib::Core::Logger::D::Log("Dad is mending the pot!");
    SetSortingOrder(hallSortingOrder);
    if (auto* swing = fixSwing.get()) swing->FadeIn(0.2f, 0);
    if (auto* vfx = fixVFX.get()) vfx->Play();
    if (auto* spine = spineController.get()) {
        spine->SetSkin(kCrouchingSkin);
        spine->ForcePlayAnimation(kCrouchingAnimation, 1, true, false, true);
    } else {
        engine::Log::Error(name() + " : spineController is not set");
    }
    SendWhileLive(Command::ResetStageCommand());
    // This state change is what makes PotController bring the hall pot back, if it had left with
    // Adam.
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    RxTimerExtension::AttachRxTimer(*this, fixTime, [this] { WalkBackToBedroom(); });
}

void DadController::WalkBackToBedroom() {
    MorvLib::Core::Logger::D::Log("Dad walks back to the bedroom!");
    auto* spine = spineController.get();
    if (spine) {
        spine->SetSkin(kDadSkin);
        spine->ActInstantly(Scriptables::EActionType::Walk);
    }
    if (auto* swing = fixSwing.get()) swing->FadeOut(0.2f, 0);
    if (auto* vfx = fixVFX.get()) vfx->Stop();
    if (spine) spine->SetFaceDirection(SpineBaseController::Direction::Right);
    MoveTo(dadReturnWalk1.get(), &DadController::EnterBedroom);
}

// Walks one leg and then calls the given member function, which chains the walk back together. A
// missing way point is skipped rather than ending the chain, because FinishReturn must still be
// reached to send Adam's walk-in.
void DadController::MoveTo(engine::Transform* target, void (DadController::*next)()) {
    if (!target) {
        engine::Log::Error(name() + " : a way point of the walk back is not set");
        (this->*next)();
        return;
    }
    // Speed based, so walkSpeed is units per second and not a duration: 6 units at 3 take 2 s.
    tween::Move(transform(), target->position(), walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this, next] {
        (this->*next)();
    });
}

void DadController::EnterBedroom() {
    // Changed only on reaching the first way point, so he keeps the hall order, 0 by default
    // against -10, while still walking there.
    SetSortingOrder(bedroomSortingOrder);
    if (auto* spine = spineController.get()) spine->SetFaceDirection(SpineBaseController::Direction::Left);
    MoveTo(dadReturnWalk2.get(), &DadController::WalkToBed);
}

void DadController::WalkToBed() { MoveTo(dadReturnWalk3.get(), &DadController::FinishReturn); }

void DadController::FinishReturn() {
    if (auto* spine = spineController.get()) spine->ActInstantly(Scriptables::EActionType::Idle);
    MorvLib::Core::Logger::D::Log("Dad is back in the bedroom, Adam walks in again!");
    SendWhileLive(Command::DoIntroWalkCommand(false));
}

}  // namespace Codes::Levels::L026::Container::ViewController
