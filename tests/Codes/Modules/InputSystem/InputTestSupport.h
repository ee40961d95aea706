/*
 * Turns input callbacks into text that a test can compare. A test passes one Log to its actors,
 * registers them with an input, queues a script and steps the engine; each callback then appends a
 * line stamped with the current frame. The actors keep a plain pointer to the log and do not own
 * it, so the log has to outlive any callback.
 */
#pragma once
// Recording actors and helpers of the game-input tests.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace game_input_test {

using namespace Codes::Modules::InputSystem::Actor::Base;
using Lines = std::vector<std::string>;

// Prints four significant digits, so 0.70710678 becomes "0.7071" and 0.6f becomes "0.6". Values
// closer to zero than 0.00005 are set to plain zero first, which keeps "-0" and tiny exponents out
// of the expected lines.
inline std::string Num(float v) {
    if (std::fabs(v) < 5e-5f) v = 0.0f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

inline std::string B(bool v) { return v ? "true" : "false"; }

// Every call lands in one shared log as "<frame> <who> <operation> <value>".
struct Log {
    Lines lines;
    void Add(const std::string& who, const std::string& what) {
        // The frame is read at the moment of the call, so a callback made between steps, such as a
        // cancel on switching off, carries the frame last reached.
        lines.push_back(std::to_string(engine::Time::frameCount()) + " " + who + " " + what);
    }
};

// Implements every actor interface; registered, it hears every bound action.
class FullActor : public IInputMoveActor,
                  public IInputInteractionActor,
                  public IInputPressControlActor,
                  public IInputHoldDownActor,
                  public IInputHoldXActor,
                  public IInputHoldUpActor,
                  public IInputMenuActor,
                  public IInputToyTapActor,
                  public IInputDebugActor {
public:
    FullActor(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnPerformMove(engine::Vector2 v) override { log_->Add(name_, "OnPerformMove (" + Num(v.x) + "," + Num(v.y) + ")"); }
    void OnCancelMove(engine::Vector2 v) override { log_->Add(name_, "OnCancelMove (" + Num(v.x) + "," + Num(v.y) + ")"); }
    void OnStartPerformInteraction(bool v) override { log_->Add(name_, "OnStartPerformInteraction " + B(v)); }
    void OnStartPerformRight(bool v) override { log_->Add(name_, "OnStartPerformRight " + B(v)); }
    void OnStartPerformLeft(bool v) override { log_->Add(name_, "OnStartPerformLeft " + B(v)); }
    void OnStartPerformUp(bool v) override { log_->Add(name_, "OnStartPerformUp " + B(v)); }
    void OnStartPerformDown(bool v) override { log_->Add(name_, "OnStartPerformDown " + B(v)); }
    // There are holding operations for down, X and up but none for left or right, so a long press
    // of A or D adds no holding line.
    void OnPerformHoldingDown(bool v) override { log_->Add(name_, "OnPerformHoldingDown " + B(v)); }
    void OnPerformHoldingX(bool v) override { log_->Add(name_, "OnPerformHoldingX " + B(v)); }
    void OnPerformHoldingUp(bool v) override { log_->Add(name_, "OnPerformHoldingUp " + B(v)); }
    void OnPerformMenu(bool v) override { log_->Add(name_, "OnPerformMenu " + B(v)); }
    void OnPerformTap(bool v) override { log_->Add(name_, "OnPerformTap " + B(v)); }
    void OnPerformDebugButton(bool v) override { log_->Add(name_, "OnPerformDebugButton " + B(v)); }

private:
    Log* log_;
    std::string name_;
};

class MoveActor : public IInputMoveActor {
public:
    MoveActor(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnPerformMove(engine::Vector2 v) override { log_->Add(name_, "OnPerformMove (" + Num(v.x) + "," + Num(v.y) + ")"); }
    void OnCancelMove(engine::Vector2 v) override { log_->Add(name_, "OnCancelMove (" + Num(v.x) + "," + Num(v.y) + ")"); }

private:
    Log* log_;
    std::string name_;
};

// Takes a single direction, so a test can watch PressUp without the lines of the other three.
class PressUpActor : public IInputPressUpActor {
public:
    PressUpActor(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnStartPerformUp(bool v) override { log_->Add(name_, "OnStartPerformUp " + B(v)); }

private:
    Log* log_;
    std::string name_;
};

class PressRightActor : public IInputPressRightActor {
public:
    PressRightActor(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnStartPerformRight(bool v) override { log_->Add(name_, "OnStartPerformRight " + B(v)); }

private:
    Log* log_;
    std::string name_;
};

class HoldUpActor : public IInputHoldUpActor {
public:
    HoldUpActor(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnPerformHoldingUp(bool v) override { log_->Add(name_, "OnPerformHoldingUp " + B(v)); }

private:
    Log* log_;
    std::string name_;
};

// An actor that is a scene component, for the liveness tests.
class InteractionComponent : public engine::Component, public IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(InteractionComponent)
    Log* log = nullptr;
    // Optional hook that lets a test act on the input from inside the callback.
    std::function<void(bool)> onInteraction;
    void OnStartPerformInteraction(bool v) override {
        // The line is written before the hook runs, so calls that the hook sets off are logged
        // after the one that caused them.
        if (log) log->Add("component", "OnStartPerformInteraction " + B(v));
        if (onInteraction) onInteraction(v);
    }
};

// Parses the text and hands it to the current input system, so the engine must exist first. Each
// line starts with an absolute frame number, and the events arrive as the engine is stepped to
// those frames.
inline void Play(const std::string& script) {
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "test script"));
}

// Whether the component's actions are live now.
inline bool Live(const Codes::Modules::InputSystem::GameInput& input) {
    // The set is null before the first registration and after cleaning, and that counts as not
    // live.
    return input.PlayerInputActions() && input.PlayerInputActions()->enabled();
}

inline void SwitchOn(Codes::Modules::InputSystem::GameInput& input) {
    // Both switches are needed. An input that has started and has its set goes live within this
    // call, with no step in between.
    input.SetInputInternalState(true);
    input.SwitchInputEnabled(true);
}

}  // namespace game_input_test
