#pragma once
// The game's side of the input script's steps: the current level's state and main actor, as the
// game manager knows them.
#include "engine/input/InputScript.h"

namespace app {

class PlaythroughWorld : public engine::InputScriptWorld {
public:
    bool IsInState(std::string_view state) override;
    engine::GameObject* MainActor() override;
};

}  // namespace app
