/*
 * Carries each thing in the dark from its spawn to its reward. The group's clock activates an
 * item, the item then polls the model's vision box every frame, and once it is seen a delayed
 * timer hides it and calls onSeen. Light, control type and vision box are read from the shared
 * model, so without a model neither items nor clock advance. The light going on takes everything
 * back to the start, except the hub's count.
 */
#include "Codes/Levels/L010/Container/ViewController/SpookyItems.h"

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L010::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// A missing manager or flow counts as not being in "Interaction", which pauses both the spotting
// and the spawn clock.
bool InInteraction() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    return flow && flow->IsInState(FlowMachine::StateMachineDefaultDefines::Interaction);
}
}  // namespace

// The comparisons are strict, so the box (0, 0, 0, 0) contains nothing: no x is both above 0 and
// below 0.
bool SpookyItemController::PointsInside(const engine::Vector4& box) const {
    auto* camera = engine::Camera::main();
    if (!camera) return false;
    auto inside = [&](const engine::Vector3& world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return s.x > box.x && s.x < box.y && s.y > box.z && s.y < box.w;
    };
    bool any = false;
    for (const auto& p : points) {
        if (!p) continue;
        any = true;
        if (!inside(p->position())) return false;
    }
    // Empty references are skipped above, so a list holding nothing but empty ones also falls back
    // to the item's own position.
    return any || inside(transform().position());
}

void SpookyItemController::Update() {
    if (seen_ || !InInteraction()) return;
    auto* model = Model();
    if (!model || model->IsLightOn.Value() || model->PlayerControlType.Value() == EPlayerControlType::HandControl) return;
    if (!PointsInside(model->VisionBox.Value())) return;
    // Set before the command and the timer, so later frames cannot start either of them again.
    seen_ = true;
    D::Log(gameObject().name() + " is seen");
    if (forceEyeMovement) {
        const engine::Vector3 focus = focusPoint ? focusPoint->position() : transform().position();
        ModelViewControllerExtension::SendCommand(*this, Command::ForceToSeeSpookyItemCommand(focus));
    }
    goneTimer_ = RxTimerExtension::AttachRxTimer(*this, goneDelay, [this] {
        gameObject().SetActive(false);
        if (onSeen) onSeen();
    });
}

void SpookyItemController::ResetItem() {
    // Without this a timer still running would hide the item and call onSeen after the reset,
    // counting a sighting that the light cut short.
    goneTimer_.DisposableTimer.Dispose();
    seen_ = false;
    gameObject().SetActive(false);
}

void SpookySpawnGroupController::Start() {
    for (auto& e : timetable)
        if (auto* item = e.item.get()) item->gameObject().SetActive(false);
    if (auto* model = Model()) model->IsLightOn.Subscribe(*this, [this](bool on) { OnLightChanged(on); });
}

void SpookySpawnGroupController::OnLightChanged(bool on) {
    if (auto* g = group.get()) g->SetActive(!on);
    if (!on) return;
    for (auto& e : timetable)
        if (auto* item = e.item.get()) item->ResetItem();
    clock_ = 0;
    next_ = 0;
}

void SpookySpawnGroupController::Update() {
    auto* model = Model();
    if (!model || model->IsLightOn.Value() || !InInteraction()) return;
    clock_ += engine::Time::deltaTime();
    // Entries must be in ascending spawnTime: with times 2, 5, 3 the third waits until 5. The loop
    // shows all entries due in one frame, and the small tolerance absorbs rounding in the summed
    // clock.
    while (next_ < timetable.size() && clock_ + 1e-6f >= timetable[next_].spawnTime) {
        if (auto* item = timetable[next_].item.get()) {
            item->gameObject().SetActive(true);
            D::Log(item->gameObject().name() + " appears");
        }
        // Advances for an empty item too, so it cannot block the entries behind it.
        ++next_;
    }
}

void SpookyItemSeenCallbackHub::SeeBasicSpookyItem() {
    ++seenCount_;
    if (seenCount_ >= spookyItemCountForSticker) UnlockAchievement("L010_A0");
}

void SpookyItemSeenCallbackHub::SeeHugeBear() {
    ModelViewControllerExtension::SendCommand(*this, Command::SeeHugeBearCommand());
    UnlockAchievement("L010_A1");
}

}  // namespace Codes::Levels::L010::Container::ViewController
