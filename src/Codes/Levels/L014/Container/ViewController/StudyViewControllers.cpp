/*
 * Runs the level's timeline and the mosquito's behaviour on timers, flow state calls and model
 * subscriptions. The intro's timer triggers Interaction, which lets the mosquito start flying; the
 * darkness phases wait for a separate level-state event. Each phase end writes IsDark, which sets
 * the mosquito's sorting layer and helps decide whether a swat counts. The last phase triggers
 * End, and only then is the result of the desk-item check turned into an achievement.
 */
#include "Codes/Levels/L014/Container/ViewController/StudyViewControllers.h"

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L014/Container/Interaction/StudyInteractables.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L014::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using SortingLayerName = Brinvale::Constants::SortingLayerName;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {

// Triggers a state on the game's current flow through the level's container.
template <class TSender>
void TriggerOnCurrentFlow(TSender& sender, const std::string& state) {
    // The flow is looked up at the moment of the trigger, not stored at Start. Without a game
    // manager the command is sent with a null flow.
    auto* manager = Modules::GameManager::InstanceOrNull();
    ModelViewControllerExtension::SendCommand(
        sender, Common::FrameworkContainer::TriggerStateCommand(state, manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace

// ---- IntroAnimationController

void IntroAnimationController::Start() {
    introAnimator = gameObject().GetComponent<engine::Animator>();
    if (auto* animator = introAnimator.get()) animator->SetEnabled(false);
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void IntroAnimationController::OnIntroductionEnter() {
    if (auto* animator = introAnimator.get()) animator->SetEnabled(true);
    RxTimerExtension::AttachRxTimer(*this, introDuration, [this] { EnterInteraction(); });
}

void IntroAnimationController::EnterInteraction() { TriggerOnCurrentFlow(*this, StateMachineDefaultDefines::Interaction); }

// ---- DarknessController

void DarknessController::Start() {
    // Subscribing delivers the current value at once, so isWatchWorn is up to date before TurnDark
    // below reads it.
    if (auto* model = Model()) model->IsWearingWatch.Subscribe(*this, [this](bool worn) { OnWatchWornChanged(worn); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLevelStateChangeArgs>::Create(
                   this, [this](Sender, const Event::NotifyLevelStateChangeArgs& a) { OnLevelStateChanged(a); }));
    // Only the picture is set here; the model already starts with IsDark true.
    TurnDark();
}

void DarknessController::OnLevelStateChanged(const Event::NotifyLevelStateChangeArgs& args) {
    // The 2 is the number of ELevelState values, so a new state needs this count changed along
    // with the cases.
    switch (CheckedEnum(args.levelState, 2, "levelState")) {
        case ELevelState::Interaction:
            if (darkTimerList.empty()) {
                // No phase can end, so nothing would ever end the level: it ends here instead.
                D::Err(name() + " : darkTimerList is empty, the darkness cycle ends at once");
                FinishCycle();
                return;
            }
            ScheduleNextToggle();
            break;
        case ELevelState::End: break;
    }
}

// Call it once per phase: each call attaches a timer for the current index, and it is
// ToggleDarkness that moves the index on.
void DarknessController::ScheduleNextToggle() {
    if (darkTimerIndex < 0 || darkTimerIndex >= static_cast<int>(darkTimerList.size())) return;
    RxTimerExtension::AttachRxTimer(*this, darkTimerList[static_cast<size_t>(darkTimerIndex)], [this] { ToggleDarkness(); });
}

// Ends one phase and starts the next. With darkTimerList {8, 5}, the room turns light after 8
// seconds and the index becomes 1; 5 seconds later it turns dark, the index becomes 2, the size of
// the list, and FinishCycle runs.
void DarknessController::ToggleDarkness() {
    auto* model = Model();
    // The direction comes from the model, not from the index. Without a model every phase end
    // counts as leaving the dark.
    const bool wasDark = model ? model->IsDark.Value() : true;
    const char* word;
    if (wasDark) {
        if (model) model->IsDark.SetValue(false);
        TurnLight();
        word = "light";
    } else {
        if (model) model->IsDark.SetValue(true);
        TurnDark();
        word = "dark";
    }
    // Read before the index moves on, so the logged length is that of the phase that has just
    // ended.
    const float length = darkTimerList[static_cast<size_t>(darkTimerIndex)];
    D::Log(std::string("Has turned ") + word + " after " + engine::ToText(length) + " seconds.");
    ++darkTimerIndex;
    if (darkTimerIndex < static_cast<int>(darkTimerList.size())) ScheduleNextToggle();
    else FinishCycle();
}

void DarknessController::FinishCycle() {
    // Must be set before TurnLight, which otherwise returns early while the watch is worn and
    // would leave the darkness group showing at the end.
    isCycleFinished = true;
    TurnLight();
    // The room is lit from here on: the model says so too (after a light last phase the step
    // above has just made it dark).
    if (auto* model = Model()) model->IsDark.SetValue(false);
    // Triggered last, so whatever reacts to End finds IsDark already false.
    TriggerOnCurrentFlow(*this, StateMachineDefaultDefines::End);
}

void DarknessController::ShowGroup(bool shown) {
    if (auto* group = objectGroup.get()) group->SetActive(shown);
}

void DarknessController::TurnDark() {
    ShowGroup(true);
    if (isWatchWorn && !isCycleFinished) return;
    // The flicker ends in the state it began with: shown at 0 s, hidden at 0.1 s, shown again at
    // 0.2 s.
    RxTimerExtension::AttachRxTimer(*this, kFlickerStep, [this] {
        ShowGroup(false);
        RxTimerExtension::AttachRxTimer(*this, kFlickerStep, [this] { ShowGroup(true); });
    });
}

void DarknessController::TurnLight() {
    // Leaves the group as it is, so a wearer of the watch keeps the dark view although IsDark is
    // already false.
    if (isWatchWorn && !isCycleFinished) return;
    // The mirror of the dark flicker: hidden at 0 s, shown at 0.1 s, hidden for good at 0.2 s.
    ShowGroup(false);
    RxTimerExtension::AttachRxTimer(*this, kFlickerStep, [this] {
        ShowGroup(true);
        RxTimerExtension::AttachRxTimer(*this, kFlickerStep, [this] { ShowGroup(false); });
    });
}

// ---- MosquitoController

void MosquitoController::Start() {
    // The renderer has to be taken before the subscription below, which calls OnDarkChanged at
    // once with the current value; without it the first sorting layer would not be set.
    if (auto* spine = spineBaseController.get()) mosquitoRenderer = spine->gameObject().GetComponent<engine::Renderer>();
    if (auto* model = Model()) model->IsDark.Subscribe(*this, [this](bool dark) { OnDarkChanged(dark); });
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { PlayLiving(); });
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void MosquitoController::OnDarkChanged(bool dark) {
    if (auto* r = mosquitoRenderer.get()) r->SetSortingLayerName(dark ? SortingLayerName::Front : SortingLayerName::Middle);
}

void MosquitoController::PlayLiving() {
    auto* spine = spineBaseController.get();
    if (!spine) return;
    spine->SetSkin(livingSkinName);
    spine->ForcePlayAnimation(flyAnimationName, 1.0f, true, false, true);
}

void MosquitoController::OnInteractionEnter() { interacting_ = true; }

void MosquitoController::Update() {
    if (interacting_) UpdateAction();
}

void MosquitoController::UpdateAction() {
    // isFlying covers the flight and the rest after it, so a new target is drawn only when the
    // rest timer has cleared it.
    if (isAlive_ && !isFlying) FlyToRandomTarget();
}

void MosquitoController::OnBeingHarmlessHit() {
    // isResting_ begins false and is set on landing, so a touch before the first landing or during
    // a flight does nothing.
    if (isAlive_ && isResting_) FlyToRandomTarget();
}

void MosquitoController::FlyToRandomTarget() {
    if (toTargets.empty()) {
        // Update comes back here every frame while the mosquito is idle, so the flag keeps the
        // error from filling the log.
        if (!reportedNoTargets_) D::Err(name() + " : toTargets is empty, the mosquito cannot fly");
        reportedNoTargets_ = true;
        return;
    }
    targetIndex = engine::Random::Range(0, static_cast<int>(toTargets.size()));
    // An empty entry starts no flight; isFlying stays false and the next Update draws again.
    if (auto* target = toTargets[static_cast<size_t>(targetIndex)].get()) FlyTo(*target);
}

void MosquitoController::FlyTo(engine::Transform& target) {
    auto* root = mosquitoRoot.get();
    if (!root) return;
    // A new flight ends the rest of the last landing: its timer would otherwise end this flight.
    restTimer_.DisposableTimer.Dispose();
    if (auto* ripples = soundsRippleInDark.get()) ripples->emission.enabled = true;
    const Direction facing = target.position().x > root->position().x ? Direction::Right : Direction::Left;
    // With speed 1 and a target 4 units away, a is 4 / 1 * 0.25 = 1: the shake fades in over 1
    // second and the flight lasts 3. The speed must not be zero, as it is the divisor.
    const float a = FadeInDuration(engine::Vector3::Distance(target.position(), root->position()));
    if (auto* shake = mosquitoShake.get()) shake->FadeIn(a, 0.0f);
    // The last flight's handle goes first (a flight still running goes on as before), so that
    // the new flight takes the tween memory it leaves.
    flightTween = engine::Tween();
    flightTween = tween::Move(*root, target.position(), 3.0f * a)
                      .SetEase(engine::Ease::OutCubic)
                      .OnStart(*this,
                               [this, facing] {
                                   isFlying = true;
                                   isResting_ = false;
                                   if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(facing);
                               })
                      .OnComplete(*this, [this] { OnLanded(); });
}

void MosquitoController::OnLanded() {
    if (auto* shake = mosquitoShake.get()) shake->FadeOut(0.2f, 0.0f);
    if (auto* ripples = soundsRippleInDark.get()) ripples->emission.enabled = false;
    isResting_ = true;
    // isFlying stays true until this timer fires, which holds Update back during the rest.
    // isResting_ stays true beyond that, until the next flight starts, so the mosquito can be hit
    // throughout.
    restTimer_ = RxTimerExtension::AttachRxTimer(*this, stopWaitingTime, [this] { isFlying = false; });
}

void MosquitoController::BeKilled() {
    if (!isAlive_) return;
    // The count before this hit decides: hits one and two see 0 and 1 and send the mosquito off,
    // the third sees 2 and kills it.
    const int before = hitCount++;
    if (before < 2) {
        FlyToRandomTarget();
        return;
    }
    // Stops Update and harmless touches from starting another flight, even when the rest timer
    // later clears isFlying.
    isAlive_ = false;
    flightTween.Kill();
    if (auto* spine = spineBaseController.get()) {
        spine->SetSkin(deadName);
        spine->ForcePlayAnimation(deadName, 1.0f, true, false, true);
    }
    D::Log("L014_A1");
    UnlockAchievement("L014_A1", kUnlockAfterLine);
}

// ---- TableMessCheckController

void TableMessCheckController::Start() {
    // Emptied first so that a repeated Start does not list items twice.
    tableItems.clear();
    for (auto* item : gameObject().GetComponentsInChildren<Interaction::TableItemInteractable>(false)) tableItems.emplace_back(item);
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void TableMessCheckController::CheckAllItemsHit() {
    // Empty references are skipped, so an item that is gone does not block the rest. With three
    // items of which two are hit, the third returns early and allItemsHit keeps its value.
    for (auto& item : tableItems)
        if (item && !item->IsHit()) return;
    allItemsHit = true;
}

void TableMessCheckController::OnEndEnter() {
    // The result is read only on entering End, so the last item has to be hit before then to earn
    // the achievement.
    if (!allItemsHit) return;
    D::Log("L014_A2");
    UnlockAchievement("L014_A2", kUnlockAfterLine);
}

}  // namespace Codes::Levels::L014::Container::ViewController
