/*
 * Moves Vickey: she trails Adam along navigation paths, jumps to him when the street changes, and
 * is carried by tweens into and out of a train. Scripted moves raise isAutoMoving, which keeps
 * FollowAdam out, and isFollowing, whose changes switch her body between being placed by code and
 * being held by physics. EnterSubway leaves both raised for the ride, so ExitSubway has to follow
 * before she can trail Adam again.
 */
#include "Codes/Levels/L058/Container/ViewController/VickeyController.h"

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L058::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using EActionType = Scriptables::EActionType;

namespace {
constexpr float kPathRequestInterval = 1.0f;
constexpr float kIdleShare = 0.75f;
}  // namespace

// Looks Adam up on first need and tries again on later calls while he is not found, so callers
// must handle null.
UberRoadWaitMainActorController* VickeyController::Adam() {
    if (!mainActor)
        if (auto* manager = Modules::GameManager::InstanceOrNull())
            mainActor = manager->GetMainActor<UberRoadWaitMainActorController>();
    return mainActor.get();
}

void VickeyController::Act(bool walk) {
    if (auto* mover = _moverController.get())
        if (auto* spine = mover->spineController.get()) spine->Act(walk ? EActionType::Walk : EActionType::Idle);
}

void VickeyController::SetStencil(float value) {
    if (auto* mesh = meshRenderer.get())
        if (auto material = mesh->material()) material->SetFloat("_StencilRef", value);
}

void VickeyController::Start() {
    auto* model = UberRoadWaitContainer::StartingModel();
    model->CharacterSortingOrder.Subscribe(*this, [this](int order) {
        if (auto* mover = _moverController.get())
            if (auto* spine = mover->spineController.get())
                if (auto* animation = spine->skeletonAnimation.get()) animation->SetSortingOrder(order);
    });
    isFollowing.Subscribe(*this, [this](bool following) { OnFollowingChanged(following); });
    // Resolved before the street and exit subscriptions below, whose handlers set the stencil
    // through this renderer and do nothing without it.
    if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
    if (!overrideSpineMaterial && meshRenderer)
        overrideSpineMaterial = meshRenderer->gameObject().GetComponent<Common::Utils::SpineUtils::OverrideSpineMaterial>();
    model->CurrentStreet.Subscribe(*this, [this](Street s) { OnStreetChanged(s); });
    model->IsActorBusy.Subscribe(*this, [this](bool busy) {
        // As a trigger her collider stops blocking other bodies while the model reports the actor
        // busy.
        if (auto* collider = col2d.get()) collider->SetIsTrigger(busy);
    });
    model->IsExitingToAboveStreet.Subscribe(*this, [this](bool exiting) {
        if (auto* mover = _moverController.get())
            if (auto* spine = mover->spineController.get()) spine->SetSkin(exiting ? backSkin : defaultSkin);
        if (auto* over = overrideSpineMaterial.get()) over->ToggleMaterial(exiting);
        SetStencil(2.0f);
    });
}

void VickeyController::AutoMoving(bool value) {
    // Set before isFollowing, so that handlers of that change already see the new mode.
    isAutoMoving = value;
    isFollowing.SetValue(value);
}

void VickeyController::WalkToIntro() { SetLayer(Brinvale::Constants::SortingLayerName::Middle); }

void VickeyController::SetLayer(const std::string& sortingLayer) {
    if (auto* mover = _moverController.get())
        if (auto* spine = mover->spineController.get())
            if (auto* animation = spine->skeletonAnimation.get()) animation->SetSortingLayerName(sortingLayer);
}

void VickeyController::OnFollowingChanged(bool following) {
    auto* body = rb2d.get();
    auto* joint = joint2d.get();
    if (following) {
        // With the joint off and the body out of the simulation, physics cannot pull against the
        // positions that FollowAdam and the subway tweens write.
        if (joint) joint->SetEnabled(false);
        if (body) {
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            body->SetSimulated(false);
        }
        return;
    }
    if (joint) {
        const auto local = transform().localPosition();
        // The anchor moves to where she stands now before the joint is enabled; with the old
        // anchor it would drag her back to her previous stop.
        joint->SetConnectedAnchor({local.x, local.y});
        joint->SetEnabled(true);
    }
    if (body) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetSimulated(true);
    }
}

void VickeyController::OnStreetChanged(Street street) {
    if (auto* adam = Adam()) {
        transform().SetPosition(adam->transform().position() + engine::Vector3{0, 1, 0});
        if (auto* mover = _moverController.get())
            if (auto* spine = mover->spineController.get())
                if (auto* adamSpine = adam->GetAdamSpineController()) spine->SetFaceDirection(adamSpine->FacingDirection());
    }
    // Applied even when Adam is not found. Street::Station gets 1, just like the upper and lower
    // streets.
    SetStencil(street == Street::Underground ? 2.0f : 1.0f);
}

// Advances her by one fixed step, so it is meant to run once per physics step. Within flowDistance
// she stops and goes back to physics; beyond it she is moved along the path.
void VickeyController::FollowAdam() {
    auto* adam = Adam();
    if (!adam || isAutoMoving) return;
    const engine::Vector3 own = transform().localPosition(), target = adam->transform().localPosition();
    const float distance = engine::Vector3::Distance(own, target);
    const engine::Vector3 toward = target - own;
    // The length check avoids dividing by zero when she stands exactly on Adam.
    const engine::Vector2 direction = toward.magnitude() > 0.00001f ? engine::Vector2{toward.x, toward.y} / toward.magnitude() : engine::Vector2{0, 0};
    auto* spine = _moverController ? _moverController->spineController.get() : nullptr;
    if (distance <= flowDistance) {
        const auto* adamSpine = adam->GetAdamSpineController();
        const bool adamWalks = adamSpine && adamSpine->IsWalking();
        // While Adam walks she keeps her walk animation until she is well inside the range, which
        // prevents flicker at its edge. With a flowDistance of 4 she idles below 3; if Adam stands
        // still she idles anywhere within 4.
        if (spine && spine->IsWalking() && (!adamWalks || distance < kIdleShare * flowDistance)) Act(false);
        if (auto* body = rb2d.get()) body->SetVelocity({0, 0});
        isFollowing.SetValue(false);
        return;
    }
    float step = engine::Time::fixedDeltaTime() * flowSpeed;
    RequestPath();
    // Until a search has delivered points she stays where she is and isFollowing keeps its value.
    if (path.empty()) return;
    engine::Vector3 at = transform().position();
    // Spends the step across several points so that corners cost no speed. With a step of 0.5 and
    // points 0.2 and then 0.4 further on, she passes the first and ends 0.3 towards the second.
    while (!path.empty()) {
        const engine::Vector2 first = path.front();
        const float left = engine::Vector2::Distance({at.x, at.y}, first);
        if (!(step > left)) break;
        at = {first.x, first.y, 0};
        path.erase(path.begin());
        step -= left;
    }
    if (!path.empty()) at = engine::Vector3::MoveTowards(at, {path.front().x, path.front().y, 0}, step);
    transform().SetPosition(at);
    // The mover gets the straight direction to Adam, not that of the current path segment.
    if (auto* mover = _moverController.get()) mover->Move(direction);
    isFollowing.SetValue(true);
}

// Allows one search per kPathRequestInterval. The timer clears the pending flag, not the answer,
// so a search that never answers cannot block later ones; a missing map or Adam also costs the
// full wait.
void VickeyController::RequestPath() {
    if (isPathPending) return;
    isPathPending = true;
    ++pathRequests;
    RxTimerExtension::AttachRxTimer(*this, kPathRequestInterval, [this] { isPathPending = false; });
    auto* map = navMap.get();
    auto* adam = Adam();
    if (!map || !adam) return;
    const auto from = transform().position(), to = adam->transform().position();
    map->FindPath({from.x, from.y}, {to.x, to.y},
                  engine::LiveHandler<void(const std::vector<engine::Vector2>&)>::Bind(this, [this](const std::vector<engine::Vector2>& points) {
                      // The answer replaces the whole old path. Its first point is dropped as the
                      // place the search started from, which she may have left by now, so keeping
                      // it could turn her back.
                      path.assign(points.begin(), points.end());
                      if (!path.empty()) path.erase(path.begin());
                  }));
}

void VickeyController::EnterSubway(float duration, const engine::Vector3& target, SubwayDir dir) {
    // Comes before the tween so that neither FollowAdam nor the joint fights it. It stays on after
    // arrival, which keeps her in place for the ride.
    AutoMoving(true);
    Act(true);
    engine::tween::Move(transform(), target, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, dir] {
        if (auto* mover = _moverController.get())
            if (auto* spine = mover->spineController.get())
                spine->SetFaceDirection(dir == SubwayDir::Left ? SpineBaseController::Direction::Left : SpineBaseController::Direction::Right);
        Act(false);
        engine::tween::Kill(transform());
    });
}

// Relies on automatic moving still being on from EnterSubway, as it does not raise it itself.
void VickeyController::ExitSubway(float duration, const engine::Vector3& target) {
    Act(true);
    engine::tween::Move(transform(), target, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        // Released only on arrival, because the end of following anchors the joint at her current
        // local position, which must be the exit point.
        AutoMoving(false);
        Act(false);
        engine::tween::Kill(transform());
    });
}

}  // namespace Codes::Levels::L058::Container::ViewController
