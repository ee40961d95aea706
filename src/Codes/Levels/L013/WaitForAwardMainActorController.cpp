/*
 * Drives Adam through the hall: the model's standing place decides what his input does, changes of
 * that place set his look, layer and position, and trigger contacts lead to the hog timer or the
 * podium walk. The scripted parts are chains of tweens and timers in which one step's completion
 * starts the next. A fall runs from an interaction on the light through the Falling place, Fall,
 * DropTo and GetUp, with OnGround sent at the landing. Door and fence walks block input through
 * the lockout flag, while the drop and the podium walk freeze the body.
 */
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"

#include <limits>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"
#include "Codes/Levels/L013/Gameplay/SpotlightTriggerLocator.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Levels/L013/L013LevelFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013 {

using Container::EAdamStandingPlace;
using Container::ELightStatus;
using Gameplay::AdamDesignatedStagePosLocator;
using Gameplay::SpotlightTriggerLocator;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace Command = Container::Command;
namespace tween = engine::tween;

void WaitForAwardMainActorController::Play(const std::string& clip, bool instantly) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, instantly, true);
}

void WaitForAwardMainActorController::SetSkin(const std::string& skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

void WaitForAwardMainActorController::FaceRight(bool right) {
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

// Unfreezing still holds the rotation, so physics can move him again but not tip him over.
void WaitForAwardMainActorController::FreezeBody(bool frozen) {
    if (auto* mover = MoverController())
        mover->FreezeRigidbodySimulation(frozen, true,
                                         frozen ? engine::RigidbodyConstraints2D::FreezeAll : engine::RigidbodyConstraints2D::FreezeRotation);
}

void WaitForAwardMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The layer and the shadow scale are saved before the subscription, because its handler leads
    // to code that uses both: OnGround restores the layer, and DropTo grows the shadow back to
    // this scale after setting it to zero.
    initialLayer_ = gameObject().layer();
    if (auto* s = shadow.get()) shadowScale_ = s->localScale();
    if (auto* model = Container::WaitForAwardContainer::LiveModel())
        model->AdamStandingPlace.Subscribe(*this, [this](EAdamStandingPlace p) { OnStandingPlaceChanged(p); });
    // The award spot's and the lights' contacts arrive through OnTriggerEnter2D / Stay / Exit.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    LookBack(true);
}

void WaitForAwardMainActorController::LookBack(bool instantly) {
    // Set at once, even when the turn itself is delayed: an input that comes during the delay then
    // still takes the front branch of PerformMove, which cancels the pending turn.
    lookingBack = true;
    auto turn = [this] {
        SetSkin("Adam_Young_Gym_Back");
        if (auto* spine = GetAdamSpineController()) {
            spine->RebindCharacterConfig("Back");
            spine->ActInstantly(EActionType::Idle);
        }
        FaceRight(true);
    };
    if (instantly) {
        turn();
        return;
    }
    // A repeated call replaces the pending turn, so at most one is waiting and the delay counts
    // from the last call.
    lookBackTimer.DisposableTimer.Dispose();
    lookBackTimer = RxTimerExtension::AttachRxTimer(*this, lookBackDelay, turn);
}

void WaitForAwardMainActorController::PerformMove(engine::Vector2 input) {
    if (lockout) return;
    auto* model = Container::WaitForAwardContainer::LiveModel();
    // Without a live model he is handled as standing on the ground, so he can still walk.
    const EAdamStandingPlace place = model ? model->AdamStandingPlace.Value() : EAdamStandingPlace::OnGround;
    switch (Container::CheckedEnum(place, 4, "adamStandingPlace")) {
        case EAdamStandingPlace::OnGround:
            if (inDesignatedStagePos && input.x == 0.0f && input.y == 0.0f) {
                LookBack(false);
            } else if (lookingBack) {
                SetSkin("Adam_Young_Gym");
                if (auto* spine = GetAdamSpineController()) spine->RebindCharacterConfig("Default");
                lookingBack = false;
                lookBackTimer.DisposableTimer.Dispose();
            }
            // Runs for a zero input too, so the base also learns that he has stopped.
            BaseAdamMainActorController::PerformMove(input);
            break;
        case EAdamStandingPlace::OnCatwalk: BaseAdamMainActorController::PerformMove(input); break;
        case EAdamStandingPlace::OnLight:
            // On the light the input moves the light and not Adam: with the default magnitude of
            // 5, an input of (0.5, 0) pushes with (2.5, 0).
            ModelViewControllerExtension::SendCommand(*this, Command::AddSpotlightForceCommand(input * spotlightForceMag));
            break;
        // Input is dropped here by the standing place itself; the fall does not set lockout.
        case EAdamStandingPlace::Falling: break;
    }
}

void WaitForAwardMainActorController::PerformInteraction() {
    if (lockout) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    // The flow drops a split asked for while one runs. Leaving the light in the middle of a split
    // would lose the split for the fall, so the interaction waits. With no flow, or one of another
    // type, the check is passed over.
    if (auto* flow = dynamic_cast<L013LevelFlow*>(manager ? manager->GetCurrentFlow() : nullptr))
        if (flow->IsCutsceneInAnimation()) return;
    auto* model = Container::WaitForAwardContainer::LiveModel();
    if (model && model->AdamStandingPlace.Value() == EAdamStandingPlace::OnLight) {
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::Falling));
        // ManualControl is the state in which the light can be climbed, so giving it back here
        // lets Adam mount it again after the fall.
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchLightStatusCommand(ELightStatus::ManualControl));
        return;
    }
    BaseAdamMainActorController::PerformInteraction();
}

// The body and the interactable actor change layer together, so that both follow the collision
// rules of the same place.
void WaitForAwardMainActorController::SetLayers(int layer) {
    gameObject().SetLayer(layer);
    if (auto* actor = interactableActor.get()) actor->gameObject().SetLayer(layer);
}

void WaitForAwardMainActorController::ShowFigure(bool shown) {
    if (auto* spine = GetAdamSpineController()) {
        if (shown)
            spine->ShowSpineAnimObject();
        else
            spine->HideSpineAnimObject();
    }
}

void WaitForAwardMainActorController::AppearAtTarget() {
    if (auto* target = appearTarget.get()) {
        transform().SetPosition(target->position());
        // The target serves one arrival. Were it kept, landing from a later fall would also switch
        // to OnGround and carry him back to the old door's target instead of leaving him at the
        // drop point.
        appearTarget = nullptr;
    }
}

void WaitForAwardMainActorController::OnStandingPlaceChanged(EAdamStandingPlace place) {
    auto* material = overrideSpineMaterial.get();
    switch (Container::CheckedEnum(place, 4, "adamStandingPlace")) {
        case EAdamStandingPlace::OnGround:
            AppearAtTarget();
            if (material) material->ToggleMaterial(false);
            ShowFigure(true);
            // The start layer comes back here and not at Falling, so during the drop he keeps the
            // layer he had before it.
            SetLayers(initialLayer_);
            break;
        case EAdamStandingPlace::OnCatwalk:
            AppearAtTarget();
            if (auto* group = adamSortingGroup.get()) {
                group->SetSortingLayerID(Brinvale::Constants::SortingLayerId::Middle());
                group->SetSortingOrder(0);
            }
            if (material) material->ToggleMaterial(true);
            SetLayers(Brinvale::Constants::LayerId::OnlySelfAndWater);
            break;
        case EAdamStandingPlace::OnLight: ShowFigure(false); break;
        case EAdamStandingPlace::Falling:
            if (material) material->ToggleMaterial(false);
            ShowFigure(true);
            Fall();
            break;
    }
}

// Compares squared distances, which rank the points as true distances would. With the light at x =
// 0 and points at x = -3 and x = 2 on the same height, 9 loses to 4 and the second is chosen.
// Empty references are skipped, and without a light the first entry is taken.
engine::Transform* WaitForAwardMainActorController::NearestDropPoint() const {
    if (dropPoints.empty()) return nullptr;
    engine::Transform* chosen = dropPoints.front().get();
    auto* light = lightLocator.get();
    if (!light) return chosen;
    const engine::Vector3 l = light->position();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : dropPoints) {
        auto* point = ref.get();
        if (!point) continue;
        const float d = (point->position() - l).sqrMagnitude();
        if (d < best) {
            best = d;
            chosen = point;
        }
    }
    return chosen;
}

void WaitForAwardMainActorController::Fall() {
    // Chosen from where the light is as he lets go, so its movement during fallDelay does not
    // change where he lands.
    auto* point = NearestDropPoint();
    gameObject().SetActive(false);
    if (!point) {
        D::Err("WaitForAwardMainActorController: a fall without a drop point");
        return;
    }
    engine::Ref<engine::Transform> target(point);
    // The timer is tied to Adam's object and runs while the object is hidden.
    RxTimerExtension::AttachRxTimer(*this, fallDelay, [this, target] {
        gameObject().SetActive(true);
        if (auto* p = target.get()) DropTo(*p);
    });
}

void WaitForAwardMainActorController::DropTo(engine::Transform& point) {
    D::Log("Dropping to " + point.gameObject().name());
    // Adam's own transform goes to the landing point at once; only the figure below it is raised
    // and falls. The shadow therefore lies on the right spot from the start.
    transform().SetPosition(point.position());
    // Held frozen through the whole drop and the standing up; the last step of GetUp releases him.
    FreezeBody(true);
    Play("FallDown");
    FaceRight(false);
    if (auto* s = shadow.get()) {
        s->SetLocalScale({0, 0, 0});
        // Takes the same time as the figure's fall, so the shadow reaches its full size as he
        // touches the ground.
        tween::Scale(*s, shadowScale_, fallTime).SetEase(engine::Ease::InExpo);
    }
    auto* spine = GetAdamSpineController();
    auto* skeleton = spine ? spine->skeletonAnimation.get() : nullptr;
    if (!skeleton) return;
    engine::Transform& figure = skeleton->transform();
    const engine::Vector3 p = figure.localPosition();
    // With the defaults the figure starts 10 units above the landing point and comes down to local
    // height 0 in one second; x and z are kept.
    figure.SetLocalPosition({p.x, fallHeight, p.z});
    tween::LocalMoveY(figure, 0.0f, fallTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] {
        // The place changes at the landing, before he is up: layer and input are those of the
        // ground again while the frozen body still holds him.
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnGround));
        ModelViewControllerExtension::SendCommand(*this, Command::FallImpactCommand());
        GetUp();
    });
}

// Each pop swaps the pose at its largest scale, which covers the change. With the defaults he lies
// for 1 second, the first swap comes at 1.1, the second at 1.7, and he is free at 1.8 seconds.
// Without a skeleton there is nothing to animate, so the body is released at once.
void WaitForAwardMainActorController::GetUp() {
    auto* spine = GetAdamSpineController();
    auto* skeleton = spine ? spine->skeletonAnimation.get() : nullptr;
    if (!skeleton) {
        FreezeBody(false);
        return;
    }
    engine::Ref<engine::SkeletonAnimation> figure(skeleton);
    engine::Transform& t = skeleton->transform();
    const float half = punchTime * 0.5f;
    tween::NewSequence()
        .AppendInterval(midStandDelay)
        .Append(tween::Scale(t, punchScale, half).SetEase(engine::Ease::OutQuad))
        .AppendCallback(*this, [this, figure] {
            // A time scale of 0 holds the clip still as a single pose. The second pop has to set
            // it back to 1, or the Idle animation would stand still as well.
            if (auto* f = figure.get()) f->timeScale = 0.0f;
            Play("UntieShoelaces", true);
        })
        .Append(tween::Scale(t, 1.0f, half).SetEase(engine::Ease::InQuad))
        .AppendInterval(fullStandDelay)
        .Append(tween::Scale(t, punchScale, half).SetEase(engine::Ease::OutQuad))
        .AppendCallback(*this, [this, figure] {
            if (auto* f = figure.get()) f->timeScale = 1.0f;
            if (auto* s = GetAdamSpineController()) s->ActInstantly(EActionType::Idle);
        })
        .Append(tween::Scale(t, 1.0f, half).SetEase(engine::Ease::InQuad))
        .AppendCallback(*this, [this] { FreezeBody(false); })
        .SetTarget(*this);
}

void WaitForAwardMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<AdamDesignatedStagePosLocator>()) inDesignatedStagePos = true;
    CheckSpotlightCall(other, true);
}

// Passes false for entered, so a light that stays on him cannot restart the hog timer but can
// still start the podium walk.
void WaitForAwardMainActorController::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<AdamDesignatedStagePosLocator>()) inDesignatedStagePos = true;
    CheckSpotlightCall(other, false);
}

void WaitForAwardMainActorController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<SpotlightTriggerLocator>()) spotlightHogTimer.DisposableTimer.Dispose();
    if (other.gameObject().GetComponent<AdamDesignatedStagePosLocator>()) inDesignatedStagePos = false;
}

// A walk number of 0 or 1 can only lead to the hog timer; from 2 on, the touch can call him to the
// podium. A locator without its spotlight counts as 0 and so can never end the level.
void WaitForAwardMainActorController::CheckSpotlightCall(engine::Collider2D& other, bool entered) {
    auto* locator = other.gameObject().GetComponent<SpotlightTriggerLocator>();
    if (!locator) return;
    auto* spotlight = locator->ownerSpotlight.get();
    const int walk = spotlight ? spotlight->GetCurrentWalkNum() : 0;
    if (walk < 2) {
        // The hog timer restarts on every enter of a calling light.
        if (!entered || spotlightHogAchieved) return;
        // If one light enters at 0 seconds and a second at 2, the default 3 seconds count from the
        // second, and the achievement comes at 5.
        spotlightHogTimer.DisposableTimer.Dispose();
        spotlightHogTimer = RxTimerExtension::AttachRxTimer(*this, spotlightHogTime, [this] {
            UnlockAchievement("L013_A0", kUnlockAfterLine);
            spotlightHogAchieved = true;
        });
        return;
    }
    // The check repeats while the light stays on him. The flag lets the first hit alone start the
    // walk; otherwise further tweens would pile up, each sending its own "End".
    if (inDesignatedStagePos && !walkingToPodium) WalkToPodium();
}

void WaitForAwardMainActorController::WalkToPodium() {
    walkingToPodium = true;
    FreezeBody(true);
    SetSkin("Adam_Young_Gym_Back");
    // Shared by the finished walk and the case without a target. The current flow is looked up on
    // arrival, not when the walk starts.
    auto arrive = [this] {
        Play("Idle_Back");
        auto* manager = Modules::GameManager::InstanceOrNull();
        ModelViewControllerExtension::SendCommand(
            *this, Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
    };
    auto* target = podiumWalkTarget.get();
    if (!target) {
        // Without a target the walk cannot be made; the ceremony still ends where he stands.
        D::Err(gameObject().name() + " : no podium walk target; the award ends without the walk to the podium");
        arrive();
        return;
    }
    D::Log("Started Adam walk to podium!");
    Play("Walk_Back");
    // Speed-based, so the last argument is units per second: 6 units at the default 3 take 2
    // seconds. The tween moves the transform directly, which works with the body frozen.
    tween::Move(transform(), target->position(), awardWalkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, arrive);
}

void WaitForAwardMainActorController::WalkToDoor(const engine::Vector3& target, float speed, engine::LiveHandler<void()> onComplete) {
    lockout = true;
    if (auto* spine = GetAdamSpineController()) spine->Act(EActionType::Walk);
    tween::LocalMove(transform(), target, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this, onComplete] {
            // Has to come before onComplete: a door pass that puts him on the catwalk sets the
            // "Middle" sorting layer, and doing this afterwards would overwrite it with
            // "Background".
            SetSortingLayer(Brinvale::Constants::SortingLayerId::Background());
            // Released before the callback, so whatever it starts may set a lockout of its own
            // without losing it here.
            lockout = false;
            if (onComplete) onComplete();
        });
}

// Three stages under one lockout: the gesture for openFenceAnimTime, the walk, then the gesture
// again. With the defaults and a target 3 units away that makes 1 + 1 + 1 = 3 seconds without
// input.
void WaitForAwardMainActorController::WalkThroughFence(const engine::Vector3& target, float speed) {
    lockout = true;
    Play("DryHands");
    RxTimerExtension::AttachRxTimer(*this, openFenceAnimTime, [this, target, speed] {
        if (auto* spine = GetAdamSpineController()) spine->Act(EActionType::Walk);
        tween::LocalMove(transform(), target, speed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete(*this, [this] {
                auto* spine = GetAdamSpineController();
                // Turns him round to the gate he has just passed: if he walked facing left he now
                // faces right, and the other way about.
                FaceRight(spine && spine->FacingDirection() == Direction::Left);
                Play("DryHands");
                // Closes the gate behind him as the second gesture begins; input stays blocked
                // until the gesture's time is over.
                ModelViewControllerExtension::SendCommand(*this, Command::ToggleFenceCommand());
                RxTimerExtension::AttachRxTimer(*this, openFenceAnimTime, [this] {
                    if (auto* s = GetAdamSpineController()) s->Act(EActionType::Idle);
                    lockout = false;
                });
            });
    });
}

void WaitForAwardMainActorController::StealTrophy(Interaction::TrophyInteractable& trophy) {
    hasTrophy = true;
    heldTrophy = &trophy;
    SetSkin("Adam_Young_Gym_HandsUp");
    if (auto* holder = trophyContainer.get()) {
        // The local values are reset after the change of parent, so they count from the holder and
        // the trophy sits exactly on it, whatever its offset on the podium was.
        trophy.transform().SetParent(holder, false);
        trophy.transform().SetLocalPosition({0, 0, 0});
        trophy.transform().SetLocalRotation(engine::Quaternion::identity());
        trophy.transform().SetLocalScale({1, 1, 1});
    }
    if (stolenTrophyAchieved) return;
    // Each theft counts from zero: with the default 6 seconds, a trophy given back after 5 and
    // stolen again needs the full 6 once more.
    stolenTrophyTimer.DisposableTimer.Dispose();
    stolenTrophyTimer = RxTimerExtension::AttachRxTimer(*this, stealTrophyTargetTime, [this] {
        UnlockAchievement("L013_A1", kUnlockAfterLine);
        stolenTrophyAchieved = true;
    });
}

// Ends the holding but leaves the trophy under its present parent; the caller gets it and has to
// place it. The result is null when none is held, and the skin is reset even then.
Interaction::TrophyInteractable* WaitForAwardMainActorController::ReturnTrophy() {
    auto* trophy = heldTrophy.get();
    heldTrophy = nullptr;
    hasTrophy = false;
    SetSkin("Adam_Young_Gym");
    stolenTrophyTimer.DisposableTimer.Dispose();
    return trophy;
}

// Changes the sorting layer alone; his order within the layer stays as it was.
void WaitForAwardMainActorController::SetSortingLayer(int sortingLayerId) {
    if (auto* group = adamSortingGroup.get()) group->SetSortingLayerID(sortingLayerId);
}

}  // namespace Codes::Levels::L013
