#pragma once
// The game's side of the input script's steps: the current level's state and main actor, as the
// game manager knows them.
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
    // A camera on the main actor (its own eyes: an enabled camera on its object or below), else
    // the main camera.
    engine::Camera* AimCamera() override;

private:
    void Listen();
    std::string watched_;
    int entries_ = 0;
    engine::Ref<Codes::FlowMachine::BaseStateMainFlow> flow_;  // the flow of `listening_`
    std::set<std::string> listening_;
};

}  // namespace app
