/*
 * Turns move and interaction input into hand motion, finger turns and container commands, and
 * plays two scripted tap sequences with the same hand. PerformInteraction serves both live presses
 * and the introduction's taps, whereas the ending turns the finger itself and so touches nothing.
 * Tween callbacks hold a Ref to the actor and test it before use, since they run later than the
 * call that made them.
 */
#include "Codes/Levels/L006/MobileGameMainActorController.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L006 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void MobileGameMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    // Set last, so Update sends no ratios until the base set-up has run.
    initialised_ = true;
}

// A missing controller or missing actions count as not live, so the result is false.
bool MobileGameMainActorController::IsTapInputLive() {
    auto* input = GetInputController();
    auto* actions = input ? input->PlayerInputActions() : nullptr;
    return actions && actions->enabled();
}

void MobileGameMainActorController::Update() {
    AbstractHandMainActorController::Update();
    if (initialised_) UpdateScreenPositionRatio();
}

// x is measured from the left end, y from the top end down. With h from -2 to 2 and v from -1 to
// 3, the point (1, 2) gives 3/4 = 0.75 and (3 - 2)/4 = 0.25.
engine::Vector2 MobileGameMainActorController::ScreenRatios(const engine::Vector3& p, const MorvLib::Types::MinMaxFloat& h,
                                                           const MorvLib::Types::MinMaxFloat& v) {
    const float hw = h.Max - h.Min, vh = v.Max - v.Min;
    return {hw != 0 ? (p.x - h.Min) / hw : 0.0f, vh != 0 ? (v.Max - p.y) / vh : 0.0f};
}

void MobileGameMainActorController::UpdateScreenPositionRatio() {
    // The position is local, so both ranges must be given in the space of the hand's parent.
    const engine::Vector2 r = ScreenRatios(transform().localPosition(), screenHorizontalPositionRange, screenVerticalPositionRange);
    Send<Container::Command::ChangeScreenPositionRatioCommand>(r.x, r.y);
}

void MobileGameMainActorController::PerformMove(engine::Vector2 direction) {
    AbstractHandMainActorController::PerformMove(direction);
    // The limit is on the squared length: a direction counts as movement from a length of about
    // 0.00001.
    if (auto* m = Model()) m->isHandMoving.SetValue(direction.sqrMagnitude() >= 1e-10f);
}

void MobileGameMainActorController::PerformInteraction(bool isPressed) {
    if (auto* finger = rightHandIndex.get()) {
        if (isPressed) {
            engine::Ref<MobileGameMainActorController> self(this);
            // The callback names the base version because a plain call would reach this override
            // again and start another turn instead of touching.
            tween::LocalRotate(*finger, clickFingerRotation, clickTransition).OnComplete([self] {
                if (self) self->AbstractHandMainActorController::PerformInteraction(true);
            });
        } else {
            tween::LocalRotate(*finger, engine::Vector3(0, 0, 0), clickTransition);
        }
    } else if (isPressed) {
        // Without a finger there is no turn to wait for, so the touch happens at once.
        AbstractHandMainActorController::PerformInteraction(true);
    }
    Send<Container::Command::PressReflectionFingerCommand>(isPressed);
}

void MobileGameMainActorController::AutoClickBattleOnIntro() {
    auto* pivot = battleClickHandPositionPivot.get();
    if (!pivot) return;
    const float t = clickTransition;
    engine::Ref<MobileGameMainActorController> self(this);
    // Builds one step of the sequence as a callback; only the presses ask for the tap sound.
    auto press = [self](bool down, bool sound) {
        return [self, down, sound] {
            if (!self) return;
            if (sound) Modules::AudioSystem::AudioKit::PlaySound(Sounds::L006_Tap, Modules::AudioSystem::EAudioPlayerType::Sound);
            self->PerformInteraction(down);
        };
    };
    // With clickTransition at 0.2 the hand arrives at 1.0 s, presses at 1.0, 1.6 and 2.0 s, and
    // releases at 1.2, 1.8 and 2.2 s.
    engine::Sequence s = tween::NewSequence();
    s.Append(tween::Move(transform(), pivot->position(), 1.0f));
    s.AppendCallback(press(true, true)).AppendInterval(t);
    s.AppendCallback(press(false, false)).AppendInterval(2 * t);
    s.AppendCallback(press(true, true)).AppendInterval(t);
    s.AppendCallback(press(false, false)).AppendInterval(t);
    s.AppendCallback(press(true, true)).AppendInterval(t);
    s.AppendCallback(press(false, false));
    s.SetTarget(transform());
}

void MobileGameMainActorController::AutoClickBattleOnEnding() {
    auto* pivot = battleClickHandPositionPivot.get();
    if (!pivot) return;
    engine::Ref<MobileGameMainActorController> self(this);
    tween::Move(transform(), pivot->position(), 0.8f)
        .OnStart([self] {
            // Input is off while the hand travels, so the player cannot pull it away from the
            // button; it comes back on arrival, before the finger turns.
            if (self) self->SwitchInputEnabled(false);
        })
        .OnComplete([self] {
            if (!self) return;
            Modules::AudioSystem::AudioKit::PlaySound(Sounds::L006_Tap, Modules::AudioSystem::EAudioPlayerType::Sound);
            self->SwitchInputEnabled(true);
            auto* finger = self->rightHandIndex.get();
            // Shared by both branches below, so the end battle animation is requested even when no
            // finger is set. With a finger this happens 0.2 s after arrival.
            auto release = [self] {
                if (!self) return;
                if (auto* f = self->rightHandIndex.get()) tween::LocalRotate(*f, engine::Vector3(0, 0, 0), self->clickTransition);
                ModelViewControllerExtension::SendCommand(*self, Container::Command::PlayEndBattleAnimationCommand());
                if (auto* aside = self->afterClickBattleHandPositionPivot.get())
                    tween::Move(self->transform(), aside->position(), 0.8f);
            };
            if (finger)
                tween::LocalRotate(*finger, self->clickFingerRotation, self->clickTransition).OnComplete(release);
            else
                release();
        });
}

namespace {
// The initialiser runs with this file's static initialisation and registers the method by name,
// which lets it be found from a string.
const bool kRegistered = [] {
    engine::MethodRegistry::Register<RightHandAnimationEvent>("OnClickEnd", &RightHandAnimationEvent::OnClickEnd);
    return true;
}();
}  // namespace

// Goes straight to the interaction actor, so no finger turn and no press command come with it. An
// unset actor makes the event do nothing.
void RightHandAnimationEvent::OnClickEnd() {
    (void)kRegistered;
    if (auto* a = actor.get()) a->HandleActorInteractions();
}

}  // namespace Codes::Levels::L006
