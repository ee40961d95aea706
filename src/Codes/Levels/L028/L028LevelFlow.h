#pragma once
// The flow of the parents' lecture. Its set-up on "Entry" keeps the two cutscene panels' local x
// (their home places) and follows GameState: in Phone the panels tween to cutscene1PhoneX and
// cutscene2PhoneX and the frame splits at phoneSplitValue (0.634); in Default and Rpg they tween
// home and the frame is one panel again (1). Both over 2 s, in-out cubic; the first report
// (Default at set-up) tweens to where the panels already are.
//
// No code of the level moves "Introduction" to "Interaction": the scene's graph does it after a
// short time, well before the lecture can end. "End" is sent by the parents' end sequence and the
// graph moves "End" to "Exit". The flow gives no achievement of its own, none for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "Codes/Levels/L028/WaitForParentsLectureMainActorController.h"

namespace Codes::Levels::L028 {

class L028LevelFlow : public FlowMachine::LevelFlow<WaitForParentsLectureMainActorController>,
                      public Container::WaitForParentsLectureUser {
public:
    ENGINE_TYPE_NAME(L028LevelFlow)
    static constexpr int kLevelId = 10028;

    float cutscene1HomeX = 0.0f;
    float cutscene2HomeX = 0.0f;
    const float cutscene1PhoneX = -7.2f;
    const float cutscene2PhoneX = 12.93f;
    const float phoneSplitValue = 0.634f;

    L028LevelFlow() { levelDataTableId = kLevelId; }

    // The handler of GameState (public for tests).
    void OnGameStateChanged(EGameState state);

protected:
    void InitializeOnEntry() override;
    // The level has no do-nothing achievement: its four belong to its components.
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L028
