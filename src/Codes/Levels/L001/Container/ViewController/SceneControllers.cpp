/*
 * Runs a boat that capsizes and starts over, the choice of live camera, the talk sequence that
 * returns Adam to the queue, and the fence animation. These pieces hold no references to each
 * other and meet through the model and through commands: the talk trigger sends ChangeVcamCommand,
 * for example, while the camera group reacts to the model's vcamState. Each Start fetches the
 * model that the later handlers use, and those handlers check it or are subscribed through it. The
 * boat works from physics steps, the others from triggers, subscriptions and timers.
 */
#include "Codes/Levels/L001/Container/ViewController/SceneControllers.h"

#include <cmath>

#include "Codes/Levels/L001/BirthMainActorController.h"
#include "Codes/Levels/L001/Container/ViewController/WaterItems.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L001::Container::ViewController {

using Model::EAdamState;
using Model::EVcamState;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

// ---- boat

void BoatController::Start() {
    boatRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    birthModel = Model();
}

// Adam counts as landing only while the model says Falling, so other touches leave the boat
// upright. The torque's sign comes from the contact point: with the boat at x 10, a contact at 12
// gives -100 and one at 8 gives +100. When no contact is reported, the position of the collision's
// transform stands in for it.
void BoatController::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!collision.gameObject || !birthModel) return;
    if (!collision.gameObject->GetComponentInParent<BirthMainActorController>()) return;
    if (birthModel->adamState.Value() != EAdamState::Falling) return;
    const float contactX = collision.contactCount() > 0 ? collision.GetContact(0).point.x : collision.transform->position().x;
    turnOverTorque = contactX >= transform().position().x ? -turnOverTorqueMagnitude : turnOverTorqueMagnitude;
    isTurningOver = true;
    // Rotation is frozen while the boat drifts, so it has to be freed here or the torque of
    // FixedUpdate could not turn it.
    if (auto* body = boatRigidbody.get()) {
        body->SetFreezeRotation(false);
        body->SetGravityScale(gravitySink);
    }
}

// The left edge is tested first, so a boat that is past both limits starts over without leaving a
// cop. Either respawn returns at once, which keeps the old tipping torque off the fresh boat.
void BoatController::FixedUpdate() {
    const engine::Vector3 local = transform().localPosition();
    if (local.x < disappearLeftEdgeX) {
        RespawnBoat();
        return;
    }
    if (local.y < disappearHeightY) {
        if (copInWaterPrefab) {
            // The cop gets no parent, so it stays where the boat sank when the boat moves back to
            // its entry point.
            engine::GameObject& cop = engine::Instantiate(*copInWaterPrefab, nullptr);
            cop.transform().SetPosition(transform().position());
            ++copsLeft_;
        }
        RespawnBoat();
        return;
    }
    auto* body = boatRigidbody.get();
    // The limit switches the push off rather than clamping the spin: at an angular speed of 10 or
    // more, in either direction, no torque is added until the boat slows again.
    if (isTurningOver && body && std::fabs(body->angularVelocity()) < turnOverMaxRotateSpeed) body->AddTorque(turnOverTorque);
}

// Uses local coordinates, like the limits in FixedUpdate. The entry point must lie inside both
// limits (100 is right of -132, -12 is above -30), or the boat would respawn on each physics step.
void BoatController::RespawnBoat() {
    transform().SetLocalPosition({respawnPointX, posY, 0});
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (auto* body = boatRigidbody.get()) {
        body->SetFreezeRotation(true);
        body->SetGravityScale(gravityOri);
    }
    isTurningOver = false;
}

// ---- camera group

void VcamGroupController::Start() {
    birthModel = Model();
    if (birthModel) birthModel->vcamState.Subscribe(*this, [this](EVcamState s) { OnVcamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySetCameraUnfollowEventArgs>::Create(this, &VcamGroupController::OnSetCameraUnfollow));
}

void VcamGroupController::OnVcamStateChanged(EVcamState state) {
    // A state outside these three keeps the current camera; without this check it would switch all
    // three off.
    if (state != EVcamState::Intro && state != EVcamState::Interaction && state != EVcamState::Ending) return;
    auto show = [](engine::Ref<engine::VirtualCamera>& camera, bool shown) {
        if (auto* c = camera.get()) c->gameObject().SetActive(shown);
    };
    show(vcamIntro, state == EVcamState::Intro);
    show(vcamInteraction, state == EVcamState::Interaction);
    show(vcamEnding, state == EVcamState::Ending);
}

void VcamGroupController::OnSetCameraUnfollow(MorvLib::Module::SimpleEvent::Sender, const Event::NotifySetCameraUnfollowEventArgs&) {
    if (auto* c = vcamEnding.get()) c->SetFollow(nullptr);
}

// ---- back to talk

void BackToTalkController::Start() {
    birthModel = Model();
    for (auto& text : talkTextList)
        if (auto* t = text.get()) t->SetAlpha(0.0f);
}

void BackToTalkController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<CatchableAdamInWater>()) return;
    if (birthModel) birthModel->isBackToTalkPlaying = true;
    UnlockAchievement("L001_A3");
    Send<Command::ChangeVcamCommand>(EVcamState::Intro);
    AudioKit::PlaySound(Sounds::L001_BackToTalk, EAudioPlayerType::Sound);
    // Entering again mid-sequence ends the running one first, so two sequences never move the same
    // frame at once.
    if (hasSequence_) talkSequence.Kill(false);
    // The index is clamped to the last line, and an empty list gives no line: the sequence then
    // runs with its usual timing but shows no text.
    engine::TextElement* line =
        talkTextList.empty() ? nullptr : talkTextList[static_cast<size_t>(std::min<int>(talkIndex, static_cast<int>(talkTextList.size()) - 1))].get();
    engine::Ref<engine::TextElement> lineRef(line);
    // The text is held by reference and checked on each access, so a line destroyed during a fade
    // reads as 0 and is no longer written.
    auto alphaTo = [lineRef](float to, float duration) {
        return tween::To([lineRef] { return lineRef ? lineRef->alpha() : 0.0f; },
                         [lineRef](float a) {
                             if (lineRef) lineRef->SetAlpha(a);
                         },
                         to, duration);
    };
    // With the default times the frame is down and the reset runs at 2.5 s, the line is fully
    // shown at 2.9 s and gone at 4.2 s, the frame is back at 6.7 s and the sequence finishes at
    // 7.2 s. A missing frame is replaced by an equal wait, so these times hold without it.
    talkSequence = tween::NewSequence();
    talkSequence.SetTarget(*this);
    talkSequence.AppendInterval(panUpDelay);
    if (auto* f = frame.get())
        talkSequence.Append(tween::LocalMoveY(f->transform(), frameOffsetY, frameMoveDuration).SetEase(engine::Ease::InOutCubic));
    else
        talkSequence.AppendInterval(frameMoveDuration);
    talkSequence.AppendCallback([this] { StartResetToQueue(); });
    talkSequence.AppendInterval(0.1f);
    talkSequence.Append(alphaTo(1.0f, fadeInDuration));
    talkSequence.AppendInterval(holdDuration);
    talkSequence.Append(alphaTo(0.0f, fadeOutDuration));
    talkSequence.AppendInterval(panDownDelay);
    // The frame returns to local y 0, not to a remembered height, so 0 has to be its resting
    // place.
    if (auto* f = frame.get())
        talkSequence.Append(tween::LocalMoveY(f->transform(), 0.0f, frameMoveDuration).SetEase(engine::Ease::InOutCubic));
    else
        talkSequence.AppendInterval(frameMoveDuration);
    talkSequence.AppendInterval(introDelay);
    talkSequence.AppendCallback([this] { OnBackToTalkFinished(); });
    hasSequence_ = true;
    // Stops at the last line: with three lines the visits show 0, 1, 2 and then 2 again.
    talkIndex = std::min(talkIndex + 1, std::max(0, static_cast<int>(talkTextList.size()) - 1));
}

void BackToTalkController::StartResetToQueue() {
    Send<Command::TellQueueChangeAdamStateCommand>(EAdamState::ResetToQueue);
    Send<Command::ChangeAdamStateCommand>(EAdamState::ResetToQueue);
    Send<Command::ChangeVcamCommand>(EVcamState::Interaction);
}

void BackToTalkController::OnBackToTalkFinished() {
    // DoFlyAway stays silent while this flag is set, so bubbles pushed away during the sequence
    // make no sound until it is cleared here.
    if (birthModel) birthModel->isBackToTalkPlaying = false;
}

// ---- fences

void FenceGroupController::Start() {
    fenceAnimator = gameObject().GetComponent<engine::Animator>();
    if (auto* a = fenceAnimator.get()) a->SetSpeed(0.0f);
    birthModel = Model();
    if (birthModel) birthModel->dropCount.Subscribe(*this, [this](int count) { OnDropCountChanged(count); });
}

void FenceGroupController::OnDropCountChanged(int count) {
    // An exact match, so with a limit of 5 the counts 6, 7 and on do not repeat the sound and the
    // unlock.
    if (count != dropCountLimitToShowFence) return;
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 0.7f, [] {
        AudioKit::PlaySound(Sounds::L001_Fence_Rise, EAudioPlayerType::Sound);
    });
    if (auto* a = fenceAnimator.get()) a->SetSpeed(1.0f);
    UnlockAchievement("L001_A2");
}

}  // namespace Codes::Levels::L001::Container::ViewController
