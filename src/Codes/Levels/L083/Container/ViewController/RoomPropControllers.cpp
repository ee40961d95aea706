/*
 * Three independent props wait for a trigger, an event or a state change and answer with physics,
 * animation and commands. They keep no shared object between them: the item and the escape reach
 * Adam through commands to the level's model and container, and the delayed steps run on timers or
 * a tween sequence bound to the component. The item and the crack zone run their course once,
 * guarded by flags or a count, while the escape can be replayed and first undoes what its last run
 * left.
 */
#include "Codes/Levels/L083/Container/ViewController/RoomPropControllers.h"

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/L083/Gameplay/Locators.h"
#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Locators = Gameplay::Locators;

// ---------------------------------------------------------------- the falling item

const int FallingItemController::ShatteredHash = engine::Animator::StringToHash("Shattered");

void FallingItemController::Start() {
    // The body stays out of the simulation until OnDropItem, otherwise gravity could pull the item
    // down as soon as the level starts.
    if (auto* body = itemRigidbody.get()) body->SetSimulated(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropItemArgs>::Create(this, [this](Sender, const Event::NotifyDropItemArgs&) { OnDropItem(); }));
    if (auto* trigger = impactTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnImpact(*other);
        });
    }
}

// The flag is set before the body is looked up, so the first request counts as the drop even when
// no body is assigned. Without a main actor the item falls from where it rests.
void FallingItemController::OnDropItem() {
    if (alreadyFell) return;
    alreadyFell = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? manager->GetMainActor<WaitForScoldingMainActorController>() : nullptr;
    auto* body = itemRigidbody.get();
    if (!body) return;
    if (adam) {
        auto& item = body->transform();
        auto p = item.position();
        // The position is changed before the simulation is switched on, so the fall begins above
        // the head as it is now; Adam moving afterwards does not steer the item.
        p.x = adam->GetHeadPos().x;
        item.SetPosition(p);
    }
    body->SetSimulated(true);
}

// The head is tested first, so an object carrying both locators counts as the head. The stun is
// sent outside Shatter's guard, which is why a later touch of the head still stuns.
void FallingItemController::OnImpact(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (go.GetComponent<Locators::AdamHeadLocator>()) {
        Send<Command::SwitchAdamStateCommand>(EAdamState::Stunned);
        Shatter();
    } else if (go.GetComponent<Locators::FloorLocator>()) {
        Shatter();
    }
}

// An item that hits the head usually goes on to the floor, so this can be called twice; the flag
// keeps the second call from replaying the particles and starting another timer.
void FallingItemController::Shatter() {
    if (alreadyShattered) return;
    alreadyShattered = true;
    RxTimerExtension::AttachRxTimer(*this, simulationDisableDelay, [this] {
        if (auto* body = itemRigidbody.get()) body->SetSimulated(false);
    });
    if (auto* particles = shatterParticles.get()) particles->Play();
    if (auto* animator = boulderAnimator.get()) animator->SetBool(ShatteredHash, true);
}

// ---------------------------------------------------------------- the crack zone

const int CrackZoneController::CrackCountHash = engine::Animator::StringToHash("CrackCount");

void CrackZoneController::Start() {
    if (auto* zone = checkZone.get()) {
        engine::OnTriggerEnter2DAsObservable(zone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Locators::AdamImpactLocator>()) Crack();
        });
    }
}

// With cracksToCrater at 4, impacts 1, 2 and 3 take the first branch and impact 4 makes the
// crater.
void CrackZoneController::Crack() {
    ++crackCount;
    if (crackCount < cracksToCrater) {
        if (auto* particles = crackParticles.get()) particles->Play();
        Send<Command::ShakeCamCommand>(crackShakeStrength);
    } else {
        // Disabling the zone ends the trigger events that lead here, so the count stops at
        // cracksToCrater and the achievement timer is started once.
        if (auto* zone = checkZone.get()) zone->SetEnabled(false);
        if (auto* particles = craterParticles.get()) particles->Play();
        Send<Command::ShakeCamCommand>(craterShakeStrength);
        RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { Kit::UnlockAchievement("L083_A1", kLogThenUnlock); });
    }
    // The callback reads crackCount when it fires, not when it is started. Two impacts 0.1 s apart
    // with a delay of 0.2 s therefore both write the later count.
    RxTimerExtension::AttachRxTimer(*this, animatorDelay, [this] {
        if (auto* animator = crackAnimator.get()) animator->SetInteger(CrackCountHash, crackCount);
    });
}

// ---------------------------------------------------------------- the escape

const int EscapeController::EscapeHash = engine::Animator::StringToHash("Escape");
const int EscapeController::ResetHash = engine::Animator::StringToHash("Reset");

void EscapeController::Start() {
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void EscapeController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedAdamState(state)) {
        case EAdamState::Crawling:
        case EAdamState::Stunned:
        case EAdamState::InHeadSpace: break;
        case EAdamState::Escaping: PlayEscape(); break;
    }
}

// A running escape is killed first so that two sequences never drive the same animator and bubble.
// The flag escaped records that "Escape" was really triggered: a run killed during startDelay
// leaves it false, and the next run then has no reset to do.
void EscapeController::PlayEscape() {
    if (escapeSequence.IsActive()) escapeSequence.Kill();
    escapeSequence = engine::tween::NewSequence();
    if (escaped) {
        escaped = false;
        escapeSequence.AppendCallback(*this, [this] {
            if (auto* bubble = angerBubble.get()) bubble->HideBubble(0.0f, true);
            if (auto* animator = escapeAnimator.get()) animator->SetTrigger(ResetHash);
        });
    }
    // The intervals add up. With the defaults "Escape" comes at 0.8 s, the bubble at 1.8 s and the
    // return at 4.8 s.
    escapeSequence.AppendInterval(startDelay).AppendCallback(*this, [this] {
        escaped = true;
        if (auto* animator = escapeAnimator.get()) animator->SetTrigger(EscapeHash);
    });
    escapeSequence.AppendInterval(alarmDelay).AppendCallback(*this, [this] {
        if (auto* bubble = angerBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    });
    escapeSequence.AppendInterval(returnDelay).AppendCallback(*this, [this] { ReturnAdam(); });
    escapeSequence.SetTarget(*this);
}

// Adam is summoned before the state goes back to Crawling. That change also reaches
// OnAdamStateChanged, which ignores Crawling, so the sequence is not restarted from its own last
// step.
void EscapeController::ReturnAdam() {
    Send<Command::SummonAdamCommand>(true);
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
    Kit::UnlockAchievement("L083_A0", kLogThenUnlock);
}

}  // namespace Codes::Levels::L083::Container::ViewController
