/*
 * Drives the laser dot from three sources: player input, the model's control type and the model's
 * territory-game flag. Resting on a start mark sends a command, and the resulting model change
 * comes back through OnPaperGameActiveChanged, which narrows the dot's ranges and shows the game's
 * camera. Ending the match undoes this, with a freeze before the camera goes. All movement passes
 * through PerformMove and FreezePointer, which share canMove and lastMoveInput.
 */
#include "Codes/Levels/L069/LaserPointerSubActorController.h"

#include <algorithm>

#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L069 {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void LaserPointerSubActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    auto* model = Container::DailyMeetingContainer::StartingModel();
    model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
    model->IsPaperGameActive.Subscribe(*this, [this](bool active) { OnPaperGameActiveChanged(active); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyPaperIOResetEventArgs>::Create(this, [this](Sender, const Container::Event::NotifyPaperIOResetEventArgs& e) {
            // Only a reset of Adam's side stops the dot; nothing further happens when that freeze
            // ends.
            if (e.ResetBelong == GridBelong::Adam) FreezePointer(resetDuration, nullptr);
        }));
}

void LaserPointerSubActorController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    const bool holding = type == EPlayerControlType::LaserPointer;
    // A press seen under the former control type must not count, or its release could put the
    // pointer down later.
    pressSeen_ = false;
    SwitchInputEnabled(holding);
    if (auto* figure = adamWithLaserPointerSpineMeshRenderer.get()) figure->SetEnabled(holding);
    if (auto* laser = laserLineRenderer.get()) {
        if (holding) laser->TurnOn();
        else laser->TurnOff();
    }
}

void LaserPointerSubActorController::OnPaperGameActiveChanged(bool active) {
    if (active) {
        isInPaperGame = true;
        // Cleared at the start of a match, so a hold after it begins from zero.
        startTriggerHoldTime = 0.0f;
        KeepOnField(true);
        if (auto* cam = paperGameCamera.get()) cam->SetActive(true);
        return;
    }
    // The subscription's first call, with no match run yet, has nothing to end.
    if (isInPaperGame) EndPaperGame();
}

void LaserPointerSubActorController::KeepOnField(bool keep) {
    // Narrowing twice would save the field's ranges as the room's, and the room's own would be
    // lost.
    if (keep == keptOnField_) return;
    if (!keep) {
        screenXRange = roomXRange_;
        screenYRange = roomYRange_;
        keptOnField_ = false;
        return;
    }
    auto* edge = paperGameEdge.get();
    // With no border the flag stays false, so the dot keeps the room's ranges and the later call
    // with false changes nothing.
    if (!edge || edge->points().empty()) return;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const engine::Vector2& p : edge->points()) {
        // The edge's points are local, so each is taken to world space first. Points (-3,-2) and
        // (3,2) on an unrotated, unscaled object at (10,1) give x from 7 to 13 and y from -1 to 3.
        const engine::Vector3 w = edge->transform().TransformPoint({p.x, p.y, 0});
        // The first point sets all four bounds; starting from the zeros would stretch the box to
        // the origin, making minX 0 instead of 7 in that example.
        minX = first ? w.x : std::min(minX, w.x);
        maxX = first ? w.x : std::max(maxX, w.x);
        minY = first ? w.y : std::min(minY, w.y);
        maxY = first ? w.y : std::max(maxY, w.y);
        first = false;
    }
    // Saved before the two lines below overwrite them; this is the only copy of the room's ranges.
    roomXRange_ = screenXRange;
    roomYRange_ = screenYRange;
    screenXRange = {minX, maxX};
    screenYRange = {minY, maxY};
    keptOnField_ = true;
}

void LaserPointerSubActorController::EndPaperGame() {
    KeepOnField(false);
    isInPaperGame = false;
    // The ranges are back at once, but the camera stays on until the freeze runs out, 5 s by
    // default.
    FreezePointer(paperGameEndDuration, [this] { HidePaperGameCamera(); });
}

void LaserPointerSubActorController::HidePaperGameCamera() {
    if (auto* cam = paperGameCamera.get()) cam->SetActive(false);
}

void LaserPointerSubActorController::OnTriggerStay2D(engine::Collider2D& other) { OnPointerTriggerStay(other); }

void LaserPointerSubActorController::OnPointerTriggerStay(engine::Collider2D& other) {
    auto* model = Model();
    if (!model || model->PlayerControlType.Value() != EPlayerControlType::LaserPointer || isInPaperGame) return;
    auto* mark = other.gameObject().GetComponent<PaperGameStartTriggerDetector>();
    if (!mark) return;
    // Stay callbacks come once per physics step, so the fixed step is the time each one stands
    // for.
    const float step = engine::Time::fixedDeltaTime();
    // At 0.01 s a step the limit below is 1.995: the 199th step, at about 1.99, is still short and
    // the 200th passes.
    startTriggerHoldTime += step;
    // Counted in whole steps: 200 steps of 0.01 s are the 2 s, though their float sum falls a
    // hair short of it.
    if (startTriggerHoldTime < startPaperGameHoldDuration - step / 2) return;
    if (!StartsATerritoryGame(*mark)) {
        // The next try needs a full hold again, which also keeps the scene search below from
        // running on every further step.
        startTriggerHoldTime = 0.0f;
        if (!loggedMarkWithoutGame_)
            engine::Log::Error(engine::Format("LaserPointerSubActorController: the start mark \"{0}\" belongs to no territory game of the scene; "
                                              "holding the dot on it starts nothing", mark->gameObject().name()));
        loggedMarkWithoutGame_ = true;
        return;
    }
    // The hold time is not cleared here; the model's change does it in OnPaperGameActiveChanged.
    Send<Container::Command::TogglePaperGameCommand>(true);
}

// Compares addresses, so the mark must be the very component a game refers to. Either kind of game
// will do, and an empty startTrigger never matches.
bool LaserPointerSubActorController::StartsATerritoryGame(const PaperGameStartTriggerDetector& mark) const {
    // Looked up once per completed hold, not per frame.
    for (auto* game : engine::FindObjectsOfType<Container::ViewController::PaperIOController>(true))
        if (game->startTrigger.get() == &mark) return true;
    for (auto* game : engine::FindObjectsOfType<Container::ViewController::PaperIOGameManager>(true))
        if (game->startTrigger.get() == &mark) return true;
    return false;
}

void LaserPointerSubActorController::FreezePointer(float seconds, std::function<void()> completion) {
    // The old timer has to go first, or it would free the dot too early: with 2 s freezes begun at
    // 0 s and 1 s, it would do so at 2 s instead of 3 s.
    freezeTimer_.DisposableTimer.Dispose();
    canMove = false;
    // Calls the base directly, because the override would replace lastMoveInput with zero and a
    // direction still held would be lost.
    AbstractHandMainActorController::PerformMove({0, 0});
    freezeTimer_ = RxTimerExtension::AttachRxTimer(*this, seconds, [this, completion = std::move(completion)] {
        canMove = true;
        // Applies the latest input, including any that came during the freeze: a direction still
        // held moves the dot again, one released meanwhile leaves it still.
        AbstractHandMainActorController::PerformMove(lastMoveInput);
        if (completion) completion();
    });
}

void LaserPointerSubActorController::PerformMove(engine::Vector2 direction) {
    // Recorded even while frozen, so FreezePointer has the current direction to apply at the end.
    lastMoveInput = direction;
    if (canMove) AbstractHandMainActorController::PerformMove(direction);
}

void LaserPointerSubActorController::PerformInteraction(bool isPressed) {
    // The pointer goes down on the release of a press it had itself: a press that put it down
    // at once would reach Adam's input, switched on by that very change, and pick it up again;
    // and the release of the press that picked it up must not put it straight down.
    if (isPressed) {
        pressSeen_ = true;
        return;
    }
    if (!pressSeen_) return;
    // Used up before the match check, so a press and release during a match leave nothing behind
    // for a later release.
    pressSeen_ = false;
    if (isInPaperGame) return;
    Send<Container::Command::ChangePlayerControlTypeCommand>(EPlayerControlType::WalkSpine);
}

}  // namespace Codes::Levels::L069
