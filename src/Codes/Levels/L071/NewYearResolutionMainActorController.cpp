/*
 * Plays Adam's part in each resolution minigame, driven by flow phases on one side and container
 * events on the other. Entering the interaction asks for the minigame to open; the toggle event
 * opens the thinking bubble and the timer event starts its countdown. The finish event plays a
 * reaction clip, and a timer as long as that clip then asks for the close. Clip lengths are read
 * once in InitActor and must be there before the first finish event.
 */
#include "Codes/Levels/L071/NewYearResolutionMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L071 {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using namespace Container::Event;

namespace {
// Each failure gives 0, which the finish handler uses as its wait, so a missing skeleton or clip
// shortens the pause but the close is still requested. Only a clip missing from a loaded skeleton
// is logged.
float L071ClipLength(Common::Characters::Spine::AdamDefaultSpineController* spine, const char* clip) {
    if (!spine) return 0.0f;
    auto* animation = spine->skeletonAnimation.get();
    if (!animation || !animation->skeletonData()) return 0.0f;
    const auto* found = animation->skeletonData()->FindAnimation(clip);
    if (!found) {
        D::Err(std::string("L071: Adam's skeleton has no clip ") + clip);
        return 0.0f;
    }
    return found->duration;
}
}  // namespace

void NewYearResolutionMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    auto* spine = GetAdamSpineController();
    shakeHeadDuration = L071ClipLength(spine, kShakeHead);
    writingDuration = L071ClipLength(spine, kWriting);
    auto& user = static_cast<Container::NewYearResolutionContainerUser&>(*this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyToggleResolutionMiniGameArgs>::Create(
                  this, [this](Sender, const NotifyToggleResolutionMiniGameArgs& a) { OnToggleResolutionMiniGame(a.isOpen); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyStartResolutionTimerArgs>::Create(
                  this, [this](Sender, const NotifyStartResolutionTimerArgs& a) { OnStartResolutionTimer(a.duration); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyFinishResolutionMiniGameArgs>::Create(
                  this, [this](Sender, const NotifyFinishResolutionMiniGameArgs& a) { OnFinishResolutionMiniGame(a.success); }));
    // Comes after the event registrations, so that a flow phase which opens the minigame finds
    // this actor already listening.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void NewYearResolutionMainActorController::Play(const char* clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void NewYearResolutionMainActorController::ActIdle() {
    if (auto* spine = GetAdamSpineController()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

void NewYearResolutionMainActorController::OnIntroductionEnter() { Play(kShakeHead); }

// Only sends the request. The bubble opens from the toggle event, so it also answers opens
// requested elsewhere.
void NewYearResolutionMainActorController::OnInteractionEnter() { Send<Container::Command::ToggleResolutionMiniGameCommand>(true); }

void NewYearResolutionMainActorController::OnToggleResolutionMiniGame(bool isOpen) {
    if (isOpen)
        OpenThinkingBubble();
    else
        CloseThinkingBubble();
}

void NewYearResolutionMainActorController::OpenThinkingBubble() {
    if (auto* bubble = timerThinkingBubble.get()) bubble->OpenBubbles();
    // Idle replaces the clip left from the introduction or from the last result, and does so even
    // when no bubble is assigned.
    ActIdle();
}

void NewYearResolutionMainActorController::CloseThinkingBubble() {
    if (auto* bubble = timerThinkingBubble.get()) bubble->CloseBubbles();
    ActIdle();
}

// Only the bubble's countdown starts here; the end of the minigame arrives separately, through the
// finish event.
void NewYearResolutionMainActorController::OnStartResolutionTimer(float duration) {
    if (auto* bubble = timerThinkingBubble.get()) bubble->StartTimer(duration);
}

// The wait matches the clip just started, because closing puts Adam back to idle and would cut the
// gesture short. With a writing clip of 2 seconds, the close is requested 2 seconds after a
// success.
void NewYearResolutionMainActorController::OnFinishResolutionMiniGame(bool success) {
    float wait = 0.0f;
    if (success) {
        D::Log("Recording resolution");
        Play(kWriting);
        wait = writingDuration;
    } else {
        D::Log("Discarding resolution");
        Play(kShakeHead);
        wait = shakeHeadDuration;
    }
    engine::AttachTimer(*this, wait, engine::LiveHandler<void()>::Bind(this, [this] { CloseResolutionMiniGame(); }));
}

// Sends the request and leaves the bubble alone; CloseThinkingBubble runs when the toggle event
// arrives with isOpen false.
void NewYearResolutionMainActorController::CloseResolutionMiniGame() {
    Send<Container::Command::ToggleResolutionMiniGameCommand>(false);
}

}  // namespace Codes::Levels::L071
