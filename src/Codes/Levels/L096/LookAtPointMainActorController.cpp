/*
 * Turns the move input into the look point's motion and into a timer that starts the jet-pack
 * flight. PerformMove stores the input, and Update has UpdateLookUpTimer judge it each frame and
 * send the command once the timer runs over. A change of the model's IsJetPackOn reaches
 * OnJetPackChanged, which runs take-off and landing as chains of tween and timer callbacks. The
 * rest positions read in InitActor are the fixed base of these moves.
 */
#include "Codes/Levels/L096/LookAtPointMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L096 {

using MorvLib::Core::Logger::D;
namespace InputActors = Modules::InputSystem::Actor::Base;
namespace tween = engine::tween;
using engine::Ease;

void LookAtPointMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    jetPackModel.Fetch();
    if (auto* model = jetPackModel.Get()) model->IsJetPackOn.Skip(1).Subscribe(*this, [this](bool on) { OnJetPackChanged(on); });
    // The rest positions are read once, before this class starts a tween. Later moves aim at them
    // and not at the current position, so repeated flights, returns and hand bobs add up to no
    // drift.
    restLocalPosition = transform().localPosition();
    if (auto* spine = adamSpine.get()) {
        spineRestLocalPosition = spine->transform().localPosition();
        adamRenderer = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
    }
    if (auto* hand = handOverride.get()) handRestLocalPosition = hand->transform().localPosition();
    if (auto* bubble = thinkingBubble.get()) bubble->SetLocalScale({0, 0, 0});
}

void LookAtPointMainActorController::Update() {
    AbstractHandMainActorController::Update();
    UpdateLookUpTimer(engine::Time::deltaTime());
}

void LookAtPointMainActorController::UpdateLookUpTimer(float deltaTime) {
    if (jetPackModel.IsJetPackOn()) return;
    // With no chairEntity set the height test drops out, and the stop state and the input alone
    // decide.
    const bool chairLow = chairEntity && chairEntity->localPosition().y < chairEntityNoJetPackY;
    if (jetPackModel.IsStopped() || chairLow || lastMoveInput.y <= 0.0f) {
        lookUpTimer = 0.0f;
        return;
    }
    lookUpTimer += deltaTime;
    // The test is strict: at the default 2 s and frames of 0.5 s, the fourth frame reaches 2.0 and
    // sends nothing, the fifth sends. The timer is not cleared here but when the jet pack goes off
    // again.
    if (lookUpTimer > lookUpTimerMax) {
        D::Info("LookAtPointMainActorController: Adam takes off with the jet pack");
        SendWhileLive(Container::Command::ChangeJetPackCommand(true));
    }
}

void LookAtPointMainActorController::PerformMove(engine::Vector2 direction) {
    if (direction.x * direction.x + direction.y * direction.y < 1e-10f) {
        ReturnToRest();
    } else {
        // Ends a return to rest that still runs, which would otherwise pull the point back against
        // the new move.
        tween::Kill(transform());
        if (!jetPackModel.IsJetPackOn()) AbstractHandMainActorController::PerformMove(direction);
    }
    // Stored for a zero move too, so letting go of the input resets the look-up timer at the next
    // Update.
    lastMoveInput = direction;
}

void LookAtPointMainActorController::ReturnToRest() {
    AbstractHandMainActorController::PerformMove({0, 0});
    tween::Kill(transform());
    tween::LocalMove(transform(), restLocalPosition, kReturnToRestTime).SetEase(Ease::InOutCubic);
}

void LookAtPointMainActorController::PerformInteraction(bool isPressed) {
    if (!isPressed || isPressing) return;
    auto* hand = handOverride.get();
    if (!hand) return;
    isPressing = true;
    auto sequence = tween::NewSequence();
    // Both legs aim at absolute heights taken from the rest position: a hand resting at y 2 goes
    // to 3 and back to 2.
    sequence.Append(tween::LocalMoveY(hand->transform(), handRestLocalPosition.y + 1.0f, 0.15f).SetEase(Ease::OutCubic));
    sequence.Append(tween::LocalMoveY(hand->transform(), handRestLocalPosition.y, 0.1f).SetEase(Ease::InCubic));
    sequence.OnComplete(*this, [this] { isPressing = false; });
}

void LookAtPointMainActorController::OnJetPackChanged(bool isOn) {
    if (isOn) {
        SwitchInputEnabled(false);
        if (auto* spine = adamSpine.get()) {
            spine->SetSkin(jetPackSkin);
            tween::PunchScale(spine->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
            // The rise ends 0.5 + 1 = 1.5 s after the change, and the chair skin is back at 2.5 s.
            // A spine resting at y 5 rises to 45.
            tween::LocalMoveY(spine->transform(), spineRestLocalPosition.y + kRiseHeight, kRiseTime)
                .SetEase(Ease::InCubic)
                .SetDelay(kRiseDelay)
                .OnComplete(*this, [this] { OnTakeOffComplete(); });
        }
        if (auto* fire = fireParticle.get()) fire->Play();
        return;
    }
    if (auto* bubble = thinkingBubble.get()) bubble->SetLocalScale({1, 1, 1});
    lookUpTimer = 0.0f;
    // The kill has to go with the snap: a return tween still running would move the point again on
    // its next step.
    tween::Kill(transform());
    transform().SetLocalPosition(restLocalPosition);
    engine::AttachTimer(*this, kReturnFromFlightDelay, [this] { ReturnFromFlight(); });
}

void LookAtPointMainActorController::OnTakeOffComplete() {
    // The figure drops back to its rest height in the same call that hides it, so it is in place
    // when RestoreChairSkin shows it again.
    if (auto* spine = adamSpine.get()) spine->transform().SetLocalPosition(spineRestLocalPosition);
    if (auto* r = adamRenderer.get()) r->SetEnabled(false);
    if (auto* fire = fireParticle.get()) fire->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::AttachTimer(*this, kRestoreChairSkinDelay, [this] { RestoreChairSkin(); });
}

void LookAtPointMainActorController::RestoreChairSkin() {
    if (auto* r = adamRenderer.get()) r->SetEnabled(true);
    if (auto* spine = adamSpine.get()) spine->SetSkin(chairSkin);
}

void LookAtPointMainActorController::ReturnFromFlight() {
    SwitchInputEnabled(true);
    D::Info("LookAtPointMainActorController: the look point's input is back");
    if (auto* bubble = thinkingBubble.get()) tween::Scale(*bubble, 0.0f, 0.25f).SetDelay(1.0f).SetEase(Ease::InCubic);
}

}  // namespace Codes::Levels::L096
