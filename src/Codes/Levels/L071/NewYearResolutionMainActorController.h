#pragma once
// Adam at his desk on New Year's Eve. He takes no part in the minigames: he shakes his head while
// the level is introduced, opens the first resolution when the level enters "Interaction",
// drives the thinking bubble over him (opened on every open and its timer started with the
// minigame's time, closed on every close) and reacts to each outcome: "Recording resolution" and
// the "Writing" clip for a success, "Discarding resolution" and "ShakeHead" for a failure. After
// one length of that clip (read from his skeleton data at set-up) he closes the minigame. The
// outcome clip loops until the close sets him back to idle. The player's input goes to the
// minigames, not to him.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L071/Container/NewYearResolutionContainer.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionTimerThinkingBubble.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L071 {

class NewYearResolutionMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                             public Container::NewYearResolutionContainerUser,
                                             public FlowMachine::IOnIntroductionEnter,
                                             public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(NewYearResolutionMainActorController)
    static constexpr const char* kShakeHead = "ShakeHead";
    static constexpr const char* kWriting = "Writing";

    // Scene data.
    engine::Ref<Container::ViewController::ResolutionTimerThinkingBubble> timerThinkingBubble;
    // Run time (read at set-up).
    float shakeHeadDuration = 0.0f;
    float writingDuration = 0.0f;

    void OnIntroductionEnter() override;
    void OnInteractionEnter() override;
    void OnToggleResolutionMiniGame(bool isOpen);
    void OnStartResolutionTimer(float duration);
    void OnFinishResolutionMiniGame(bool success);

protected:
    void InitActor() override;

private:
    void Play(const char* clip);
    void ActIdle();
    void OpenThinkingBubble();
    void CloseThinkingBubble();
    void CloseResolutionMiniGame();
};

}  // namespace Codes::Levels::L071
