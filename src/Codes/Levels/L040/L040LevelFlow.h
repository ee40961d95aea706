#pragma once
// The flow of Adam's room. Its set-up (on "Entry"): the inspiration camera is hidden, the model's
// AdamState is heard (paintings are counted) and the inspiration toggles are heard (any on shows
// the inspiration camera, any off hides it, whatever the type; each is logged as "L040: the
// <type> inspiration is on" or "... off").
//
// Entering "Interaction" starts, for each entry of inspirationTimerData in list order, two
// timers on the flow's object: the inspiration on at its appearanceDelay and off at
// appearanceDelay + duration, both counted from the entry. Later states cancel none of them.
//
// Each painting begun (AdamState becoming Painting) while the flow is in "Interaction" is
// counted; from the paintingsForAchievement-th on, each one unlocks "L040_A1" (the line is
// written each time; the store keeps the first unlock).
//
// The main actor moves the flow: "Interaction" after the first painting's look, "End" when the
// Final inspiration turns on, "Exit" after the final painting's look. The graph has no timed
// move after "Introduction".
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L040/Container/WaitForInspirationContainer.h"
#include "Codes/Levels/L040/WaitForInspirationMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L040 {

class L040LevelFlow : public FlowMachine::LevelFlow<WaitForInspirationMainActorController>,
                      public Container::WaitForInspirationContainerUser {
public:
    ENGINE_TYPE_NAME(L040LevelFlow)
    static constexpr int kLevelId = 10040;

    struct InspirationTimerData {
        Container::EInspirationType type = Container::EInspirationType::Cat;
        float appearanceDelay = 0.0f;
        float duration = 0.0f;
    };

    // Scene data.
    engine::Ref<engine::GameObject> inspirationCam;
    std::vector<InspirationTimerData> inspirationTimerData;
    int paintingsForAchievement = 3;
    // Run time.
    int numPaintingsPainted = 0;

    L040LevelFlow() { levelDataTableId = kLevelId; }

    void StartInspirationTimer(const InspirationTimerData& data);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    void OnToggleInspiration(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyToggleInspirationArgs& args);
    void OnAdamStateChanged(Container::EAdamState state);
};

}  // namespace Codes::Levels::L040
