// "LTestLevel": the smallest playable level (the flow object with its five level states, its
// title and page texts, the actor with its input, and the goal), with what the page transition
// needs of a level: the root "LTestLevel" with its (empty) "VcamGroup" and a main camera with a
// frame group.
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/LTestLevel/LTestLevel.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/graph/Tasks.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/WorldText.h"

// Builds the level's object graph when the scene loads: components are created first and then
// wired to each other by pointer. The flow object carries a state machine, the level's data and
// its two texts; the actor reads its input component and knows the goal, and the goal points back
// to the flow. The separate root holds the camera branch and has no link to the flow, actor or
// goal.
ENGINE_SCENE("LTestLevel") {
    using namespace MorvLib::FStateMachine;
    using namespace Codes::Levels::LTestLevel;
    auto& flowObject = engine::GameObject::Create("LTestLevelFlow");
    auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
    FiniteStateMachine& fsm = owner.CreateGraph();
    LevelState* states[5];
    int i = 0;
    // The order of the names fixes the indices used by the connections below (0 is "Entry", 4 is
    // "Exit"), and their number must match the array's size of five.
    for (const char* state : {"Entry", "Introduction", "Interaction", "End", "Exit"}) states[i++] = &fsm.AddNode<LevelState>(state);
    // Each call makes a new condition, since a unique_ptr can have only one owner and the two
    // connections cannot share one.
    auto always = [] { return std::make_unique<engine::FunctionCondition>([](auto*, auto*) { return true; }); };
    // Only two edges are made here; "Entry" and "Interaction" get no outgoing edge, so these
    // conditions alone do not carry the machine from one end to the other.
    fsm.Connect(*states[1], *states[2])->SetCondition(always());  // Introduction -> Interaction
    fsm.Connect(*states[3], *states[4])->SetCondition(always());  // End -> Exit
    auto& flow = flowObject.AddComponent<LTestLevelFlow>();
    flow.levelDataTableId = LTestLevelFlow::kLevelId;
    flow.mangaTransitionData = std::make_shared<Codes::Scriptables::MangaTransitionData>();
    flow.pauseMenuConfig = std::make_shared<Codes::Modules::UISystem::PauseMenuConfig>();
    flow.pauseMenuConfig->name = "LTestLevelPauseMenuConfig";
    flow.pauseMenuConfig->menuPrefabAddress = "DefaultStickersPauseMenu.prefab";
    auto achievement = std::make_shared<Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem>();
    achievement->key = LTestLevelFlow::kDoNothingAchievement;
    achievement->isDoNothingAchievement = true;
    flow.pauseMenuConfig->achievementInfoItems.push_back(achievement);
    auto& titleObject = engine::GameObject::Create("LevelTitleText", &flowObject.transform());
    titleObject.AddComponent<engine::WorldText>();
    // The title is held through its localising element, while the page text below is held as the
    // bare WorldText.
    flow.titleText = &titleObject.AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    flow.pageText = &engine::GameObject::Create("PageText", &flowObject.transform()).AddComponent<engine::WorldText>();

    auto& actorObject = engine::GameObject::Create("LTestLevelActor");
    auto& input = actorObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = actorObject.AddComponent<LTestLevelActor>();
    actor.inputController = &input;

    auto& goal = engine::GameObject::Create("LTestLevelGoal").AddComponent<LTestLevelGoal>();
    goal.flow = &flow;
    // Set only now because the goal is created after the actor.
    actor.goal = &goal;

    auto& root = engine::GameObject::Create("LTestLevel");
    engine::GameObject::Create("VcamGroup", &root.transform());
    auto& cameraObject = engine::GameObject::Create("Level Main Camera", &root.transform());
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    // As a child of the camera, the frame group follows its transform.
    engine::GameObject::Create("FrameOutlineGroup", &cameraObject.transform()).AddComponent<FrameOutlineGroupControl>();
}
