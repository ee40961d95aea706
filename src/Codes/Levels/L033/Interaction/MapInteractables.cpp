/*
 * Gives the map's touch spots one shared path: InteractWith filters the touch, PlayReaction is the
 * step each kind of spot fills in, and a timer ends the rest that follows. Reactions work through
 * animator parameters, and a spot without an animator still reports, counts and rests.
 */
#include "Codes/Levels/L033/Interaction/MapInteractables.h"

#include <string>

#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L033::Interaction {

using TesskUtil::Core::FluentExt::RxTimerExtension;

void MapInteractable::OnInitialize() {
    WaitInPlaneInteractable::OnInitialize();
    firstInteraction = true;
    lockoutTime = defaultLockoutTime;
}

void MapInteractable::Trigger(int id) {
    if (auto* a = animator.get()) a->SetTrigger(id);
}

void MapInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitInPlaneInteractable::InteractWith(hit, actor);
    // The base interaction has already run here, so a touch during the rest still counts for it
    // but neither plays a reaction nor prolongs the rest.
    if (lockout || !actor) return;
    auto* hand = actor->GetMainController<WaitInPlaneMainActorController>();
    if (!hand || !hand->HandInScreen()) return;
    if (firstInteraction) {
        firstInteraction = false;
        SendWhileLive(Container::Command::FirstInteractionWithMapInteractableCommand());
    }
    PlayReaction();
    lockout = true;
    RxTimerExtension::AttachRxTimer(*this, lockoutTime, [this] { EndLockout(); });
}

void FootprintInteractable::OnInitialize() {
    MapInteractable::OnInitialize();
    auto* foot = bigFootContainer.get();
    auto* camera = renderTextureCamTransform.get();
    if (!foot || !camera) return;
    // The parent comes first because the local position read next depends on it: a foot at local
    // (3, -2, 5) under the camera ends at (0, 0, 5), its depth kept.
    foot->SetParent(camera, true);
    const auto p = foot->localPosition();
    foot->SetLocalPosition({0, 0, p.z});
}

void SeaEyeInteractable::PlayReaction() {
    open = !open;
    if (auto* a = animator.get()) a->SetBool(kOpenEye, open);
}

void TowerInteractable::PlayReaction() {
    ++numActivations;
    if (catInterval < 1 && !reportedInterval_) {
        reportedInterval_ = true;
        MorvLib::Core::Logger::D::Err("[" + gameObject().name() + "] catInterval " + std::to_string(catInterval) +
                                      " is below 1: the cat never shows");
    }
    // Testing for below 1 first keeps the modulo from dividing by zero. With catInterval 3,
    // reactions 1 and 2 show the saucer alone and reaction 3 the cat.
    if (catInterval < 1 || numActivations % catInterval != 0) {
        Trigger(kShowUFO);
        lockoutTime = defaultLockoutTime;
    } else {
        Trigger(kShowUFOCat);
        lockoutTime = catLockoutTime;
    }
}

}  // namespace Codes::Levels::L033::Interaction
