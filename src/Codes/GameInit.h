#pragma once
// GameInit: the component that starts the game. It keeps one instance, sets the frame rate, keeps
// its object across scene loads, runs the start-up sequence once, drives the singleton registry
// every frame and after every frame, and closes it when the application quits.
#include <functional>

#include "MorvLib/Core/Singleton/MonoSingleton.h"

namespace Codes {

class GameInit : public MorvLib::Core::Singleton::MonoSingleton<GameInit> {
public:
    ENGINE_TYPE_NAME(GameInit)

    // True once the start-up sequence has run through its awaited steps.
    static bool HasInitialized() { return hasInitialized_; }
    static void MarkInitialized() { hasInitialized_ = true; }
    // True from the start of the start-up sequence until its hand-over has loaded the first game
    // level (or the sequence has failed). Level jumps (the developer tools' restarts and level
    // loads) are refused meanwhile: they would unload the opening scene under the hand-over.
    static bool IsStartingUp() { return startingUp_; }
    static void SetStartingUp(bool value) { startingUp_ = value; }

    // The start-up sequence run once per process (set by the start-up module).
    static inline std::function<void(GameInit&)> startupSequence;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

    // Process-wide flags back to their start (tests).
    static void ResetForTests() {
        hasInitialized_ = false;
        started_ = false;
        startingUp_ = false;
        instance_ = nullptr;
    }

private:
    static inline bool hasInitialized_ = false;
    static inline bool started_ = false;
    static inline bool startingUp_ = false;
};

}  // namespace Codes
