#pragma once
// TeacherAndersonViewController: Ms Anderson at the blackboard. Every pose is a skin of her
// skeleton. When the view turns Top she asks the current question (the board shows it, her idle
// swing stops); back in Middle she teaches again. A confirmed answer is judged after
// reactToAnswerDelay: a right one raises QuestionIndex and either praises, changes the board
// and asks the next question, or, after the last question, sets AreQuestionsFinished, tells
// Adam to sit down and unlocks "L004_A1"; a wrong one objects, scolds and sends him back to his
// seat with the same question waiting.
//
// A view that turns Top when no question is left (the first cover of the inner book also
// raises QuestionIndex, so it can pass the last question unanswered) counts as the questions
// being finished: she sends Adam back to his seat at once, and no achievement is given.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L004::Container::ViewController {

class TeacherAndersonViewController : public WaitInClassViewController {
public:
    ENGINE_TYPE_NAME(TeacherAndersonViewController)
    static constexpr const char* kTeaching = "MsAnderson_Teaching";
    static constexpr const char* kQuestioning = "MsAnderson_Questioning";
    static constexpr const char* kPraising = "MsAnderson_Praising";
    static constexpr const char* kObjection = "MsAnderson_Objection";
    static constexpr const char* kScolding = "MsAnderson_Scolding";
    static constexpr const char* kSitDownPlease = "MsAnderson_SitDownPlease";

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::SpriteRenderer> teacherSpriteRenderer;
    std::vector<engine::Ref<engine::Transform>> questions;
    engine::Ref<engine::ParticleSystem> poofParticle;
    std::vector<int> correctAnswerIndexes;
    float reactToAnswerDelay = 1.0f;
    float objectionPoseDuration = 0.5f;
    float scoldingDuration = 2.0f;
    float scoldingFollowThroughDuration = 0.5f;
    float knockingBlackboardDuration = 0.5f;

    void Start() override;
    // Throws std::out_of_range ("gameView") for a value outside the three views.
    void OnGameViewChanged(Model::EGameView view);
    engine::Task<> ReactToAnswer(int answerIndex);
    void ShowCurrentQuestion();
    // The skin last set (also without a skeleton).
    const std::string& currentSkin() const { return currentSkin_; }

private:
    void OnAnswerConfirmed(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyAnswerConfirmedArgs& args);
    void SetSkin(const char* skin);
    void SetIdleSwing(bool on);
    void SendTeacherCommand(Command::TeacherCommand::ECommandType type, float duration = 0.0f);
    bool HasQuestion(int index) const;
    void RunNextQuestionSequence();
    void RunScoldingSequence();
    void PraiseAnswer();
    void KnockBlackboard();
    void AskNextQuestion();

    std::string currentSkin_;
    engine::Sequence sequence_;
};

}  // namespace Codes::Levels::L004::Container::ViewController
