#pragma once
// GameTitleAppManager: runs the title screen and is its input actor.
//
// When it starts: listens to NotifySelectOptionArgs (until destroyed), follows SelectedOption with
// the arrow (at once, so the arrow starts beside Settings), follows IsStartButtonActive (true
// begins the level load), registers with its UI input, switches on the state switch of every
// UIInput of the open scenes, then its own input's game switch.
//
// Input: a move sends ChangeOptionCommand with its direction (the move's release does nothing);
// the interaction sends ConfirmSelectedCommand on the press and again on the release.
// Confirming Exit quits the application; Settings logs "Open Settings Window" (no settings
// window belongs to the title); Start does nothing (the title leaves through the level load).
//
// The arrow: x -6.93 and y -3 beside Settings, -5 beside Exit (its z kept); it stays where it is
// while Start is selected (the level load begins in that same frame).
//
// The level load (once per manager): the scene of the highest cleared level's row
// (LevelStatus::GetHighestClearedLevelConfig), or "L003" when there is no row or it names no
// scene, is loaded as the only open scene; 3 s of game time after the load, on a timer of no
// object, the loaded scene's level flow gets "Introduction" and " try to transit to introduction
// state : True" is logged ("False" when the trigger refused; nothing after the colon when the
// scene has no flow or it is gone by then). A row naming a scene this build does not hold is an
// error line and "L003" is loaded in its place.
#include <string>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Levels/L000Title/GameTitleContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace Codes::Modules::InputSystem {
class UIInput;
}

namespace Codes::Levels::L000Title {

class GameTitleAppManager : public Common::AppModule::AbstractAppManager,
                            public GameTitleContainerUser,
                            public Modules::InputSystem::Actor::Base::IInputMoveActor,
                            public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(GameTitleAppManager)

    static constexpr float kArrowX = -6.93f;
    static constexpr float kSettingsArrowY = -3.0f;
    static constexpr float kExitArrowY = -5.0f;
    static constexpr float kIntroductionDelay = 3.0f;
    static constexpr const char* kFallbackScene = "L003";
    static constexpr const char* kOpenSettingsLog = "Open Settings Window";
    static constexpr const char* kIntroductionLog = " try to transit to introduction state : {0}";

    // Scene data.
    engine::Ref<engine::Transform> arrowTransform;
    engine::Ref<Modules::InputSystem::UIInput> inputController;
    // Run time: the level load has begun; it never begins twice.
    bool isLoadingLevel = false;


    void Start() override;

    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2) override {}
    void OnStartPerformInteraction(bool isPressed) override;

    // The scene the level load opens now.
    static std::string SceneToLoad();
    // Begins the level load unless it has begun (the model's start button turning active calls it).
    void BeginLevelLoad();

private:
    void OnSelectOption(MorvLib::MVCContainer::Sender sender, const NotifySelectOptionArgs& args);
    void MoveArrow(EOptionType option);
    void OnStartButtonActiveChanged(bool active);
    // Owns nothing of the manager, which the load destroys with the title scene.
    static engine::Task<> LoadLevel(std::string scene);
};

}  // namespace Codes::Levels::L000Title
