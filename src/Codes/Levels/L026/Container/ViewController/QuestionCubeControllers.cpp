/*
 * Lets Adam's head knock items out of a cube and sees each item through to its end. A valid hit
 * runs HandleHeadHit, Bump and SpawnItemWithDraw, which releases a hammer or a shell into
 * itemContainer and gives it a pointer back to the cube. Shells use that pointer to report their
 * end, which keeps the cube's count of live shells right. Items remove themselves on touches or
 * changes of Adam's state, and OnEndEnter clears whatever is left.
 */
#include "Codes/Levels/L026/Container/ViewController/QuestionCubeControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L026/Container/ViewController/PotControllers.h"
#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L026::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace Locators = Gameplay::Locators;
namespace tween = engine::tween;

using Locators::Carries;

// ---- the items

void QuestionCubeItemController::InitVelocity(bool hitLeftSide) {
    // A hit on the left half throws the item to the right, and the other way round.
    if (auto* body = rb2d.get()) body->SetVelocity({hitLeftSide ? xInitialVel : -xInitialVel, yInitialVel});
}

// Ends the item once, leaving a copy of the given template in its place. Several triggers may ask
// for this before the object is really gone; the first call wins and returns true, later ones
// return false and leave nothing behind.
bool QuestionCubeItemController::LeaveAndDestroy(const std::shared_ptr<engine::Prefab>& what) {
    if (poofed_ || gameObject().IsDestroyRequested()) return false;
    poofed_ = true;
    auto* parent = transform().parent();
    if (what) {
        // Created under the item's parent, not under the item, so that it outlives the destruction
        // below.
        auto& left = engine::Instantiate(*what, parent);
        left.transform().SetPosition(transform().position());
    } else {
        engine::Log::Error(name() + " : its puff (or confetti) template is not set");
    }
    engine::Destroy(&gameObject());
    return true;
}

void QuestionCubeItemController::Poof() { LeaveAndDestroy(poofVFX); }

void ShellController::InitVelocity(bool hitLeftSide) {
    QuestionCubeItemController::InitVelocity(hitLeftSide);
    // It rolls on the way it was thrown, away from Adam.
    movingLeft = !hitLeftSide;
}

void ShellController::Start() {
    if (auto* model = SneakOutContainer::StartingModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) {
            if (s == EAdamState::InPot) Poof();
        });
    if (auto* trigger = shellTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::ShellBounceTriggerLocator>(other)) Bounce();
        });
        // Body and head are separate colliders and may both touch the shell; the guard in Poof
        // makes that count once.
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::AdamBodyLocator>(other) || Carries<Locators::AdamHeadLocator>(other)) Poof();
        });
    } else {
        engine::Log::Error(name() + " : shellTrigger is not set");
    }
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { MaintainVelocity(); });
}

void ShellController::MaintainVelocity() {
    auto* body = rb2d.get();
    if (!body || Poofed()) return;
    const engine::Vector2 v = body->velocity();
    // Speed is tested before x is set again. A shell stopped by an obstacle shows up here as slow;
    // restoring x first would hide that on every step.
    if (v.magnitude() < minimumVelocity) {
        Poof();
        return;
    }
    // Only x is forced; y is kept so that falling goes on naturally.
    body->SetVelocity({movingLeft ? -xInitialVel : xInitialVel, v.y});
}

void ShellController::Poof() {
    // The base class has the same guard, but the count and the command below come before it, so a
    // second call would lower the cube's count twice.
    if (Poofed() || gameObject().IsDestroyRequested()) return;
    if (auto* cube = releasedBy.get()) cube->OnOwnShellDestroyed();
    SendWhileLive(Command::ShellDestroyedCommand());
    QuestionCubeItemController::Poof();
}

void HammerController::Start() {
    if (auto* body = rb2d.get()) body->SetAngularVelocity(angularVelocity);
    if (auto* model = SneakOutContainer::StartingModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) {
            if (s == EAdamState::WearingPot) Poof();
        });
    if (auto* c = col.get()) {
        engine::OnTriggerEnter2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<PotController>(other)) OnTouchPot();
        });
        engine::OnTriggerEnter2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::GroundLocator>(other)) OnTouchGround();
        });
    } else {
        engine::Log::Error(name() + " : col is not set");
    }
}

void HammerController::OnTouchPot() {
    // Tested before the command, so a hammer that is already ending cannot still fill the pot.
    if (Poofed() || gameObject().IsDestroyRequested()) return;
    MorvLib::Core::Logger::D::Log("The hammer landed in the pot!");
    SendWhileLive(Command::SwitchPotStateCommand(EPotState::HasHammer));
    // Called directly instead of through Poof, so that confetti appears and not the puff.
    LeaveAndDestroy(confettiVFX);
}

// ---- the cube

void QuestionCubeController::Start() {
    // Bumps aim at absolute heights built from this value, so a bump cut short by another cannot
    // shift the cube for good.
    restLocalY = transform().localPosition().y;
    hitScale = {hitSize, hitSize, 1};
    SneakOutContainer::StartingModel();
    if (auto* trigger = hitTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::AdamHeadLocator>(other)) HandleHeadHit(other);
        });
    } else {
        engine::Log::Error(name() + " : hitTrigger is not set");
    }
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void QuestionCubeController::HandleHeadHit(engine::Collider2D* other) {
    if (spawnLockout || !Carries<Locators::AdamHeadLocator>(other)) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? dynamic_cast<SneakOutMainActorController*>(manager->GetMainActorComponent()) : nullptr;
    if (!adam || !adam->CanHitQCube()) return;
    // With the head at x 1.0 and the cube at 1.5 this is true, and the item flies right, away from
    // Adam.
    Bump(other->transform().position().x < transform().position().x);
}

// Lift and scaling run side by side, each half of hitDuration out and half back; for 0.2 s the
// item appears at the top after 0.1 s. The end of the scaling lifts the lockout, so head hits
// during a bump are ignored.
void QuestionCubeController::Bump(bool hitLeftSide) {
    const float half = hitDuration * 0.5f;
    spawnLockout = true;
    // Tweens of an earlier bump would fight over the same height and scale. Their unlocking step
    // is lost with them, but the new scaling brings its own.
    tween::Kill(transform(), false);
    tween::LocalMoveY(transform(), restLocalY + hitHeight, half).SetEase(engine::Ease::OutCubic).OnComplete(*this, [this, hitLeftSide, half] {
        SpawnItem(hitLeftSide);
        tween::LocalMoveY(transform(), restLocalY, half).SetEase(engine::Ease::InCubic);
    });
    tween::Scale(transform(), hitScale, half).SetEase(engine::Ease::Linear).OnComplete(*this, [this, half] {
        tween::Scale(transform(), engine::Vector3{1, 1, 1}, half).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            spawnLockout = false;
        });
    });
}

// The draw is passed as an argument, so a chosen r gives a repeatable result.
void QuestionCubeController::SpawnItem(bool hitLeftSide) { SpawnItemWithDraw(hitLeftSide, engine::Random::value()); }

void QuestionCubeController::SpawnItemWithDraw(bool hitLeftSide, float r) {
    auto* container = itemContainer.get();
    if (!container) {
        engine::Log::Error(name() + " : itemContainer is not set");
        return;
    }
    auto* model = SneakOutContainer::LiveModel();
    // A hammer is offered only while the pot is Empty; with a plant or a hammer in it, or without
    // a live model, the cube gives a shell.
    const bool hammerAllowed = model && model->PotState.Value() == EPotState::Empty && !spawnedHammer;
    // The comparison is strict: with a hammerChance of 0.3, a draw of 0.29 gives the hammer and
    // 0.3 a shell.
    if (hammerAllowed && r < hammerChance) {
        if (!hammerItem) {
            engine::Log::Error(name() + " : hammerItem is not set");
            return;
        }
        auto& copy = engine::Instantiate(*hammerItem, container, false);
        auto* hammer = copy.GetComponent<HammerController>();
        spawnedHammer = hammer;
        if (hammer) {
            hammer->releasedBy = this;
            hammer->InitVelocity(hitLeftSide);
        }
        return;
    }
    if (!shellItem) {
        engine::Log::Error(name() + " : shellItem is not set");
        return;
    }
    auto& copy = engine::Instantiate(*shellItem, container, false);
    if (auto* shell = copy.GetComponent<ShellController>()) {
        shell->releasedBy = this;
        shell->InitVelocity(hitLeftSide);
    }
    ++numShellsActive;
    // Ended shells have been subtracted, so the target means shells alive at the same time: with a
    // target of 3, the third counts only while the first two still exist. The flag limits the
    // unlock to once per cube.
    if (!shellAchievementDone && numShellsActive >= numShellsTarget) {
        shellAchievementDone = true;
        UnlockAchievement("L026_A3");
    }
}

void QuestionCubeController::OnOwnShellDestroyed() { --numShellsActive; }

void QuestionCubeController::OnEndEnter() {
    auto* container = itemContainer.get();
    if (!container) return;
    // Goes by the container's children and not by releasedBy, so items of another cube sharing the
    // container end as well.
    for (auto* item : container->gameObject().GetComponentsInChildren<QuestionCubeItemController>()) item->Poof();
}

}  // namespace Codes::Levels::L026::Container::ViewController
