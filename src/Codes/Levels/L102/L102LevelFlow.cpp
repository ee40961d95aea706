/*
 * Reacts to the level's states by sending commands, and to focus changes by splitting the screen.
 * The focus subscription is made on entry, so it is in place before Interaction asks for
 * EFocus::Both. The check of the minigame chain only reads the scene and returns texts, which the
 * entry step logs; a broken chain does not stop the level.
 */
#include "Codes/Levels/L102/L102LevelFlow.h"

#include <map>
#include <set>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L102 {

using Container::EFocus;
using Container::EMiniGame;
using Container::ViewController::SpendingMiniGameController;
using FlowMachine::StateMachineDefaultDefines;
namespace Command = Container::Command;

void L102LevelFlow::InitializeOnEntry() {
    for (const std::string& warning : CheckMiniGameChain()) engine::Log::Warning(warning);
    if (auto* model = Model()) model->Focus.Subscribe(*this, [this](EFocus f) { OnFocusChanged(f); });
}

void L102LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        SendWhileLive(Command::MakeTransactionCommand(payAmount, paycheckIcon));
    } else if (IsInState(StateMachineDefaultDefines::Interaction)) {
        SendWhileLive(Command::SwitchFocusCommand(EFocus::Both));
        SendWhileLive(Command::StartMiniGameCommand(initialGame));
    }
}

void L102LevelFlow::OnFocusChanged(EFocus focus) {
    switch (focus) {
        case EFocus::Both: cutsceneControl.PlayCutsceneSplit(bothClip, true, splitTime).Forget(); return;
        case EFocus::PhoneOnly: cutsceneControl.PlayCutsceneSplit(0.0f, false, splitTime).Forget(); return;
    }
}

// Two passes: the first tests the link of every controller, even one that initialGame never leads
// to; the second walks the chain from initialGame.
std::vector<std::string> L102LevelFlow::CheckMiniGameChain() const {
    std::vector<std::string> warnings;
    std::map<EMiniGame, const SpendingMiniGameController*> played;
    const auto controllers = engine::FindObjectsOfType<SpendingMiniGameController>(true);
    // emplace keeps the first controller found for a value, so a second one playing the same
    // minigame is not walked.
    for (const auto* c : controllers) played.emplace(c->PlayedMiniGame(), c);
    for (const auto* c : controllers) {
        if (c->EndsChain() || played.contains(c->NextMiniGame())) continue;
        warnings.push_back(engine::Format("L102: {0} goes on to {1}, which no minigame plays", c->PlayedMiniGame(), c->NextMiniGame()));
    }
    std::set<EMiniGame> visited;
    EMiniGame at = initialGame;
    for (;;) {
        auto found = played.find(at);
        if (found == played.end()) {
            // A missing minigame later in the walk ends it silently, because the first pass has
            // already reported that link.
            if (visited.empty()) warnings.push_back(engine::Format("L102: no minigame plays the first minigame {0}", at));
            break;
        }
        visited.insert(at);
        if (found->second->EndsChain()) break;
        const EMiniGame next = found->second->NextMiniGame();
        // Since at is already in visited, a minigame that names itself is caught too. Each round
        // adds a new value or leaves the loop, so the walk ends.
        if (visited.contains(next)) {
            warnings.push_back(engine::Format("L102: the chain of minigames from {0} never ends: {1} goes back to {2}", initialGame, at, next));
            break;
        }
        at = next;
    }
    return warnings;
}

}  // namespace Codes::Levels::L102
