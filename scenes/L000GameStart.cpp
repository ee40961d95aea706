// "L000GameStart": the start menu. Its flow object runs the five level states; the start-up
// triggers "Introduction" once the scene is in place.
#include "Codes/Levels/L000GameStart/L000GameStartLevelFlow.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("L000GameStart") {
    using namespace MorvLib::FStateMachine;
    auto& flowObject = engine::GameObject::Create("LevelFlow");
    auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
    FiniteStateMachine& fsm = owner.CreateGraph();
    for (const char* state : {"Entry", "Introduction", "Interaction", "End", "Exit"}) fsm.AddNode<LevelState>(state);
    auto& flow = flowObject.AddComponent<Codes::Levels::L000GameStart::L000GameStartLevelFlow>();
    flow.mangaTransitionData = std::make_shared<Codes::Scriptables::MangaTransitionData>();
}
