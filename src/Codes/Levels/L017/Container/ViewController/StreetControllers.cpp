/*
 * Moves the street background, swaps the street's edges and drives the water truck. The first two
 * react to events registered in Start, while the truck runs on a timer and watches its own
 * position each frame.
 */
#include "Codes/Levels/L017/Container/ViewController/StreetControllers.h"

#include <cmath>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void StreetBackgroundController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStreetMoveArgs>::Create(this, [this](Sender, const Event::NotifyStreetMoveArgs&) {
            tween::LocalMoveX(transform(), leavePositionX, 10.0f).SetSpeedBased().SetEase(engine::Ease::InOutSine);
        }));
}

void EdgeController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAdamBeingHitArgs>::Create(this, [this](Sender, const Event::NotifyAdamBeingHitArgs& e) { OnAdamBeingHit(e.isBeingHit); }));
    // Puts the edges into the normal arrangement at once, whichever of them the scene left active.
    OnAdamBeingHit(false);
}

void EdgeController::OnAdamBeingHit(bool hit) {
    if (auto* c = edgeOnBeingHit.get()) c->gameObject().SetActive(hit);
    if (auto* c = edgeNormal.get()) c->gameObject().SetActive(!hit);
}

void WaterTruckController::Start() {
    // The -45.3 is in the parent's space, as is the position that Update compares with
    // waterSplashPosX.
    RxTimerExtension::AttachRxTimer(*this, waterTruckStartDelay, [this] { tween::LocalMoveX(transform(), -45.3f, moveDuration); });
}

void WaterTruckController::Update() {
    // The truck drives towards smaller x and may jump past the mark between two frames, hence a
    // comparison rather than equality. The flag stops later frames from sending the command again.
    if (hasPouredWater || transform().localPosition().x >= waterSplashPosX) return;
    hasPouredWater = true;
    ModelViewControllerExtension::SendCommand(*this, Command::PourWaterCommand());
}

}  // namespace Codes::Levels::L017::Container::ViewController
