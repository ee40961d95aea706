// "_Launch": the first scene the executable opens. Its one object carries GameInit, which runs
// the start-up sequence, and the developer hot keys (live only with a debug mode); below it lies
// the hidden debug button bar, which the simplified debugger shows.
#include "Codes/Debugger/GoldenFinger.h"
#include "Codes/Debugger/SimplifiedGameplayDebuggerButtons.h"
#include "Codes/GameInit.h"
#include "Codes/StartupSequence.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("_Launch") {
    Codes::StartupSequence::Install();
    auto& init = engine::GameObject::Create("GameInit");
    init.AddComponent<Codes::GameInit>();
    init.AddComponent<Codes::Debugger::GoldenFinger>();
    Codes::Debugger::SimplifiedGameplayDebuggerButtons::CreateBar(init.transform());
}
