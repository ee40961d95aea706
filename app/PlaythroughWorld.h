#pragma once
// The game's side of the input script's steps: the running level's state and main actor, as the
// game manager knows them. A wait-state step that starts once a restart or the switch to another
// level has begun (the game manager marks the level as leaving) waits on the next level: the
// state and entries of the level being left do not count for it. The main actor of a level being
// left is none.
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "engine/core/Ref.h"
#include "engine/app/InputScript.h"

namespace app {

class PlaythroughWorld : public engine::InputScriptWorld, public std::enable_shared_from_this<PlaythroughWorld> {
public:
    bool IsInState(std::string_view state) override;
    // Entries are counted by an enter callback on the current level flow, registered once per
    // flow and state name (a later level's flow gets its own when asked).
    void WatchState(std::string_view state) override;
    int WatchedStateEntries() override;
    engine::GameObject* MainActor() override;
    // Steered as the view check sees it: the main actor with its input on.
    bool MainActorSteered() override;
    // The object's own game input takes the direction now: its Move action is live (the state
    // and game switches on, the game not paused).
    bool ObjectSteered(engine::GameObject& object) override;
    // A camera on the main actor (its own eyes: an enabled camera on its object or below), else
    // the main camera.
    engine::Camera* AimCamera() override;

private:
    // The flow the steps ask: the game manager's, else (a flow that does not register itself,
    // such as the start-up's) the first enabled one of the loaded scenes; never `stale_`.
    Codes::FlowMachine::BaseStateMainFlow* CurrentFlow() const;
    void Listen();
    engine::Ref<Codes::FlowMachine::BaseStateMainFlow> stale_;  // leaving when the step started
    std::string watched_;
    int entries_ = 0;
    engine::Ref<Codes::FlowMachine::BaseStateMainFlow> flow_;  // the flow of `listening_`
    std::set<std::string> listening_;
};

}  // namespace app
