/*
 * Moves the pug along its path and plays its reactions to events. Being alerted and being dropped
 * both lead into RunAlongPath, which starts from wherever the pug stands at that moment; being
 * picked up kills that run and switches the object off. Petting is separate from the run and uses
 * two timers, one inside the other. The event and model subscriptions are all made in Start and
 * tied to this component.
 */
#include "Codes/Levels/L005/Container/ViewController/PugController.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L005::Container::ViewController {

using Model::EAdamHoldingStatus;
using Model::EViewState;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void PugController::Start() {
    if (auto* model = Model())
        model->adamHoldingStatus.Subscribe(*this, [this](EAdamHoldingStatus status) {
            if (status != EAdamHoldingStatus::HoldingPug) return;
            if (auto* p = headSplashParticles.get()) p->Stop();
            // The run has to be killed here, or its tween would go on moving the hidden pug and
            // later run its completion.
            tween::Kill(transform());
            gameObject().SetActive(false);
        });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDogAlertEvent>::Create(this, [this](Sender, const Event::NotifyDogAlertEvent&) { OnDogAlert(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPetDogArgs>::Create(this, [this](Sender, const Event::NotifyPetDogArgs& a) { OnPetDog(a.flipPug); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropDogArgs>::Create(this, [this](Sender, const Event::NotifyDropDogArgs& a) { OnDropDog(a.dropPosition); }));
}

void PugController::SetBool(int id, bool value) {
    if (auto* a = pugAnimator.get()) a->SetBool(id, value);
}

void PugController::RunAlongPath() {
    if (auto* p = headSplashParticles.get()) p->Play();
    // An enabled spring joint would keep pulling at the body while the tween sets its position.
    if (auto* joint = springJoint2D.get()) joint->SetEnabled(false);
    SetBool(kIsRunning, true);
    auto* runPath = path.get();
    if (!runPath) return;
    const engine::Vector3 here = transform().position();
    runPath->transform().SetPosition(here);
    // Keeps a pug that is left of the first waypoint from heading for it: at x = 3 with a first
    // waypoint at x = 5, that one is dropped and the run goes on to the next. At most one is
    // removed for each run.
    if (!runPath->waypoints.empty() && here.x < runPath->waypoints.front().x) runPath->waypoints.erase(runPath->waypoints.begin());
    // A run still going would compete with the new one for the same transform.
    tween::Kill(transform());
    tween::PathOptions options;
    options.type = engine::PathType::Linear;
    options.mode = engine::PathMode::Full3D;
    options.resolution = 10;
    // SetSpeedBased makes the path's `duration` count as a speed, so a shortened path takes less
    // time at the same pace.
    tween::Path(transform(), runPath->waypoints, runPath->duration, options)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            SetBool(kIsRunning, false);
            gameObject().SetActive(false);
        });
}

void PugController::OnDogAlert() {
    RunAlongPath();
    auto* model = Model();
    if (model && model->viewState.Value() == EViewState::LookingAtStore) PlaySound(Sounds::L005_Pug_Bark);
    // Counted from the alert, not from the end of the run; no handler in this class cancels it.
    RxTimerExtension::AttachRxTimer(*this, timeBeforeForcedChase,
                                    [this] { Send<Command::DogForceChaseCommand>(); });
}

void PugController::OnDropDog(const engine::Vector3& position) {
    // The position comes first because RunAlongPath reads it to place the path and to choose the
    // first waypoint; the object is switched on again because picking it up switched it off.
    transform().SetPosition(position);
    gameObject().SetActive(true);
    RunAlongPath();
}

void PugController::OnPetDog(bool flip) {
    // With the defaults, petting shows from 0.2 s to 1.2 s after the event. The flip is put back
    // to false at the end, not to the value it had before.
    RxTimerExtension::AttachRxTimer(*this, petAnimDelay, [this, flip] {
        PlaySound(Sounds::L005_Pug_Pet);
        if (auto* r = pugSpriteRenderer.get()) r->SetFlipX(flip);
        SetBool(kIsPetting, true);
        RxTimerExtension::AttachRxTimer(*this, petDuration, [this] {
            if (auto* r = pugSpriteRenderer.get()) r->SetFlipX(false);
            SetBool(kIsPetting, false);
        });
    });
}

}  // namespace Codes::Levels::L005::Container::ViewController
