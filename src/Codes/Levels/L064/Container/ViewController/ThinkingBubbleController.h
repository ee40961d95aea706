#pragma once
// The bubble of imagined interview questions when Adam looks up: it opens 2 s after LookUp
// (0.5 s, OutBack; input on once open), Left and Right mark an answer, Interact confirms a marked
// one (the bubble closes 0.5 s, 0.2 s later the next question, open again in 1 s; input off for
// the 1.7 s), the last confirmation and Down make Adam look forward. Any state but LookUp closes
// it (0.25 s) with its input off and cancels an opening still pending; a question change that
// ends once Adam no longer looks up leaves the input off, and a confirmation acts only in LookUp,
// so nothing sends Adam back out of "End". questionIndex never goes back.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L064::Container::ViewController {

enum class ESelectionState { None = 0, Left = 1, Right = 2 };
ENGINE_ENUM_NAMES(ESelectionState, "None", "Left", "Right")

struct ImaginedQuestion {
    engine::Ref<engine::Transform> questionHolder;
    bool isLeftAnswerGood = false;
};

class ThinkingBubbleController : public Common::Characters::Base::LevelMainActorController,
                                 public WaitInInterviewContainerUser,
                                 public Modules::InputSystem::Actor::Base::IInputPressDownActor,
                                 public Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                                 public Modules::InputSystem::Actor::Base::IInputPressRightActor,
                                 public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(ThinkingBubbleController)
    // Scene data.
    engine::Ref<engine::Transform> thinkingBubble, mainBubble, thinkingBubbleContentsHolder;
    engine::Ref<engine::Transform> leftSelection, rightSelection;
    std::vector<ImaginedQuestion> imaginedQuestions;
    int questionIndex = 0;
    // Run time.
    engine::ReactiveProperty<ESelectionState> selection{ESelectionState::None};
    TesskUtil::Core::FluentExt::RxTimerInfo pendingOpen;

    ThinkingBubbleController() { isSetMainActor = false; }

    // Takes the place of the main actor's start-up: never the game's main actor.
    void Start() override;
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnSelectionChanged(ESelectionState value);
    void OpenBubble();
    void ConfirmSelection();
    void ShowNextQuestion();
    void RefreshQuestions();
    void FitContentsToBubble();
};

}  // namespace Codes::Levels::L064::Container::ViewController
