/*
 * Runs the two parents' reactions to talks, hot dogs, Adam's state and the end of the level.
 * ParentController::Start calls the InitParent hook first, then registers the shared hot dog event
 * and subscribes to the flow, so a subclass adds its own listeners without overriding Start. Dad's
 * talk is a chain of bubble callbacks from OnTalkToDad to EndTalk, while Mom follows AdamState by
 * changing her parent transform.
 */
#include "Codes/Levels/L019/Container/ViewController/ParentControllers.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L019::Container::ViewController::Parents {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void ParentController::Start() {
    InitParent();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyGiveHotDogArgs>::Create(
                   this, [this](Sender, const Event::NotifyGiveHotDogArgs& e) { OnGiveHotDog(e.hotDog.get(), e.parent); }));
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void ParentController::OnGiveHotDog(engine::Transform* hotDog, EParent target) {
    // The event reaches both parents, so each drops the ones meant for the other.
    if (target != parent) return;
    if (hotDog && hotDogContainer) {
        // The parent is set first because the zero position is relative to it; the other way round
        // the hot dog would be centred on its old parent. If the hot dog or the container is
        // missing, the gift still counts as received.
        hotDog->SetParent(hotDogContainer.get(), true);
        hotDog->SetLocalPosition({0, 0, 0});
    }
    OnHotDogReceived();
}

ParentController::HeadPose ParentController::HeadPoseTowards(const engine::Vector2& from, const engine::Vector2& to,
                                                             const MorvLib::Types::MinMaxFloat& range) {
    // The angle is in degrees, and the head's unmirrored side is left, hence the half turn added
    // for points on that side. A point at (-1, 0.2) from the head gives about 168.7, then 348.7,
    // which wraps to -11.3 and fits the default range. A point at (1, 1) gives 45 with scale -1
    // and is clamped to 30.
    const float a = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
    HeadPose pose{1.0f, a + 180.0f};
    if (std::fabs(a) < 90.0f) pose = {-1.0f, a};
    const float shifted = pose.angle + 180.0f;
    const float u = shifted - 360.0f * std::floor(shifted / 360.0f) - 180.0f;
    pose.angle = MorvLib::Types::MinMaxExtensions::Clamp(range, u);
    return pose;
}

void ParentController::LookAt(const engine::Vector3& point) {
    auto* head = headRoot.get();
    if (!head) return;
    const auto from = head->position();
    const auto pose = HeadPoseTowards({from.x, from.y}, {point.x, point.y}, headRotRange);
    auto scale = head->localScale();
    // The x scale is replaced by exactly 1 or -1, so a head must not rely on any other x scale; y
    // and z are kept.
    head->SetLocalScale({pose.scaleX, scale.y, scale.z});
    auto euler = head->localEulerAngles();
    head->SetLocalEulerAngles({euler.x, euler.y, pose.angle});
}

void ParentController::OnEndEnter() {
    auto* model = WaitInAmusementContainer::LiveModel();
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? manager->GetMainActorComponent() : nullptr;
    // A missing model, manager or actor takes the default angle below, just like any state other
    // than Floating.
    if (model && model->AdamState.Value() == EAdamState::Floating && adam) {
        LookAt(adam->transform().position());
        return;
    }
    if (auto* head = headRoot.get()) {
        auto euler = head->localEulerAngles();
        head->SetLocalEulerAngles({euler.x, euler.y, defaultEndHeadRot});
    }
}

void DadController::InitParent() {
    // The sway starts at zero and is brought in by FadeIn when Dad talks.
    if (auto* swing = swingControl.get()) swing->multiply = 0;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTalkToDadArgs>::Create(
                   this, [this](Sender, const Event::NotifyTalkToDadArgs& e) { OnTalkToDad(e.giveCoins); }));
}

void DadController::SetHeadMirrored(bool mirrored) {
    if (auto* head = headRoot.get()) {
        auto s = head->localScale();
        head->SetLocalScale({mirrored ? -1.0f : 1.0f, s.y, s.z});
    }
}

void DadController::OnTalkToDad(bool giveCoins) {
    SetHeadMirrored(true);
    if (!giveCoins) {
        // This path skips GiveCoins, so the request itself has to start the sway.
        RequestHotDog(true);
        return;
    }
    RxTimerExtension::AttachRxTimer(*this, requestDelay, [this] { GiveCoins(); });
}

void DadController::GiveCoins() {
    if (auto* swing = swingControl.get()) swing->FadeIn(0.2f, 0.0f);
    if (auto* icon = hotDogIconGroup.get()) icon->gameObject().SetActive(false);
    if (auto* icon = coinIconGroup.get()) icon->gameObject().SetActive(true);
    auto* b = bubble.get();
    // Reads the purse when it runs, not when the bubble opens: 2 coins at opening and 3 at
    // hand-over give 8 with the default gift of 5.
    auto handOver = [this] {
        auto* model = WaitInAmusementContainer::LiveModel();
        const uint32_t total = (model ? model->NumCoins.Value() : 0u) + numCoinsToGive;
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchCoinCountCommand(total));
    };
    // Without a bubble neither callback would run, so both steps are done here in the same order.
    if (!b) {
        handOver();
        RequestHotDog(false);
        return;
    }
    b->OpenAndClose(bubbleShowTime, engine::LiveHandler<void()>::Bind(this, handOver),
                    engine::LiveHandler<void()>::Bind(this, [this] { RequestHotDog(false); }));
}

// Both icon groups share one bubble, so the coins are hidden before the hot dog is shown.
// startSway is false after GiveCoins, which has already faded the sway in.
void DadController::RequestHotDog(bool startSway) {
    if (startSway)
        if (auto* swing = swingControl.get()) swing->FadeIn(0.2f, 0.0f);
    if (auto* icon = coinIconGroup.get()) icon->gameObject().SetActive(false);
    if (auto* icon = hotDogIconGroup.get()) icon->gameObject().SetActive(true);
    auto* b = bubble.get();
    if (!b) {
        EndTalk();
        return;
    }
    b->OpenAndClose(bubbleShowTime, {}, engine::LiveHandler<void()>::Bind(this, [this] { EndTalk(); }));
}

// Undoes what the talk began, and must be reached on each path, or Dad would keep swaying with his
// head turned.
void DadController::EndTalk() {
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
    SetHeadMirrored(false);
}

void MomController::InitParent() {
    // Without a model there is no subscription, and she stays where the scene put her.
    if (auto* model = WaitInAmusementContainer::LiveModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void MomController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedEnum(state, 5, "adamState")) {
        case EAdamState::Sitting:
            if (auto* place = leftBenchContainer.get()) transform().SetParent(place, true);
            break;
        case EAdamState::Walking:
            if (auto* place = rightBenchContainer.get()) transform().SetParent(place, true);
            break;
        // In the air she keeps her last place: after Sitting, Walking, Ascending she is still
        // under the right one.
        case EAdamState::Ascending:
        case EAdamState::Floating:
        case EAdamState::Descending: break;
    }
}

// Dad leaves this hook empty, so only her hot dog unlocks anything.
void MomController::OnHotDogReceived() { UnlockAchievement("L019_A0", kUnlockAfterLine); }

}  // namespace Codes::Levels::L019::Container::ViewController::Parents
