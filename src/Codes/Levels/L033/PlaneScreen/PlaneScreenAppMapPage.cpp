/*
 * Moves the map by two routes that share one body: pans write the transform's local position
 * directly, while flings hand the motion to physics. The flag updateRootPos joins them, set by an
 * opening or a fling and used up by the first accepted pan, which then fixes the root for the rest
 * of that drag. Clamping runs after both routes, so neither leaves the map outside its bounds. The
 * plane's flight runs apart from the page, from its own Start, and ends the level through one
 * guarded send.
 */
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenAppMapPage.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033::PlaneScreen {

using Container::EGameState;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the map page

void PlaneScreenAppMapPage::Start() {
    // OpenPage writes this value back to the map, so it has to be taken before an opening or a
    // drag has moved it.
    if (auto* map = mapTransform.get()) mapStartPosition = map->localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPanMapArgs>::Create(this, [this](Sender, const Event::NotifyPanMapArgs& e) { OnPanMap(e.Offset); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFlingMapArgs>::Create(this, [this](Sender, const Event::NotifyFlingMapArgs& e) { OnFlingMap(e.Velocity); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFirstInteractionWithMapInteractableArgs>::Create(
                   this, [this](Sender, const Event::NotifyFirstInteractionWithMapInteractableArgs&) { OnFirstInteractionWithMapInteractable(); }));
    // After a fling the body moves the map without any pan event, so the bounds are also enforced
    // on the physics step, whether or not the page is open.
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { ClampMapToBounds(); });
}

void PlaneScreenAppMapPage::OpenPage(bool closeCurrent) {
    PlaneScreenAppPage::OpenPage(closeCurrent);
    if (auto* map = mapTransform.get()) map->SetLocalPosition(mapStartPosition);
    // Without this, speed left from an earlier fling would carry the map off the start position
    // just restored.
    if (auto* body = mapRigidbody.get()) body->SetVelocity({0, 0});
    moveLockout = true;
    RxTimerExtension::AttachRxTimer(*this, moveLockoutOnOpen, [this] { EndMoveLockout(); });
    updateRootPos = true;
}

// The offset is the whole distance since the drag began, not a step since the last event, so it is
// added to a fixed root. With the root at x = 2, offsets of 0.5 and then 0.8 give 2.5 and then
// 2.8. The root is not clamped along with the map: with a maximum of 3, an offset of 1.5 shows 3,
// and the hand must come back past 1.0 before the map moves again.
void PlaneScreenAppMapPage::OnPanMap(const engine::Vector3& offset) {
    if (!IsOpen() || moveLockout) return;
    auto* map = mapTransform.get();
    if (!map) return;
    if (updateRootPos) {
        if (auto* body = mapRigidbody.get()) body->SetVelocity({0, 0});
        rootPos = map->localPosition();
        updateRootPos = false;
    }
    map->SetLocalPosition(rootPos + offset);
    ClampMapToBounds();
}

void PlaneScreenAppMapPage::OnFlingMap(const engine::Vector2& velocity) {
    if (!IsOpen() || moveLockout) return;
    if (auto* body = mapRigidbody.get()) body->AddForce(velocity * flingForceMult, engine::ForceMode2D::Force);
    // The body will now drift away from the old root; the next pan has to read the place anew or
    // the map would jump back.
    updateRootPos = true;
}

void PlaneScreenAppMapPage::ClampMapToBounds() {
    auto* map = mapTransform.get();
    if (!map) return;
    auto p = map->localPosition();
    const auto clamp = [](float v, const MorvLib::Types::MinMaxFloat& range) {
        if (v < range.Min) return range.Min;
        if (v > range.Max) return range.Max;
        return v;
    };
    const engine::Vector3 clamped{clamp(p.x, xBounds), clamp(p.y, yBounds), p.z};
    // The position is written just when a limit was crossed, so a map inside its bounds is left to
    // the physics body. For example, x = 3.4 with a maximum of 3 becomes 3, and z is kept.
    if (clamped.x != p.x || clamped.y != p.y) map->SetLocalPosition(clamped);
}

void PlaneScreenAppMapPage::OnFirstInteractionWithMapInteractable() {
    ++mapInteractions;
    // Equality makes the unlock happen on one touch: with 4, the fourth touch unlocks and the
    // fifth does not. Openings do not reset the count, so touches add up across visits to the
    // page.
    if (mapInteractions == mapInteractionsForAchievement) UnlockAchievement(kAchievement);
}

// ---------------------------------------------------------------- the plane on the map

void MapPlaneController::Start() {
    auto* icon = planeIcon.get();
    auto* target = planeTarget.get();
    if (!icon || !target) {
        // Without the icon the flight still lasts its time, so the level still ends.
        MorvLib::Core::Logger::D::Err("[" + gameObject().name() + "] planeIcon or planeTarget is missing: the flight is timed without its icon");
        RxTimerExtension::AttachRxTimer(*this, moveTime, [this] { OnFlightFinished(); });
        return;
    }
    // The target's local position is used as the icon's own, so both need parents with the same
    // space for the icon to land on the target.
    tween::LocalMove(*icon, target->localPosition(), moveTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*icon)
        .OnComplete(*this, [this] { OnFlightFinished(); });
}

void MapPlaneController::SendEnd() {
    if (endSent) return;
    // Set before sending, so a call that arrives while the command is being handled returns at
    // once.
    endSent = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                 manager ? manager->GetCurrentFlow() : nullptr));
}

void MapPlaneController::OnFlightFinished() {
    if (canEndLevelInBattleship) {
        SendEnd();
        return;
    }
    auto* model = Container::WaitInPlaneContainer::LiveModel();
    if (!model) return;
    // The handler may run inside Subscribe, before the returned handle is stored. Its own Dispose
    // then acts on the old, empty handle, which is why endSent is checked again after the
    // assignment.
    gameStateSubscription_ = model->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    // "End" is sent once: the watch ends with it (also when it came with the current value).
    if (endSent) gameStateSubscription_.Dispose();
}

void MapPlaneController::OnGameStateChanged(EGameState state) {
    if (endSent || state != EGameState::Inactive) return;
    SendEnd();
    gameStateSubscription_.Dispose();
}

}  // namespace Codes::Levels::L033::PlaneScreen
