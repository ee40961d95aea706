#pragma once
// The flow of the drive to the airport. Its set-up (on "Entry"), in order: the handler of
// NotifyEndLevelArgs (it triggers "End"), then the split layout followed from the model's
// SplitScreen (at once with ToRight), then the first view's height followed from HandArea (at
// once with Lower).
//
// The layouts, each over SplitScreenDuration (2 s): ToRight fills the frame with the left panel
// (the opening, clip 1), ToLeft with the right panel (the car, clip 0), ToMiddle splits it at
// 0.65 (the suitcase on the left, the parents on the right); view 1 goes to cutscene1SplitX or
// cutscene1EndX, view 2 to its split or full-screen place. A change stops the running frame
// and view moves where they are and starts from there. HandArea Upper or Lower moves view 1 to
// its upper or lower height over 1 s (Leave leaves it).
//
// "Interaction" comes from the opening (its introDuration after "Introduction"): the flow sends
// ToLeft, and 2 s later hides the opening and shows view 1. "End" comes from the street's
// EndLevelCommand, 8 s after the tunnel; the graph moves "End" to "Exit" on its own time. The
// flow unlocks no achievement (both belong to the level's components).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Levels/L032/DriveToAirportMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L032 {

class L032LevelFlow : public FlowMachine::LevelFlow<DriveToAirportMainActorController>, public Container::DriveToAirportContainerUser {
public:
    ENGINE_TYPE_NAME(L032LevelFlow)
    static constexpr int kLevelId = 10032;

    // Scene data.
    engine::Vector2 cutscene2SplitPosition;
    engine::Vector2 cutscene2FullScreenPosition;
    float cutscene1UpperPositionY = 0.0f;
    float cutscene1LowerPositionY = 0.0f;
    engine::Ref<engine::GameObject> opening;

    L032LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void ApplySplitScreen(Container::ESplitScreen value);
    void ApplyHandArea(Container::EHandArea area);
    void HideOpening();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L032
