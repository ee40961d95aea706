/*
 * Runs two event-driven parts of the photo shoot: the bear's exit, which ends the level, and the
 * stages of the crime scene. The bear's steps are chained by timers, each started by the step
 * before. Each crime scene controller hears the same advance and photo events and compares them
 * with its own stage, so one advance event both hides the old stage and shows the next.
 */
#include "Codes/Levels/L075/Container/ViewController/BearAndCrimeScene.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L075::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;

void BearController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyCallBearArgs>(*this, [this] { OnCallBear(); });
}

void BearController::WalkOut() {
    D::Info("L075: the bear walks out");
    if (auto* animator = bearAnimator.get()) animator->SetTrigger(kOutHash);
    if (auto* spine = spineController.get()) spine->Act(EActionType::Walk);
    // With the default times, StopWalking comes 3 seconds after the call and TriggerEnd 5 seconds
    // later, 8 seconds in all.
    RxTimerExtension::AttachRxTimer(*this, walkTime, [this] { StopWalking(); });
}

void BearController::StopWalking() {
    D::Info("L075: the bear stands still");
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    RxTimerExtension::AttachRxTimer(*this, endDelay, [this] { TriggerEnd(); });
}

void BearController::TriggerEnd() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // The current flow goes along with the command, or null when there is no game manager.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

void CrimeSceneController::Start() {
    if (auto* trigger = exitTrigger.get()) {
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Other colliders leaving the trigger are ignored; only one carrying
            // PhotoTargetBoxLocator moves the crime on.
            if (other && other->gameObject().GetComponent<PhotoTargetBoxLocator>()) OnExitTriggerLeft(other);
        });
    }
    MorvLib::MVCContainer::Listen<Event::NotifyAdvanceCrimeSceneArgs>(
        *this, [this](const Event::NotifyAdvanceCrimeSceneArgs& e) { OnAdvanceCrimeScene(e.crimeScene); });
    MorvLib::MVCContainer::Listen<Event::NotifyTakePhotoArgs>(*this, [this](const Event::NotifyTakePhotoArgs& e) { OnTakePhoto(e.photoTarget); });
    // Every stage starts hidden and waits for an advance that names it.
    Deactivate();
}

void CrimeSceneController::Deactivate() {
    // Not active first: hiding the exit trigger under the box ends its contact, which must not
    // move the crime on a second time.
    activated = false;
    if (auto* locator = targetLocator.get()) locator->gameObject().SetActive(false);
    if (auto* group = sceneGroup.get()) group->gameObject().SetActive(false);
    if (auto* trigger = exitTrigger.get()) trigger->gameObject().SetActive(false);
}

void CrimeSceneController::OnAdvanceCrimeScene(ECrimeScene stage) {
    // An advance to Bury hides Murder here, while the Bury controller passes this check and shows
    // itself.
    if (stage != scene) {
        Deactivate();
        return;
    }
    if (auto* locator = targetLocator.get()) locator->gameObject().SetActive(true);
    if (auto* group = sceneGroup.get()) group->gameObject().SetActive(true);
    // The exit trigger is left hidden at this point; it appears once this stage has been
    // photographed.
    activated = true;
    D::Info(engine::Format("L075: the crime scene shows {0}", CrimeSceneName(scene)));
}

void CrimeSceneController::OnTakePhoto(EPhotoTarget target) {
    // Photo events also reach hidden stages, and activated keeps those from reacting.
    if (target != EPhotoTarget::CrimeScene || !activated) return;
    // Break returns before the exit trigger is shown, as no stage follows it.
    if (scene == ECrimeScene::Break) {
        Common::Kit::UnlockAchievement("L075_A3", kUnlockRule);
        return;
    }
    if (auto* trigger = exitTrigger.get()) trigger->gameObject().SetActive(true);
    D::Info(engine::Format("L075: {0} is photographed", CrimeSceneName(scene)));
}

void CrimeSceneController::OnExitTriggerLeft(engine::Collider2D*) { AdvanceToNextScene(); }

void CrimeSceneController::AdvanceToNextScene() {
    // Deactivate clears this flag before hiding the trigger, so an exit reported because of the
    // hiding stops here.
    if (!activated) return;
    switch (scene) {
        case ECrimeScene::Murder: SendWhileLive(Command::AdvanceCrimeSceneCommand(ECrimeScene::Bury)); return;
        case ECrimeScene::Bury: SendWhileLive(Command::AdvanceCrimeSceneCommand(ECrimeScene::Break)); return;
        case ECrimeScene::Break: return;
    }
}

}  // namespace Codes::Levels::L075::Container::ViewController
