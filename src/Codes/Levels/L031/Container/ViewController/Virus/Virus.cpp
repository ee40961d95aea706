/*
 * Opens two sets of drifting windows after a delay and judges each close. A close button calls
 * CloseWindow, which reports through a command, and the owning panel answers the matching event.
 * The puzzle panel checks the order of the closes and, once solved, requests the action set, whose
 * panel checks that no window is left showing. The windows' isShowing flag ties this together: it
 * guards opening and closing, runs the respawn timer and decides when the action set is cleared.
 */
#include "Codes/Levels/L031/Container/ViewController/Virus/Virus.h"

#include <vector>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L031::Container::ViewController::Virus {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using engine::Vector3;

namespace {
constexpr const char* kSpawnLaterText = "Virus will spawn later...";
}

// ---------------------------------------------------------------- a window

void VirusWindowBase::Awake() { windowCollider = gameObject().GetComponent<engine::Collider2D>(); }

// An open window is left untouched, which lets the panels call this on their whole list and affect
// only the closed ones.
void VirusWindowBase::OpenWindow() {
    if (isShowing) return;
    gameObject().SetActive(true);
    if (auto* c = windowCollider.get()) c->SetEnabled(true);
    isShowing = true;
    // One of the four diagonals, each sign drawn alone.
    const float x = static_cast<float>(2 * engine::Random::Range(0, 2) - 1);
    const float y = static_cast<float>(2 * engine::Random::Range(0, 2) - 1);
    // Each sign is 2 * 0 - 1 = -1 or 2 * 1 - 1 = 1. Normalizing turns (1, -1) into about (0.71,
    // -0.71), so the speed is initSpeed and not 1.41 times that.
    if (auto* body = rigidbody2D.get()) body->SetVelocity(engine::Vector2(x, y).normalized() * initSpeed);
    if (auto* w = windowContainer.get()) {
        // A shrink from a recent close may still be running and would fight the growth over the
        // same scale.
        tween::Kill(*w);
        w->SetLocalScale(Vector3(0, 0, 0));
        tween::Scale(*w, 1.0f, fadeDuration).SetEase(engine::Ease::OutBack);
    }
}

void VirusWindowBase::CloseWindow() {
    if (!isShowing) return;
    // Cleared before ReportClosed, because the action panel's check gives up while any window is
    // showing; cleared later, the last close would not count as clearing the set. It also keeps a
    // second press during the shrink from being reported again.
    isShowing = false;
    if (auto* c = windowCollider.get()) c->SetEnabled(false);
    if (auto* body = rigidbody2D.get()) body->SetVelocity(engine::Vector2(0, 0));
    ReportClosed();
    if (auto* w = windowContainer.get()) {
        // Stops the opening growth when the window is closed within fadeDuration of appearing.
        tween::Kill(*w);
        tween::Scale(*w, 0.0f, fadeDuration).SetEase(engine::Ease::InBack);
    }
}

void ActionVirusWindowController::ReportClosed() { SendWhileLive(Command::CheckActionVirusClearStateCommand()); }

void ActionVirusWindowController::Update() {
    // Time counts only while the window is closed, and not at all once the panel has stopped the
    // respawn.
    if (isRespawnStopped || isShowing) return;
    respawnTimer += engine::Time::deltaTime();
    if (respawnTimer >= respawnTime) {
        // Reset before opening, so that the next closed spell is measured from zero.
        respawnTimer = 0.0f;
        OpenWindow();
    }
}

// The order goes with the report because the puzzle panel judges the sequence; the action panel
// needs no argument, as it looks at its whole list.
void PuzzleVirusWindowController::ReportClosed() { SendWhileLive(Command::CheckPuzzleVirusClearStateCommand(order)); }

// ---------------------------------------------------------------- the action virus

void ActionVirusPanelController::Start() {
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCheckActionVirusClearStateEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyCheckActionVirusClearStateEventArgs&) { OnCheckActionVirusClearState(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySpawnActionVirusEventArgs>::Create(
                   this, [this](Sender, const Event::NotifySpawnActionVirusEventArgs&) { OnSpawnActionVirus(); }));
}

void ActionVirusPanelController::OnSpawnActionVirus() {
    if (hasSpawnStarted) return;
    // Set when the spawn is scheduled, not when it happens, so a request during the delay does not
    // start a second timer.
    hasSpawnStarted = true;
    ScheduleSpawn();
}

void ActionVirusPanelController::ScheduleSpawn() {
    D::Info(kSpawnLaterText);
    // The timer is kept so that OnEndEnter can dispose it during the delay; windows and
    // achievement both hang on it, so neither follows then.
    spawnTimer = RxTimerExtension::AttachRxTimer(*this, spawnDelay, [this] { OnSpawnDelayElapsed(); });
}

void ActionVirusPanelController::OnSpawnDelayElapsed() {
    SpawnVirusImmediately();
    UnlockAchievement(kAchievementSpawned);
}

void ActionVirusPanelController::SpawnVirusImmediately() {
    for (auto& w : windowList)
        if (auto* window = w.get()) window->OpenWindow();
}

void ActionVirusPanelController::OnCheckActionVirusClearState() {
    // Nothing is stopped until the whole list has passed. With three windows and one still showing
    // this returns, and the two closed ones go on counting towards their respawn.
    for (auto& w : windowList)
        if (w.get() && w->IsShowing()) return;
    for (auto& w : windowList)
        if (auto* window = w.get()) window->StopRespawn();
    UnlockAchievement(kAchievementCleared);
}

void ActionVirusPanelController::OnEndEnter() { spawnTimer.DisposableTimer.Dispose(); }

// ---------------------------------------------------------------- the puzzle virus

void PuzzleVirusPanelController::Start() {
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCheckPuzzleVirusClearStateEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyCheckPuzzleVirusClearStateEventArgs& e) { OnCheckPuzzleVirusClearState(e.windowOrder); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySpawnPuzzleVirusEventArgs>::Create(
                   this, [this](Sender, const Event::NotifySpawnPuzzleVirusEventArgs&) { OnSpawnPuzzleVirus(); }));
}

void PuzzleVirusPanelController::OnSpawnPuzzleVirus() {
    // The same latch as the action panel's: one spawn for the panel, however often the download
    // button is pressed.
    if (hasSpawnStarted) return;
    hasSpawnStarted = true;
    ScheduleSpawn();
}

void PuzzleVirusPanelController::ScheduleSpawn() {
    D::Info(kSpawnLaterText);
    spawnTimer = RxTimerExtension::AttachRxTimer(*this, spawnDelay, [this] { OnSpawnDelayElapsed(); });
}

void PuzzleVirusPanelController::OnSpawnDelayElapsed() {
    SpawnVirusImmediately();
    UnlockAchievement(kAchievement);
}

void PuzzleVirusPanelController::SpawnVirusImmediately() {
    for (auto& w : windowList)
        if (auto* window = w.get()) window->OpenWindow();
}

// Relies on the windows holding the orders 0 to size - 1, one each. With three windows, closing 0
// makes nextOrder 1; closing 2 then sets it back to 0 and schedules a reset. Closing 0, 1, 2 in
// turn brings it to 3, the list's size, and the puzzle is solved.
void PuzzleVirusPanelController::OnCheckPuzzleVirusClearState(int order) {
    if (order != nextOrder) {
        nextOrder = 0;
        // Each close out of turn has its own reset, due 0.5 s after it (those already done are dropped).
        std::erase_if(pendingResets_, [](const TesskUtil::Core::FluentExt::RxTimerInfo& t) { return t.DisposableTimer.IsDisposed(); });
        pendingResets_.push_back(RxTimerExtension::AttachRxTimer(*this, kResetDelay, [this] { RespawnAll(); }));
        return;
    }
    nextOrder = order + 1;
    if (nextOrder >= static_cast<int>(windowList.size())) {
        // Solved: a reset still pending from an earlier close out of turn would undo it.
        for (auto& t : pendingResets_) t.DisposableTimer.Dispose();
        pendingResets_.clear();
        // Links the two sets: the action panel takes this request and starts its own delay.
        SendWhileLive(Command::SpawnActionVirusCommand());
    }
}

void PuzzleVirusPanelController::RespawnAll() {
    D::Info("The virus windows were closed out of turn: they open again");
    // Windows still open keep their drift, as OpenWindow ignores them. nextOrder is not touched
    // here; it went back to 0 at the wrong close.
    SpawnVirusImmediately();
}

void PuzzleVirusPanelController::OnEndEnter() { spawnTimer.DisposableTimer.Dispose(); }

// ---------------------------------------------------------------- the buttons

void ActionVirusCloseButton::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (auto* w = actionVirusWindow.get()) w->CloseWindow();
}

void PuzzleVirusCloseButton::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (auto* w = puzzleVirusWindow.get()) w->CloseWindow();
}

void VirusDownloadButton::OnInitialize() {
    InteractableItemStatic::OnInitialize();
    // Taken before any press moves the body. Read at press time instead, it could catch the body
    // half way and make that its new rest.
    if (auto* body = buttonBody.get()) restLocalPosition = body->localPosition();
}

void VirusDownloadButton::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (auto* body = buttonBody.get()) {
        // Also drops the delayed return of an earlier press, so quick presses restart the motion
        // and do not stack.
        tween::Kill(*body);
        tween::LocalMove(*body, Vector3(0, 0, 0), 0.05f);
        // Starts as the 0.05 s move to the local origin ends, so the whole press lasts 0.15 s.
        tween::LocalMove(*body, restLocalPosition, 0.1f).SetDelay(0.05f).SetEase(engine::Ease::OutBack);
    }
    SendWhileLive(Command::SpawnPuzzleVirusCommand());
}

void StarButton::OnInitialize() {
    InteractableItemStatic::OnInitialize();
    starRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void StarButton::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    tween::Kill(transform());
    tween::Scale(transform(), 0.65f, 0.05f);
    // Returns to a fixed 1.0 and not to the scale found at the press, so repeated presses cannot
    // shrink the star for good.
    tween::Scale(transform(), 1.0f, 0.1f).SetDelay(0.05f).SetEase(engine::Ease::OutBack);
    const bool wasStarred = isStarred;
    isStarred = !isStarred;
    // The old state picks the colour: on the first press wasStarred is false, so the star takes
    // starredColor. The flag flips even when there is no renderer to colour.
    if (auto* r = starRenderer.get()) r->SetColor(wasStarred ? engine::Color(1, 1, 1, 1) : starredColor);
}

}  // namespace Codes::Levels::L031::Container::ViewController::Virus
