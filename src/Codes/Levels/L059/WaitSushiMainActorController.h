#pragma once
// Adam seated at the sushi belt, the level's main actor. He never walks: left turns him to Vickey
// (while he faces the belt), right back to the belt (while he faces her). A turn punches his upper
// body (not the first one, from Intro), flips his head (x scale 1 the belt, -1 Vickey), locks his
// input for the model's QuestionDelay and changes his bubble: facing the belt, his thinking
// bubble opens when the input comes back; facing Vickey it closes.
//
// Vickey's question fills the answer carousel (the answers of its type, else the first entry's)
// and opens it 1 s later. Up steps the selection +1, down -1 (both wrapping), each step locking
// input for answerScrollDuration; interact confirms once and 0.5 s later Adam says the picked
// answer in his speech bubble and sends its type: Correct at correctAnswerIndex, else Weird at
// weirdAnswerIndex, else Normal. The speech bubble hides 1 s later.
//
// A turn cancels only the timer kept in pendingTimer. Two guards of this level: a question that
// arrives while he does not face Vickey is not answered (no carousel), and turning back to the
// belt closes the speech bubble (its hide timer is the kept one the turn cancels).
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L059/Container/WaitSushiContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L059 {

// The answers of one question type, in carousel order.
struct AnswerStruct {
    Container::EQuestionType questionType = Container::EQuestionType::Animal;
    int correctAnswerIndex = 0;
    int weirdAnswerIndex = 0;
    std::vector<std::shared_ptr<engine::Sprite>> answerSprites;
};

class WaitSushiMainActorController : public Common::Characters::Base::LevelMainActorController,
                                     public virtual Modules::InputSystem::Actor::Base::IInputPressControlActor,
                                     public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                                     public Container::WaitSushiContainerUser {
public:
    ENGINE_TYPE_NAME(WaitSushiMainActorController)
    using Bubble = Common::Bubbles::BaseMangaBubble;

    // Scene data.
    engine::Ref<Bubble> sushiThinkingBubble;
    engine::Ref<Bubble> answerThinkingBubble;
    engine::Ref<Bubble> answerTalkingBubble;
    engine::Ref<engine::Transform> upperBody;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> answerSpritesParent;
    engine::Ref<engine::SpriteRenderer> answerSpriteRenderer;
    std::vector<AnswerStruct> answerStructs;
    float answerSpacing = 4.0f;
    float answerScrollDuration = 0.2f;
    // Run time.
    int selectedAnswerIndex = 0;
    bool isChoosingAnswer = false;
    Container::EAdamState currentState = Container::EAdamState::Intro;
    engine::Ref<Common::IdleScaleControl> upperBodyIdleScale;
    AnswerStruct currentAnswer;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;

    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override;

    // The steps (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnVickeyQuestion(Container::EQuestionType type);
    void LayoutAnswers();
    void SayAnswer();
    // The answer type the current selection gives.
    Container::EAnswerType SelectedAnswerType() const;
    const AnswerStruct* FindAnswerStruct(Container::EQuestionType type) const;
    int AnswerCount() const;

protected:
    void InitActor() override;

private:
    void PunchUpperBody();
    void ApplyAnswerSprites();
    void OpenAnswerChoice();
    void CancelPendingTimer();
    void LockInputFor(float seconds);
};

}  // namespace Codes::Levels::L059
