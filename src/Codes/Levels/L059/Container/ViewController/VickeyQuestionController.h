#pragma once
// Vickey's questions to Adam. While Adam faces her (AdamState FaceVickey) she asks the question at
// questionIndex QuestionDelay (1 s) after the turn: the question command, her bubble opened and
// the question's picture shown. Adam's answer is logged by its type ("Correct", "Weird" or
// "Normal"), moves her to the next question, closes her bubble and asks the next one 2.5 s later,
// while questions remain. A turn to the belt closes her bubble and cancels what was pending;
// facing her again asks the still unanswered question again.
//
// She asks only while Adam faces her: an answer given as he turned back to the belt schedules the
// next question, and that question waits until he faces her again.
//
// The subscription and the answer listener end with this component.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L059/Container/WaitSushiContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L059::Container::ViewController {

class VickeyQuestionController : public WaitSushiViewController {
public:
    ENGINE_TYPE_NAME(VickeyQuestionController)

    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<engine::SpriteRenderer> questionSpriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> questionSprites;
    std::vector<EQuestionType> questions;
    // Run time.
    int questionIndex = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;

    void Start() override;
    // The steps (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void AskQuestion();
    void OnAdamAnswered(EAnswerType answer);

private:
    void CancelPendingTimer();
};

}  // namespace Codes::Levels::L059::Container::ViewController
