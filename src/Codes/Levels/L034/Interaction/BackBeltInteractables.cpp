/*
 * Gates two touch reactions on Adam's place, which is read from the level's model at every touch.
 * InteractWith runs the base interaction first, wherever he is, and then goes on to FixDisplay or
 * PulsePlant. Those two make no check of their own, so a direct call works from anywhere.
 */
#include "Codes/Levels/L034/Interaction/BackBeltInteractables.h"

#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L034::Interaction {

using Container::EAdamStatus;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// Without a live model the answer is false, and the touch gets the base interaction alone.
bool OnBackBelt() {
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    return model && model->AdamStatus.Value() == EAdamStatus::OnBackBelt;
}
}  // namespace

int DisplayInteractable::FixParameterHash() {
    static const int id = engine::Animator::StringToHash("Fix");
    return id;
}

void DisplayInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (OnBackBelt()) FixDisplay();
}

void DisplayInteractable::FixDisplay() {
    if (isFixed) return;
    if (auto* a = displayGroupAnimator.get()) a->SetBool(FixParameterHash(), true);
    if (auto* s = soundControl.get()) s->PlayFixDisplaySound();
    // Set even when the animator or the sound is missing, so later calls return before a second
    // unlock timer starts.
    isFixed = true;
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { UnlockAchievement("L034_A2"); });
}

void PlantInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (OnBackBelt()) PulsePlant();
}

void PlantInteractable::PulsePlant() {
    if (auto* p = pulseBend.get()) p->PulseBend();
    if (auto* s = soundControl.get()) s->PlayTouchPlantSound();
}

}  // namespace Codes::Levels::L034::Interaction
