/*
 * Drives the visits from SantaClausController's Update, which advances one timer according to the
 * state held in the model. TryEnter tests the current way in, and ChangeState sends the new state
 * to the model and then applies its effects to that way's animator and father. WalkIn activates
 * the father, whose own Start walks him along his path and whose timer chain ends by triggering
 * the flow's Exit. The fire follows the model through its own subscription, but WalkIn can also
 * put it out directly.
 */
#include "Codes/Levels/L022/Container/ViewController/SantaClausControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L022::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
namespace tween = engine::tween;

namespace {
void TriggerOnCurrentFlow(WaitForGiftViewController& sender, const std::string& state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Without a game manager the command is still sent, with a null flow.
    sender.Send<Common::FrameworkContainer::TriggerStateCommand>(state, manager ? manager->GetCurrentFlow() : nullptr);
}
}  // namespace

// ---- the fire ----

void FireplaceFireController::Start() {
    if (auto* model = WaitForGiftContainer::LiveModel()) model->isFireOn.Subscribe(*this, [this](bool on) { OnFireChanged(on); });
}

void FireplaceFireController::TweenRim(const engine::Color& to, float delay) {
    auto* rim = fireRim.get();
    if (!rim) return;
    engine::Ref<engine::SpriteRenderer> rimRef(rim);
    // The tween reads and writes the colour through a Ref, so a renderer destroyed during the
    // delay or the fade is skipped instead of being used.
    tween::To<engine::Color>(
        [rimRef] { return rimRef ? rimRef->color() : engine::Color(); },
        [rimRef](engine::Color c) {
            if (auto* r = rimRef.get()) r->SetColor(c);
        },
        to, 0.25f)
        .SetDelay(delay)
        .SetTarget(*rim);
}

void FireplaceFireController::OnFireChanged(bool on) {
    // Each timer keeps its own copy of the value, so quick changes play out in order. Lit at 0 s
    // and put out at 0.1 s, the flames start at 0.25 s and stop at 0.35 s.
    RxTimerExtension::AttachRxTimer(*this, on ? fireOnDelay : fireOffDelay, [this, on] {
        if (on) {
            TweenRim(fireOnColor, 0.0f);
            if (auto* p = fireParticle.get()) p->Play();
        } else {
            // This delay adds to the timer's: with fireOffDelay at 0.25 s the flames stop at 0.25
            // s, and the rim fades from 0.5 s to 0.75 s after the change.
            TweenRim(fireOffColor, 0.25f);
            if (auto* p = fireParticle.get()) p->Stop();
        }
    });
}

// Skips the timer used for model changes, so the puff and the end of the flames come in the same
// call; only the rim waits 0.25 s. The model is not told.
void FireplaceFireController::FireForceOff() {
    if (auto* p = poofParticle.get()) p->Play();
    TweenRim(fireOffColor, 0.25f);
    if (auto* p = fireParticle.get()) p->Stop();
}

// ---- the father ----

void DadChristmasSpineController::Play(const char* clip, bool loop) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1, loop, false, true);
}

void DadChristmasSpineController::SetSkin(const char* skin) {
    if (auto* spine = spineController.get()) spine->SetSkin(skin);
}

void DadChristmasSpineController::Start() {
    Play("Walk", true);
    if (auto* spine = spineController.get()) spine->SetFaceDirection(faceLeft ? Spine::Direction::Left : Spine::Direction::Right);
    // The path has to be set in the scene: its completion is what starts the chain that leads to
    // Exit.
    if (auto* p = path.get()) p->CreateTween(transform()).SetTarget(*this).OnComplete(*this, [this] { OnCompleteMovement(); });
}

void DadChristmasSpineController::Burnt() {
    isBurnt = true;
    SetSkin(kSkinBurnt);
}

void DadChristmasSpineController::OnCompleteMovement() {
    Play("Idle_Back", true);
    if (auto* spine = spineController.get()) spine->SetFaceDirection(Spine::Direction::Right);
    // Copied so that the back skin now and the front skin 2 s later belong to the same pair,
    // whatever happens to isBurnt in between.
    const bool burnt = isBurnt;
    SetSkin(burnt ? kSkinBurntBack : kSkinBack);
    // Each appended timer counts from the end of the one before it, so after the path's end he
    // turns at 2.0 s, is shocked at 2.2 s and triggers Exit at 3.5 s.
    auto turn = RxTimerExtension::AttachRxTimer(*this, 2.0f, [this, burnt] {
        SetSkin(burnt ? kSkinBurnt : kSkinFront);
        Play("Idle", true);
    });
    auto shock = RxTimerExtension::AppendTimer(turn, 0.2f, [this] {
        Play("Shock", false);
        if (auto* cam = endCamera.get()) cam->gameObject().SetActive(true);
    });
    RxTimerExtension::AppendTimer(shock, 1.3f, [this] {
        D::Log("To exit manually");
        TriggerOnCurrentFlow(*this, StateMachineDefaultDefines::Exit);
    });
}

// ---- Santa Claus ----

engine::Animator* SantaClausController::WayAnimator(ESantaClausTryEnterWay way) const {
    switch (way) {
        case ESantaClausTryEnterWay::FromDoor: return anmDoorAndFather.get();
        case ESantaClausTryEnterWay::FromWindow: return anmWindowAndFather.get();
        case ESantaClausTryEnterWay::FromFireplace: return anmFurnaceAndFather.get();
    }
    // Reached only by a value outside the enum. ChangeState tests the animator and the father for
    // null, which also covers references left empty in the scene.
    return nullptr;
}

DadChristmasSpineController* SantaClausController::WayFather(ESantaClausTryEnterWay way) const {
    switch (way) {
        case ESantaClausTryEnterWay::FromDoor: return dadFromDoor.get();
        case ESantaClausTryEnterWay::FromWindow: return dadFromWindow.get();
        case ESantaClausTryEnterWay::FromFireplace: return dadFromFireplace.get();
    }
    return nullptr;
}

void SantaClausController::Update() {
    auto* model = WaitForGiftContainer::LiveModel();
    if (!model) return;
    const float dt = engine::Time::deltaTime();
    switch (model->santaClausState.Value()) {
        case ESantaClausState::Watching: TickWatching(dt); break;
        case ESantaClausState::Wait: TickWait(dt); break;
        // Neither timer runs in these two states, so nothing here leads out of them; that is what
        // makes WalkIn final.
        case ESantaClausState::WalkIn:
        case ESantaClausState::Hit: break;
    }
}

void SantaClausController::TickWait(float dt) {
    waitTimer += dt;
    if (waitTimer >= nextAttemptTime) TryEnter();
}

// Each call tests one way only. With door and window both locked and the default times, the door
// is tried at 30 s, the window between 39 and 48 s, and the fireplace between 48 and 66 s.
void SantaClausController::TryEnter() {
    auto* model = WaitForGiftContainer::LiveModel();
    if (!model) return;
    switch (CheckedEnum(model->santaClausTryEnterWay.Value(), 3, "santaClausTryEnterWay")) {
        case ESantaClausTryEnterWay::FromDoor:
            if (model->isDoorLocked.Value()) {
                Send<Command::ShakeDoorCommand>();
                // Sent before ChangeState, which reads the way from the model and so already works
                // on the next way's animator.
                Send<Command::ChangeSantaClausTryEnterWayCommand>(ESantaClausTryEnterWay::FromWindow);
                ChangeState(ESantaClausState::Wait);
            } else {
                ChangeState(ESantaClausState::Watching);
            }
            break;
        case ESantaClausTryEnterWay::FromWindow:
            if (model->isWindowLocked.Value()) {
                Send<Command::ShakeWindowCommand>();
                Send<Command::ChangeSantaClausTryEnterWayCommand>(ESantaClausTryEnterWay::FromFireplace);
                ChangeState(ESantaClausState::Wait);
            } else {
                ChangeState(ESantaClausState::Watching);
            }
            break;
        case ESantaClausTryEnterWay::FromFireplace: ChangeState(ESantaClausState::Watching); break;
    }
}

void SantaClausController::TickWatching(float dt) {
    auto* model = WaitForGiftContainer::LiveModel();
    if (!model) return;
    watchTimer += dt;
    // Tested before the time limit, so Adam leaving the bed in the very frame the limit is reached
    // still turns the visit back. The way is not advanced, and the next attempt tests the same
    // lock again.
    if (model->adamState.Value() != EAdamState::OnBed) {
        ChangeState(ESantaClausState::Wait);
    } else if (watchTimer >= watchTimeLimit) {
        ChangeState(ESantaClausState::WalkIn);
    }
}

// The command goes first, then the effects follow from the argument, not from the state read back
// from the model. Timers are reset here and nowhere else, so a state change that bypasses this
// method would carry on with old times.
void SantaClausController::ChangeState(ESantaClausState state) {
    Send<Command::ChangeSantaClausStateCommand>(state);
    auto* model = WaitForGiftContainer::LiveModel();
    if (!model) return;
    const auto way = CheckedEnum(model->santaClausTryEnterWay.Value(), 3, "santaClausTryEnterWay");
    auto* animator = WayAnimator(way);
    auto* father = WayFather(way);
    switch (state) {
        case ESantaClausState::Wait:
            waitTimer = 0;
            // A new delay is drawn on each entry to Wait, after a locked way as well as after a
            // watch broken off.
            nextAttemptTime = MorvLib::Types::MinMaxExtensions::RandomInRange(retryTimeRange);
            if (animator) animator->SetBool(isWatchingParameter, false);
            break;
        case ESantaClausState::Watching:
            watchTimer = 0;
            if (animator) animator->SetBool(isWatchingParameter, true);
            break;
        case ESantaClausState::WalkIn:
            TriggerOnCurrentFlow(*this, StateMachineDefaultDefines::End);
            // Only the fireplace looks at the fire; a father coming by door or window arrives
            // unburnt even while it is lit.
            if (way == ESantaClausTryEnterWay::FromFireplace && model->isFireOn.Value()) {
                if (auto* fire = fireplaceFireController.get()) fire->FireForceOff();
                if (auto* a = anmFurnaceAndFather.get()) a->SetTrigger(walkInTrigger);
                if (auto* dad = dadFromFireplace.get()) {
                    dad->gameObject().SetActive(true);
                    // Sets the flag that OnCompleteMovement reads at the end of his path, so it
                    // has to be called before he gets there.
                    dad->Burnt();
                    Send<Command::ForceSeeCommand>(&dad->transform());
                }
                // Depends only on the way and the lit fire: it is given even if no father is set
                // for the fireplace.
                UnlockAchievement("L022_A0");
            } else {
                if (animator) animator->SetTrigger(walkInTrigger);
                if (father) {
                    father->gameObject().SetActive(true);
                    Send<Command::ForceSeeCommand>(&father->transform());
                }
            }
            break;
        // Has no effect beyond the state command already sent above.
        case ESantaClausState::Hit: break;
    }
}

}  // namespace Codes::Levels::L022::Container::ViewController
