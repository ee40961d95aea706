/*
 * Turns the presses of the level's finger into strokes over one shared SkyGraph. InitActor builds
 * the graph and gives it to the stars; a press then opens a stroke, Update lets the actor touch
 * stars and redraws the loose line, and the release sends the finished graph out and starts the
 * timer that empties it. The linking flag, the input lock and lastPointStar tie these steps
 * together, and the current mini-game decides which of them a press can reach.
 */
#include "Codes/Levels/L027/StarGazeMainActorController.h"

#include <string>
#include <vector>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L027 {

namespace tween = engine::tween;
using Container::EMiniGameType;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void StarGazeMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    SetIsWatchingLinked(false);
    lastPointStar = -1;
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));

    // The stars are gathered before the graph is made, because the graph takes their number and
    // each star needs the finished graph in Initialize. Without a root the list stays empty and
    // the graph has no stars.
    std::vector<LinkableStar*> stars;
    if (auto* root = skyStarRoot.get()) {
        stars = root->gameObject().GetComponentsInChildren<LinkableStar>(true);
    } else {
        engine::Log::Error(name() + " : skyStarRoot is not set");
    }
    skyGraph = std::make_shared<SkyGraph>(static_cast<int>(stars.size()), skylineTemplate, lineRoot.get());
    bool reported = false;
    for (LinkableStar* star : stars) {
        star->Initialize(skyGraph);
        // With 5 stars and one other child placed before the last star, that last star has index
        // 5, which is not below 5, so it is the one reported.
        if (!reported && star->StarIndex() >= skyGraph->StarCount()) {
            reported = true;
            engine::Log::Error(name() + " : the star root holds " + std::to_string(skyGraph->StarCount()) +
                               " stars and something else: " + star->gameObject().name() + " can never be linked");
        }
    }

    // A stroke left open when the finger switches to the building would touch the lights every
    // frame. The finger's range follows the view: the sky's, or the building's in lights-out.
    skyScreenYRange_ = screenYRange;
    if (auto* model = Container::StarGazeContainer::StartingModel()) {
        model->CurrentMiniGame.Subscribe(*this, [this](EMiniGameType type) {
            if (type != EMiniGameType::LinkingStars && IsLinkingStars()) FinishLinking();
            screenYRange = type == EMiniGameType::LightsOut ? lightsOutScreenYRange : skyScreenYRange_;
        });
    }
}

void StarGazeMainActorController::SetIsLinkingStars(bool value) {
    // The flag is stored before the refresh because RefreshDynamicLine reads it: true draws
    // towards the finger, false collapses the line.
    isLinkingStars_ = value;
    RefreshDynamicLine();
    if (auto* block = blockMovingDownCollier.get()) block->gameObject().SetActive(value);
}

void StarGazeMainActorController::SetIsWatchingLinked(bool value) {
    isWatchingLinked_ = value;
    // Forgotten for both values, so the loose line has no start until a star is touched again.
    lastPointStar = -1;
}

engine::LineRenderer* StarGazeMainActorController::DynamicLine() {
    if (auto* line = dynamicLine_.get()) return line;
    if (!skylineTemplate) return nullptr;
    auto& go = engine::Instantiate(*skylineTemplate);
    go.SetName("DynamicLine");
    auto* line = go.GetComponent<engine::LineRenderer>();
    // Two points are set once here, since RefreshDynamicLine writes only positions 0 and 1.
    if (line) line->SetPositionCount(2);
    dynamicLine_ = line;
    return line;
}

void StarGazeMainActorController::PerformInteraction(bool isPressed) {
    // This test must come before the tweens are killed: in the watch phase the return tween's
    // completion is what gives the input back, so a press that killed it would leave the finger
    // locked.
    if (isInputLocked_) return;
    tween::Kill(transform());
    if (auto* f = finger.get()) {
        tween::Kill(f->transform());
        tween::Rotate(f->transform(), {0, 0, isPressed ? fingerPressRotateZ : 0.0f}, 0.05f);
    }
    auto* model = Container::StarGazeContainer::LiveModel();
    // With no live model the finger behaves as in star linking.
    const EMiniGameType game = model ? model->CurrentMiniGame.Value() : EMiniGameType::LinkingStars;
    if (game == EMiniGameType::LinkingStars) {
        if (isPressed) {
            BeginLinking();
        } else {
            FinishLinking();
        }
    } else if (game == EMiniGameType::LightsOut && isPressed) {
        AbstractHandMainActorController::PerformInteraction(true);
    }
}

void StarGazeMainActorController::Update() {
    // The range holds the finger except while it is tweened (the watch dip, which stays inside it,
    // and the move that keeps it in place on the screen while the scene slides to the building).
    if (!tween::IsTweening(transform())) AbstractHandMainActorController::Update();
    // Runs also on frames where the base update is skipped, so a stroke goes on during a tween.
    UpdateLinkingStars();
}

void StarGazeMainActorController::PerformMove(engine::Vector2 direction) {
    // A locked finger passes a zero direction on instead of returning early, so the base class
    // still gets the call that stops it.
    AbstractHandMainActorController::PerformMove(isInputLocked_ ? engine::Vector2(0, 0) : direction);
}

void StarGazeMainActorController::OnEndEnter() {
    if (skyGraph) skyGraph->ClearLinks();
}

void StarGazeMainActorController::BeginLinking() {
    SetIsLinkingStars(true);
    if (skyGraph) skyGraph->ClearNotes();
}

void StarGazeMainActorController::UpdateLinkingStars() {
    if (!isLinkingStars_) return;
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    RefreshDynamicLine();
}

void StarGazeMainActorController::RefreshDynamicLine() {
    if (isLinkingStars_) {
        // Before the first star of a stroke is touched lastPointStar is -1 and the line keeps its
        // last points.
        if (lastPointStar < 0 || !skyGraph) return;
        auto* star = skyGraph->GetStar(lastPointStar);
        auto* line = DynamicLine();
        if (!star || !line) return;
        const engine::Vector3 from = star->transform().position();
        engine::Vector3 to = from;
        if (auto* actor = interactableActor.get()) {
            const engine::Vector3 at = actor->ActorPosition();
            to = engine::Vector3(at.x, at.y, from.z);
        }
        line->SetPosition(0, from);
        line->SetPosition(1, to);
        return;
    }
    // Reads the stored reference and not DynamicLine(), so ending a stroke never creates a line
    // just to collapse it.
    if (auto* line = dynamicLine_.get()) {
        line->SetPosition(0, {0, 0, 0});
        line->SetPosition(1, {0, 0, 0});
    }
}

void StarGazeMainActorController::FinishLinking() {
    SetIsLinkingStars(false);
    SetIsWatchingLinked(true);
    float clearDelay = 0.0f;
    // A stroke without a link skips the whole watch phase: nothing is locked or sent, and only the
    // timer below runs, with a delay of 0.
    if (skyGraph && skyGraph->GetLinkCount() >= 1) {
        isInputLocked_ = true;
        PerformMove({0, 0});
        if (auto* c = handCollider2D.get()) c->SetEnabled(false);
        // Read before the dip starts, since it is the height the second tween returns to.
        savedHandY = transform().localPosition().y;
        tween::LocalMoveY(transform(), watchHandY, 0.5f);
        // Both tweens are started now, so the delay counts from the release: with waitClearTime at
        // 3.5 the finger is down at 0.5 s, starts back at 3.0 s and arrives at 3.5 s, when the
        // clear timer also runs out. A waitClearTime below 1 s would make the two moves overlap.
        tween::LocalMoveY(transform(), savedHandY, 0.5f).SetDelay(waitClearTime - 0.5f).OnComplete(*this, [this] {
            if (auto* c = handCollider2D.get()) c->SetEnabled(true);
            isInputLocked_ = false;
        });
        SendWhileLive(Container::Command::FinishStarLinkingCommand(skyGraph));
        clearDelay = waitClearTime;
    }
    clearTimer = RxTimerExtension::AttachRxTimer(*this, clearDelay, [this] {
        if (skyGraph) skyGraph->ClearLinks();
        SetIsWatchingLinked(false);
        lastPointStar = -1;
    });
}

}  // namespace Codes::Levels::L027
