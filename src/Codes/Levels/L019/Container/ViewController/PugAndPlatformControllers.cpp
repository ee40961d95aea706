/*
 * Tells the main actor whether Adam's floating body is over the platform, and swaps the pug's two
 * looks while it is petted. The platform works from trigger enter and exit through a cached actor
 * reference; the pug works from an event and a timer.
 */
#include "Codes/Levels/L019/Container/ViewController/PugAndPlatformControllers.h"

#include "Codes/Levels/L019/AmusementParkMainActorController.h"
#include "Codes/Levels/L019/Gameplay/AdamFloatLocator.h"
#include "Codes/Modules/GameManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L019::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// Looked up on first use and kept. While the manager or actor is missing the reference stays
// empty, so later calls try again and callers must handle null.
AmusementParkMainActorController* PlatformController::MainActor() {
    if (!cachedMainActor_) {
        if (auto* manager = Modules::GameManager::InstanceOrNull())
            cachedMainActor_ = manager->GetMainActor<AmusementParkMainActorController>();
    }
    return cachedMainActor_.get();
}

void PlatformController::OnTriggerEnter2D(engine::Collider2D& other) {
    // The locator must be on the collider's own object; parents are not searched, so Adam's other
    // colliders do not count.
    if (!other.gameObject().GetComponent<Gameplay::AdamFloatLocator>()) return;
    if (auto* adam = MainActor()) adam->SetOverPlatform(true);
}

void PlatformController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<Gameplay::AdamFloatLocator>()) return;
    if (auto* adam = MainActor()) adam->SetOverPlatform(false);
}

void PlatformPugController::Start() {
    // Puts the two looks in step before the first petting.
    ShowPetted(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPetPugArgs>::Create(this, [this](Sender, const Event::NotifyPetPugArgs& e) { OnPetPug(e.petDuration); }));
}

void PlatformPugController::ShowPetted(bool petted) {
    if (auto* look = idlePug.get()) look->gameObject().SetActive(!petted);
    if (auto* look = petPug.get()) look->gameObject().SetActive(petted);
}

void PlatformPugController::OnPetPug(float duration) {
    UnlockAchievement("L019_A3", kUnlockAfterLine);
    ShowPetted(true);
    // The event supplies the duration, so the petted look follows the petting it reports.
    RxTimerExtension::AttachRxTimer(*this, duration, [this] { ShowPetted(false); });
}

}  // namespace Codes::Levels::L019::Container::ViewController
