/*
 * Walks scripted characters by tween and runs the street shoot that moves two of them from spot to
 * spot. A walk sets facing and animation first, then starts the tween, whose completion ends the
 * walk or destroys the walker. In the shoot, a timer brings both in, the photographer's arrival
 * starts a delay, and CheckSign then compares adamSignIndex with currentArea to move on or leave.
 * Her arrival callback keeps this cycle going; the performer just follows along.
 */
#include "Codes/Levels/L056/Container/ViewController/TheaterWalkers.h"

#include <cmath>
#include <cstdlib>

#include "Codes/Levels/L056/TheaterGateMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L056::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;
using Scriptables::EActionType;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {
void ActOn(SpineController* spine, EActionType type) {
    if (spine) spine->Act(type);
}
void LockFacing(SpineController* spine, SpineBaseController::Direction dir) {
    if (spine) spine->LockFacingDir(dir);
}
void SkinOn(SpineController* spine, const char* skin) {
    if (spine) spine->SetSkin(skin);
}
// An index out of range or an empty entry yields the walker's own position, so the walk goes
// nowhere but its completion still has a tween to follow. With three spots, index 3 does this.
engine::Vector3 SpotOf(const std::vector<engine::Ref<engine::Transform>>& spots, int index, const engine::Transform& fallback) {
    if (index < 0 || index >= static_cast<int>(spots.size()) || !spots[static_cast<size_t>(index)]) return fallback.position();
    return spots[static_cast<size_t>(index)]->position();
}
tween::PathOptions SideViewPath() { return {engine::PathType::Linear, engine::PathMode::Sidescroller2D, 10, false}; }
}  // namespace

// ---- Vickey

void VickeyController::MoveToThearter(std::function<void()> onComplete) { WalkTo(enterThearterPosition.get(), enterDuration, std::move(onComplete)); }

void VickeyController::MoveToProjectionRoom(std::function<void()> onComplete) {
    WalkTo(projectionRoomPosition.get(), leaveDuration, std::move(onComplete));
}

void VickeyController::WalkTo(engine::Transform* target, float duration, std::function<void()> onComplete) {
    ActOn(spineController.get(), EActionType::Walk);
    LockFacing(spineController.get(), SpineBaseController::Direction::Right);
    // The goal is read once, so a target that moves during the walk is not followed. Without a
    // target she walks on the spot and the callback still comes at the end.
    const engine::Vector3 to = target ? target->position() : transform().position();
    tween::Move(transform(), to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, onComplete = std::move(onComplete)] {
        // Idle is set before the callback, so an action the callback starts is not overwritten by
        // it.
        ActOn(spineController.get(), EActionType::Idle);
        if (onComplete) onComplete();
    });
}

// ---- paths

std::vector<engine::Vector3> WalkPoints(const engine::TweenPath* path, const engine::Transform* end) {
    // Both parts are optional: with neither a path nor an end the list is empty, and with an end
    // alone it holds that one point.
    std::vector<engine::Vector3> points;
    if (path) {
        points.push_back(path->transform().position());
        for (const auto& p : path->waypoints) points.push_back(p);
    }
    if (end) points.push_back(end->position());
    return points;
}

// ---- the photographer

void PhotographerController::Enter(float duration, std::function<void()> onComplete) {
    LockFacing(spineController.get(), SpineBaseController::Direction::Right);
    ActOn(spineController.get(), EActionType::Walk);
    // Spot 0 closes the entrance walk, which matches currentArea starting at 0.
    auto* spot = standingTransforms.empty() ? nullptr : standingTransforms.front().get();
    tween::Path(transform(), WalkPoints(enterPath.get(), spot), duration, SideViewPath())
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this, onComplete = std::move(onComplete)] { Arrive(onComplete); });
}

void PhotographerController::GotoArea(int index, float duration, std::function<void()> onComplete) {
    const engine::Vector3 to = SpotOf(standingTransforms, index, transform());
    // Faces the way she is about to go; when the spot has the same x as she does, the test fails
    // and she faces right.
    LockFacing(spineController.get(),
               transform().position().x > to.x ? SpineBaseController::Direction::Left : SpineBaseController::Direction::Right);
    // Arrive left her in the back skin, so the walking one has to be put on again before she
    // moves.
    SkinOn(spineController.get(), kWalkSkin);
    ActOn(spineController.get(), EActionType::Walk);
    tween::Move(transform(), to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, onComplete = std::move(onComplete)] {
        Arrive(onComplete);
    });
}

// Shared end of the entrance and of each move between areas. The callback comes last, when she
// already stands with her back turned.
void PhotographerController::Arrive(const std::function<void()>& onComplete) {
    SkinOn(spineController.get(), kBackSkin);
    ActOn(spineController.get(), EActionType::Idle);
    if (onComplete) onComplete();
}

void PhotographerController::Leave(float duration) {
    LockFacing(spineController.get(), SpineBaseController::Direction::Right);
    ActOn(spineController.get(), EActionType::Walk);
    SkinOn(spineController.get(), kWalkSkin);
    // No end point is passed, so the walk finishes at the path's last waypoint and not at a
    // standing spot.
    tween::Path(transform(), WalkPoints(leavePath.get(), nullptr), duration, SideViewPath())
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            D::Info("L056: the photographer has gone");
            // Leaving takes no callback, so nothing starts another delay and the shoot ends with
            // her.
            engine::Destroy(&gameObject());
        });
}

// ---- the performer

void PerformerController::Enter(float duration) {
    LockFacing(spineController.get(), SpineBaseController::Direction::Right);
    ActOn(spineController.get(), EActionType::Walk);
    auto* spot = standingTransforms.empty() ? nullptr : standingTransforms.front().get();
    tween::Path(transform(), WalkPoints(enterPath.get(), spot), duration, SideViewPath())
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { ActOn(spineController.get(), EActionType::Idle); });
}

void PerformerController::GotoArea(int index, float duration) {
    const engine::Vector3 to = SpotOf(standingTransforms, index, transform());
    LockFacing(spineController.get(),
               transform().position().x > to.x ? SpineBaseController::Direction::Left : SpineBaseController::Direction::Right);
    ActOn(spineController.get(), EActionType::Walk);
    tween::Move(transform(), to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        // Turns left after a move whichever way the walk went; after Enter the facing stays right.
        LockFacing(spineController.get(), SpineBaseController::Direction::Left);
        ActOn(spineController.get(), EActionType::Idle);
    });
}

void PerformerController::Leave(float duration) {
    LockFacing(spineController.get(), SpineBaseController::Direction::Right);
    ActOn(spineController.get(), EActionType::Walk);
    tween::Path(transform(), WalkPoints(leavePath.get(), nullptr), duration, SideViewPath())
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { engine::Destroy(&gameObject()); });
}

// ---- the shoot

void PhotographyController::Start() {
    engine::EveryUpdate(gameObject()).Subscribe(*this, [this](engine::Unit) { UpdateArrivalTimer(engine::Time::deltaTime()); });
    // A sign's index is compared with currentArea, so the signs must be listed in the same order
    // as the standing spots. Empty entries are passed over without shifting the numbers of the
    // others.
    for (size_t i = 0; i < standingSignTriggers.size(); ++i) {
        auto* sign = standingSignTriggers[i].get();
        if (!sign) continue;
        const int index = static_cast<int>(i);
        engine::OnTriggerEnter2DAsObservable(sign->gameObject()).Subscribe(*this, [this, index](engine::Collider2D* other) {
            // Only a collider whose own object carries the main actor's controller counts, so
            // other passers-by do not affect the shoot.
            if (other && other->gameObject().GetComponent<TheaterGateMainActorController>()) OnSignEnter(index);
        });
        engine::OnTriggerExit2DAsObservable(sign->gameObject()).Subscribe(*this, [this, index](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<TheaterGateMainActorController>()) OnSignExit(index);
        });
    }
}

void PhotographyController::UpdateArrivalTimer(float deltaTime) {
    if (!isArrivalPending) return;
    arrivalTimer += deltaTime;
    if (arrivalTimer < incomeTime) return;
    // Cleared before the two are sent in, so the entrance happens once however many frames follow.
    isArrivalPending = false;
    D::Info("L056: the photographer and the performer come in");
    if (auto* p = photographer.get()) p->Enter(enterDuration, [this] { ShootAsync(); });
    if (auto* p = performer.get()) p->Enter(enterDuration);
}

void PhotographyController::ShootAsync() {
    // The check is made once, when the delay runs out: Adam may step off and back on in between,
    // and only where he stands at that moment matters.
    RxTimerExtension::AttachRxTimer(*this, shootDelayTime, [this] { CheckSign(); });
}

void PhotographyController::CheckSign() {
    // Off every sign adamSignIndex is -1, which matches no area from 0 to 2, so the shoot ends.
    if (adamSignIndex == currentArea) {
        GotoNextArea();
        return;
    }
    D::Info(engine::Format("L056: the shoot ends at area {0}", currentArea));
    if (auto* p = photographer.get()) p->Leave(leaveDuration);
    if (auto* p = performer.get()) p->Leave(leaveDuration);
}

void PhotographyController::GotoNextArea() {
    const int next = (currentArea + 1) % 3;
    // The time grows with the number of areas crossed by index: 1 to 2 gives a factor of 1, and
    // the wrap from 2 to 0 gives 2.
    const float duration = toNextDuration * static_cast<float>(std::abs(next - currentArea));
    D::Info(engine::Format("L056: the shoot moves from area {0} to area {1}", currentArea, next));
    if (auto* p = photographer.get()) p->GotoArea(next, duration, [this] { ShootAsync(); });
    if (auto* p = performer.get()) p->GotoArea(next, duration);
    // Set while both are still walking. The next check waits for the photographer's arrival and
    // the delay, so it compares Adam's sign with the new area.
    currentArea = next;
}

}  // namespace Codes::Levels::L056::Container::ViewController
