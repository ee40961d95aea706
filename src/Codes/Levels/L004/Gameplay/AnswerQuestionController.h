#pragma once
// AnswerQuestionController: the answer chooser beside Adam's raised hand, an input actor of its
// own (press left, press right, interaction; presses only, releases do nothing). When the view
// turns Top it shows the current question's options in the thinking bubble after
// firstThinkingBubbleShowUpDelay and switches its input on; left and right slide the option
// group so the selected option stands where option 0 stood (0.3 s, input off meanwhile, also
// when the selection did not change); the interaction confirms: AnswerQuestionCommand
// (index, 0.5 s), the bubble closes and the chosen answer pops up in the speech bubble (its
// picture, or its text as shown by ShownAnswerText). The teacher's next question shows the
// options again after thinkingBubbleShowUpDelay; her sit-down call sends the view back to
// Middle after sitDownDelay. Middle and Down switch the input off and close the bubble.
//
// Its start-up replaces the main-actor base's: it is never the level's main actor.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L004::Gameplay {

// "a...b" shows "a!", exactly "??????" shows "!@#$%", any other text as it is.
std::string ShownAnswerText(const std::string& optionText);

class AnswerQuestionController : public Common::Characters::Base::LevelMainActorController,
                                 public Container::WaitInClassContainerUser,
                                 public Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                                 public Modules::InputSystem::Actor::Base::IInputPressRightActor,
                                 public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AnswerQuestionController)
    static constexpr int kPositionCount = 99;

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> answerItems;
    engine::Ref<engine::Transform> selectAnswerBubble;
    engine::Ref<engine::SpriteRenderer> selectAnswerSpriteRenderer;
    engine::Ref<engine::WorldText> selectAnswerTextRenderer;
    float answerItemMoveDistance = 4.0f;
    float firstThinkingBubbleShowUpDelay = 1.0f;
    float thinkingBubbleShowUpDelay = 0.5f;
    float selectedAnswerBubbleDisappearDelay = 1.0f;
    float selectedAnswerBubbleDisappearDuration = 0.2f;
    float sitDownDelay = 1.0f;
    // Run time.
    int selectedAnswerIndex = 0;
    engine::Vector3 selectAnswerBubbleScale{1, 1, 1};
    engine::Ref<engine::Transform> currentAnswerGroup;
    std::vector<float> answerGroupPositions;
    engine::Ref<Common::Bubbles::BaseMangaBubble> thinkingBubble;


    void Start() override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnStartPerformInteraction(bool isPressed) override;
    void OnGameViewChanged(Container::Model::EGameView view);
    void ShowAnswerOptions();
    void ConfirmAnswer();

private:
    void OnQuestionNextStep(MorvLib::Module::SimpleEvent::Sender, const Container::Events::NotifyQuestionNextStepArgs& args);
    engine::Transform* GroupOfCurrentQuestion();
    void SlideToSelection();
    void HideThinkingBubble();
};

}  // namespace Codes::Levels::L004::Gameplay
