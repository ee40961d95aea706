#pragma once
// The minigames of the resolutions and the sequencer that plays them.
//
// ResolutionMiniGameController is every minigame's base: set up once when it starts
// (InitMiniGame, then its object hidden), opened (shown, OnOpenMiniGame, then a resolution timer
// of `duration` asked for), resolved when that timer has run out (`resolved` set, then
// OnResolveMiniGame, which sends FinishResolutionMiniGameCommand once) and closed (OnCloseMiniGame,
// its object hidden hideDelay later). Each logs "Opening mini game ", "Resolving mini game " and
// "Closing mini game " with its object's name.
//
// ResolutionMiniGameManagerController, the sequencer, opens the minigame at its index on every
// open, closes it on every close, then moves on and, while one is left, asks for the next open
// nextMiniGameDelay later. Its own input component carries the player's moves and presses to the
// open minigame: switched on at an open, off at the close (the input stays on after the
// resolution, so a minigame that must not react any more checks `resolved`). A release of the
// move input reaches the minigame as a move of zero.
#include <vector>

#include "Codes/Levels/L071/Container/NewYearResolutionContainer.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/rx/Disposable.h"

namespace Codes::Levels::L071::Container::ViewController {

class ResolutionMiniGameController : public NewYearResolutionViewController {
public:
    ENGINE_TYPE_NAME(ResolutionMiniGameController)

    // Scene data.
    float duration = 20.0f;
    float hideDelay = 1.0f;
    // Run time.
    bool resolved = false;

    void Start() override;
    void OpenMiniGame();
    void ResolveMiniGame();
    void CloseMiniGame();

    // The minigame's own work (empty here).
    virtual void OnOpenMiniGame() {}
    virtual void OnResolveMiniGame() {}
    virtual void OnMove(engine::Vector2 direction) {}
    virtual void InitMiniGame() {}
    virtual void OnCloseMiniGame() {}
    virtual void OnInteract(bool pressed) {}

protected:
    // Sends the outcome (FinishResolutionMiniGameCommand).
    void Finish(bool success);
};

class ResolutionMiniGameManagerController : public NewYearResolutionViewController,
                                            public virtual Modules::InputSystem::Actor::IDefaultCharacterActor {
public:
    ENGINE_TYPE_NAME(ResolutionMiniGameManagerController)

    // Scene data.
    engine::Ref<Modules::InputSystem::GameInput> resolutionGameInput;
    std::vector<engine::Ref<ResolutionMiniGameController>> miniGames;
    float nextMiniGameDelay = 5.0f;
    // Run time.
    int currentMiniGameIndex = 0;
    engine::Ref<ResolutionMiniGameController> currentMiniGame;

    void Start() override;
    void OnToggleResolutionMiniGame(bool isOpen);
    void OnResolveResolution();

    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;

private:
    void OpenNextMiniGame();
    void SwitchInput(bool on);
};

}  // namespace Codes::Levels::L071::Container::ViewController
