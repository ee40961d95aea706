/*
 * Moves each friend between hiding spots, fills and empties the friends' icons, hides the intro
 * group and slides a background along with a turning object. The first three subscribe in Start
 * and from then on react to events, flow steps or adamState, while the last one polls its target
 * each frame. One hide-to-another-spot event reaches both the spots and the icons, so a friend's
 * move and the emptying of its icon come from the same send.
 */
#include "Codes/Levels/L024/Container/ViewController/FriendsControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L024::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

// ---- HidingSpotsController ------------------------------------------------------------------

void HidingSpotsController::Start() {
    for (auto* spot : gameObject().GetComponentsInChildren<Gameplay::HidingObjectFriend>(false)) spots_.emplace_back(spot);
    if (spots_.empty()) return;
    // The draw is used directly as an index, so with 3 spots it has to be 0, 1 or 2; the check
    // above keeps an empty list away from it.
    currentSpotIndex_ = engine::Random::Range(0, SpotCount());
    ActivateSpot(currentSpotIndex_);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHideToAnotherSpotEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyHideToAnotherSpotEventArgs&) { HideToAnotherSpot(); }));
}

void HidingSpotsController::HideToAnotherSpot() {
    if (spots_.empty()) return;
    int r = engine::Random::Range(0, SpotCount());
    // Stepping on replaces a second draw. With 4 spots and spot 3 current, a draw of 3 gives (3 +
    // 1) % 4 = 0; with a single spot the result is 0 again, so that spot is just reset.
    if (r == currentSpotIndex_) r = (r + 1) % SpotCount();
    currentSpotIndex_ = r;
    ActivateSpot(r);
}

void HidingSpotsController::ActivateSpot(int k) {
    for (int i = 0; i < SpotCount(); ++i) {
        auto* spot = Spot(i);
        if (!spot) continue;
        if (i == k) {
            spot->gameObject().SetActive(true);
            spot->ResetSpot();
            // Which spot the friend hides at is drawn: routes follow it by this line.
            engine::Log::Info(engine::Format("{0} hides at spot {1}", friendType, k));
        } else {
            spot->gameObject().SetActive(false);
        }
    }
}

// ---- FriendsIconController ------------------------------------------------------------------

void FriendsIconController::TweenFill(float to, float duration) {
    auto* c = circle.get();
    if (!c) return;
    // A fill still running would go on writing the same property, so it is stopped before either
    // branch sets a new goal.
    tween::Kill(*c);
    if (duration <= 0.0f) {
        if (auto material = c->material()) material->SetFloat(fillProperty, to);
    } else {
        tween::MaterialFloat(*c, fillProperty, to, duration);
    }
}

void FriendsIconController::Start() {
    TweenFill(0.0f, 0.0f);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMarkFriendEventArgs>::Create(this, [this](Sender, const Event::NotifyMarkFriendEventArgs& e) {
            // Every friend's icon hears this event, so each one has to pick out its own friend.
            if (e.Friend == friendType) TweenFill(1.0f, circleAnimationDuration);
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHideToAnotherSpotEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyHideToAnotherSpotEventArgs&) { TweenFill(0.0f, circleAnimationDuration); }));
}

// ---- IntroFriendsGroupController ------------------------------------------------------------

void IntroFriendsGroupController::Start() {
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    if (auto* model = Container::WaitInHideSeekContainer::LiveModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) {
            // Subscribing delivers the current state at once; a start in LookingAround passes this
            // test by and leaves the animator alone.
            if (s == EAdamState::BeingCaught) {
                if (auto* a = animator.get()) a->SetTrigger("Hide");
            }
        });
}

void IntroFriendsGroupController::OnIntroductionEnter() {
    if (auto* a = animator.get()) a->SetTrigger("Hide");
}

// ---- BgGroupSyncWithRotation ----------------------------------------------------------------

float BgGroupSyncWithRotation::XForYaw(float yaw, const MorvLib::Types::MinMaxFloat& range) {
    while (yaw >= 360.0f) yaw -= 360.0f;
    while (yaw < 0.0f) yaw += 360.0f;
    // A yaw of -90 has become 270 here, so t is 0.75, and a range of -2 to 2 gives -2 + 0.75 * 4 =
    // 1.
    const float t = std::clamp(yaw / 360.0f, 0.0f, 1.0f);
    return range.Min + t * (range.Max - range.Min);
}

void BgGroupSyncWithRotation::Update() {
    auto* target = syncTarget.get();
    if (!target) return;
    auto p = transform().localPosition();
    p.x = XForYaw(target->localEulerAngles().y, syncRangeX);
    transform().SetLocalPosition(p);
}

}  // namespace Codes::Levels::L024::Container::ViewController
