#pragma once
// The base of the twelve minigame controllers of the paycheck level.
//
// Each instance plays one place of the chain (`miniGame`). At its start it subscribes to
// MiniGameState, listens to the start, selection and interaction events, calls InitMiniGame and
// hides its object (a hidden controller keeps hearing events and model changes).
//
// A start naming its `miniGame` shows it, activates it and sends Intro; a start naming another
// value hides it. While activated it acts on MiniGameState: Intro calls OnIntro (which sends
// Interaction when the opening is done), Interaction starts the countdown of `duration` seconds
// (the timer sends Ending), Ending calls OnEnding (which books what was bought and sends
// Inactive), and Inactive hands over: the fade towards `nextMiniGame`, the background
// `nextBackground`, then the instance is no longer activated (it stays shown until the next start
// hides it). Selection input reaches OnChangeSelection and OnInteractSelection only while
// activated. A minigame that never sends Inactive ends the chain.
#include "Codes/Levels/L102/Container/PaycheckContainer.h"

namespace Codes::Levels::L102::Container::ViewController {

class SpendingMiniGameController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(SpendingMiniGameController)

    void Start() override;

    // Scene data (read by the scene's chain check and by tests).
    EMiniGame PlayedMiniGame() const { return miniGame; }
    EMiniGame NextMiniGame() const { return nextMiniGame; }
    float Duration() const { return duration; }
    bool IsActivated() const { return activated; }
    // True for a minigame that never sends Inactive: the chain ends with it.
    virtual bool EndsChain() const { return false; }
    // The scene builder sets the five values of an instance.
    void SetChainPlace(EMiniGame played, float seconds, EMiniGame next, EBackground background, bool onRef2 = false) {
        miniGame = played;
        duration = seconds;
        nextMiniGame = next;
        nextBackground = background;
        timerOnRef2 = onRef2;
    }

    // The event handlers (public for tests).
    void OnStartMiniGame(const Event::NotifyStartMiniGameArgs& args);
    void OnMiniGameStateChanged(EMiniGameState state);
    void OnChangeSelectionEvent(const Event::NotifyChangeSelectionArgs& args);
    void OnInteractSelectionEvent(const Event::NotifyInteractSelectionArgs& args);

protected:
    SpendingMiniGameController() = default;

    // The hooks, in slot order.
    virtual void OnChangeSelection(engine::Vector2 input) { (void)input; }
    virtual void InitMiniGame() {}
    virtual void OnIntro() {}
    virtual void OnInteractSelection(bool pressed) { (void)pressed; }
    virtual void OnEnding() {}

    Model::PaycheckModel* GetModel() { return Model(); }

private:
    EMiniGame miniGame = EMiniGame::Mortgage;

protected:
    float duration = 0.0f;
    EMiniGame nextMiniGame = EMiniGame::Mortgage;
    EBackground nextBackground = EBackground::Home;

private:
    bool timerOnRef2 = false;
    bool activated = false;
};

}  // namespace Codes::Levels::L102::Container::ViewController
