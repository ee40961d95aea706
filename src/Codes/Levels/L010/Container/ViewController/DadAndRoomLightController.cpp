/*
 * Follows the model's IsLightOn value, swapping the lit and dark objects and starting dad's
 * entrance after a delay when the light is on. Dad's sequence does not darken the room itself: it
 * sends a command that sets IsLightOn to false, and the same subscription then restores the dark
 * look.
 */
#include "Codes/Levels/L010/Container/ViewController/DadAndRoomLightController.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010::Container::ViewController {

using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void DadAndRoomLightController::Start() {
    if (auto* model = Model()) model->IsLightOn.Subscribe(*this, [this](bool on) { OnLightStateChanged(on); });
}

void DadAndRoomLightController::OnLightStateChanged(bool on) {
    if (auto* m = darkMaskLeft.get()) m->gameObject().SetActive(!on);
    if (auto* m = darkMaskRight.get()) m->gameObject().SetActive(!on);
    if (auto* lit = ceilingLightBody.get()) lit->gameObject().SetActive(on);
    if (auto* dim = ceilingLightBodyDim.get()) dim->gameObject().SetActive(!on);
    // Only the lit state starts the delay, so the change to dark that dad causes does not call him
    // in again.
    if (on) RxTimerExtension::AttachRxTimer(*this, turnOffLightDelay, [this] { PlayDadTurnsOffLight(); });
}

// The explicit transform wins over the skeleton's. With neither, the result is null and the walks
// become plain waits.
engine::Transform* DadAndRoomLightController::Dad() {
    if (auto* t = dadTransform.get()) return t;
    if (auto* s = dadSpineController.get()) return &s->transform();
    return nullptr;
}

void DadAndRoomLightController::Play(const char* clip) {
    if (auto* s = dadSpineController.get()) s->ForcePlayAnimation(clip, 1, true, false, true);
}

void DadAndRoomLightController::PlayDadTurnsOffLight() {
    engine::Sequence s = tween::NewSequence();
    // Paused while it is built, so that it starts with all its steps and its target in place.
    s.Pause();
    // A missing door drops this step without a wait, which brings the later steps forward by
    // doorOpenDuration.
    if (auto* d = door.get()) s.Append(tween::Rotate(*d, {0, -30, 0}, doorOpenDuration).SetEase(engine::Ease::OutCubic));
    // Turning and clip changes sit in callbacks because they must happen when the sequence gets
    // there, not while it is being built.
    s.AppendCallback(*this, [this] {
        if (auto* spine = dadSpineController.get()) spine->SetFaceDirection(Direction::Left);
        Play("Walk_Back");
    });
    engine::Transform* dad = Dad();
    // The mark's local position is used as dad's own, so both need the same parent space. The wait
    // in the other branch keeps the later steps on time.
    if (dad && dadTargetPosMark) s.Append(tween::LocalMove(*dad, dadTargetPosMark->localPosition(), walkDuration).SetEase(engine::Ease::Linear));
    else s.AppendInterval(walkDuration);
    s.AppendCallback(*this, [this] { Play("LightsOff"); });
    s.AppendInterval(turnOffDuration);
    s.AppendCallback(*this, [this] {
        if (auto* spine = dadSpineController.get()) spine->SetFaceDirection(Direction::Right);
        Play("Walk_Back");
        ModelViewControllerExtension::SendCommand(*this, Command::TurnOffLightCommand());
        ModelViewControllerExtension::SendCommand(*this, Command::ShowNextLightSwitchGameLevelCommand());
        UnlockAchievement("L010_A2");
    });
    if (dad && dadHidePosMark) s.Append(tween::LocalMove(*dad, dadHidePosMark->localPosition(), walkDuration).SetEase(engine::Ease::Linear));
    else s.AppendInterval(walkDuration);
    // With the default times the door starts to close 3.5 s into the sequence and is shut at 4 s,
    // 9 s after the light went on.
    if (auto* d = door.get()) s.Append(tween::Rotate(*d, {0, 0, 0}, doorOpenDuration).SetEase(engine::Ease::OutBounce));
    s.SetTarget(*this);
    s.Play();
    dadSequence = s;
}

}  // namespace Codes::Levels::L010::Container::ViewController
