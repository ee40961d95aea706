/*
 * Runs the visible side of level L027, with the model's two values steering it. CurrentMiniGame
 * slides the scene between sky and building and decides whether windows take touches. A touched
 * window sends a command, the grid whose index is current flips it with its neighbours, and a grid
 * gone dark raises LightsOutLevelIndex. That index pans to the next grid or, past the last one,
 * ends the puzzle, which sends the scene back to the sky. Components that listen call
 * StartingModel in Start before they subscribe or register.
 */
#include "Codes/Levels/L027/Container/ViewController/StarGazeControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L027/StarGazeMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L027::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---- the mini-game triggers and the locator

void ChangeMiniGameTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // The main actor controller must sit on the entering collider's own object; other colliders
    // change nothing.
    if (!other.gameObject().GetComponent<StarGazeMainActorController>()) return;
    SendWhileLive(Command::ChangeMiniGameCommand(miniGameType));
}

void SceneLocatorController::Start() {
    // Subscribing delivers the current value at once, so the locator already moves to that
    // mini-game's height during Start.
    if (auto* model = StarGazeContainer::StartingModel()) model->CurrentMiniGame.Subscribe(*this, [this](EMiniGameType t) { OnMiniGameChanged(t); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishAllLightsOutLevelsEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyFinishAllLightsOutLevelsEventArgs&) { OnAllLightsOutFinished(); }));
}

void SceneLocatorController::OnMiniGameChanged(EMiniGameType type) {
    float to;
    if (type == EMiniGameType::LinkingStars) {
        to = skyY;
    } else if (type == EMiniGameType::LightsOut) {
        to = buildingY;
    } else {
        return;
    }
    // The distance has to be read before the tween starts. If the locator goes from 0 to -5, this
    // is -5, and a hand at local y 1 is sent to 6, so the sum of the two stays 1 throughout, given
    // the same duration and ease.
    const float by = to - transform().localPosition().y;
    tween::LocalMoveY(transform(), to, moveDuration).SetEase(engine::Ease::InOutCubic);
    // The hand, while it rides with the locator, moves the other way in step: it keeps its place
    // on the screen while the scene slides under it.
    auto* h = hand.get();
    if (h && h->parent() == &transform() && std::abs(by) > 1e-4f)
        tween::LocalMoveY(*h, h->localPosition().y - by, moveDuration).SetEase(engine::Ease::InOutCubic);
}

void SceneLocatorController::OnAllLightsOutFinished() {
    if (auto* h = hand.get()) {
        // The hand leaves the locator before the mini-game changes below. Dispatch is synchronous,
        // so OnMiniGameChanged runs inside that send and, finding another parent, no longer moves
        // the hand.
        h->SetParent(transform().parent(), true);
    } else {
        engine::Log::Error(name() + " : hand is not set");
    }
    if (auto* block = blockColliderOutOfLocator.get()) block->gameObject().SetActive(true);
    for (auto& trigger : needToHideTriggers)
        if (auto* t = trigger.get()) t->gameObject().SetActive(false);
    SendWhileLive(Command::ChangeMiniGameCommand(EMiniGameType::LinkingStars));
}

// ---- the sky effects

void MeteorShowerController::Start() {
    // Called for its side effect: it makes the container if no other component has done so yet.
    // The returned model is not needed here.
    StarGazeContainer::StartingModel();
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void MeteorShowerController::OnEndEnter() {
    if (auto* a = animator.get()) {
        a->SetTrigger(kShowTrigger);
    } else {
        engine::Log::Error(name() + " : animator is not set");
    }
}

void ShootingStarsController::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    StarGazeContainer::StartingModel();
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void ShootingStarsController::OnEndEnter() {
    // The trigger name is the one MeteorShowerController defines, so this animator needs a trigger
    // of the same name.
    if (auto* a = animator.get()) a->SetTrigger(MeteorShowerController::kShowTrigger);
}

// ---- the figure of Adam and Jessi

void AdamJessiSpineController::Start() {
    StarGazeContainer::StartingModel();
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    // Three events drive the talk: a finished star linking starts Adam's animation, the response
    // event starts Jessi's, and the end of talking returns both to idle.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishStarLinkingEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyFinishStarLinkingEventArgs&) { Play(kTalkAdam); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShowJessiResponseEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyShowJessiResponseEventArgs&) { Play(kTalkJessi); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTalkingEndEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyTalkingEndEventArgs&) { Play(kIdle); }));
}

void AdamJessiSpineController::OnEndEnter() {
    Play(kIdle);
    // The figure idles for two seconds before the ending animation, which replaces whatever is
    // playing by then. The timer is tied to this component.
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { Play(kEnding); });
}

void AdamJessiSpineController::Play(const char* animation) {
    if (auto* s = spine.get()) s->ForcePlayAnimation(animation, 1.0f, true, false, true);
}

// ---- lights-out

void LightsOutUnit::OnInitialize() {
    initialScale = transform().localScale();
    InteractableItemStatic::OnInitialize();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void LightsOutUnit::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    if (!actor) return;
    // A window takes touches only while the building is played: a stroke in the sky that reaches
    // down to the building switches nothing.
    auto* model = StarGazeContainer::LiveModel();
    if (!model || model->CurrentMiniGame.Value() != EMiniGameType::LightsOut) return;
    // Quick repeated presses would otherwise leave two tweens working on one scale. Each press
    // starts from initialScale and not from the current size, so the window cannot grow or shrink
    // over time.
    tween::Kill(transform());
    transform().SetLocalScale(initialScale * pressScale);
    tween::Scale(transform(), initialScale, 0.4f).SetEase(engine::Ease::OutBack);
    // The press bounce plays for any actor, but only one led by the level's main controller
    // switches the light.
    if (actor->GetMainController<StarGazeMainActorController>()) SendWhileLive(Command::SwitchLightCommand(this));
}

void LightsOutUnit::Toggle() {
    // The state flips at once and the colour follows over 0.1 s, so AreAllUnitsOff can judge the
    // grid without waiting for the fade.
    isOn = !isOn;
    if (auto* r = spriteRenderer.get()) tween::ToColor(*r, isOn ? lightColor : darkColor, 0.1f);
}

bool LightsOutGridController::SameCell(const engine::Vector2& a, const engine::Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // The limit applies to the squared distance, so cells match when they lie less than about
    // 0.00001 apart. This absorbs rounding in the float coordinates.
    return dx * dx + dy * dy < 9.99999944e-11f;
}

void LightsOutGridController::Start() {
    // The windows are gathered once, here; Holds, the neighbour search and the all-off test work
    // from this list.
    allUnits.clear();
    for (LightsOutUnit* unit : gameObject().GetComponentsInChildren<LightsOutUnit>(false)) allUnits.emplace_back(unit);
    StarGazeContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySwitchLightEventArgs>::Create(
                   this, [this](Sender, const Event::NotifySwitchLightEventArgs& e) { OnSwitchLight(e.unit); }));
}

bool LightsOutGridController::Holds(const LightsOutUnit* unit) const {
    return unit && std::any_of(allUnits.begin(), allUnits.end(), [unit](const engine::Ref<LightsOutUnit>& u) { return u.get() == unit; });
}

void LightsOutGridController::OnSwitchLight(LightsOutUnit* unit) {
    if (isCleared) return;
    auto* model = StarGazeContainer::LiveModel();
    // Every started grid hears every switch event, so each one compares its own levelIndex with
    // the model's and only the current puzzle reacts.
    if (!model || model->LightsOutLevelIndex.Value() != levelIndex) return;
    // A unit of another puzzle flips nothing here.
    if (!Holds(unit)) return;
    unit->Toggle();
    ToggleAdjacentUnits(*unit);
    if (AreAllUnitsOff()) {
        MoveOnNextFrame();
        // The index moves later, by timer, so this flag is what makes the grid ignore touches in
        // between and keeps a second step from being scheduled.
        isCleared = true;
    }
}

// A window may cover several cells, and neighbours are collected first so that each flips once.
// Take a window on (0,0) and (1,0) below another on (0,1) and (1,1): they touch through both
// cells, and flipping per contact would cancel itself out. Diagonal contact does not count.
void LightsOutGridController::ToggleAdjacentUnits(LightsOutUnit& unit) {
    std::vector<LightsOutUnit*> neighbours;
    for (const engine::Vector2& c : unit.coordinateList) {
        const engine::Vector2 around[4] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x + 1, c.y}, {c.x - 1, c.y}};
        for (auto& ref : allUnits) {
            LightsOutUnit* other = ref.get();
            // The cells of a wide window border each other, so without this test it would flip
            // itself back.
            if (!other || other == &unit) continue;
            if (std::find(neighbours.begin(), neighbours.end(), other) != neighbours.end()) continue;
            bool touches = false;
            for (const engine::Vector2& n : around)
                for (const engine::Vector2& cell : other->coordinateList)
                    if (SameCell(n, cell)) touches = true;
            if (touches) neighbours.push_back(other);
        }
    }
    for (LightsOutUnit* n : neighbours) n->Toggle();
}

bool LightsOutGridController::AreAllUnitsOff() const {
    // References that have gone null count as off, so a destroyed window cannot block the puzzle.
    return std::none_of(allUnits.begin(), allUnits.end(), [](const engine::Ref<LightsOutUnit>& u) { return u && u->isOn; });
}

// Skips the puzzle and leaves its lights as they are. It does not look at isCleared, so each call
// schedules one more step of the index.
void LightsOutGridController::ForceClear() {
    MoveOnNextFrame();
    isCleared = true;
}

void LightsOutGridController::MoveOnNextFrame() {
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { SendWhileLive(Command::NextLightsOutLevelCommand()); });
}

void LightsOutLevelController::Start() {
    // Must be read before subscribing, because the subscription runs ShowLevel at once and that
    // computes its goal from this value.
    startLocalX = transform().localPosition().x;
    if (auto* model = StarGazeContainer::StartingModel()) model->LightsOutLevelIndex.Subscribe(*this, [this](int index) { ShowLevel(index); });
}

void LightsOutLevelController::ShowLevel(int index) {
    // With totalLevelNumber 3, indexes 0 to 2 pan to a grid and 3 ends the game.
    if (index < totalLevelNumber) {
        // The goal is measured from the start position, so a pan that interrupts another still
        // lands exactly. With a start of 0 and levelPanX 10, index 2 goes to -20.
        tween::LocalMoveX(transform(), startLocalX - levelPanX * static_cast<float>(index), levelPanDuration).SetEase(engine::Ease::InOutCubic);
        return;
    }
    // Listeners finish before this returns, so the locator is already on its way to the sky when
    // the star appears and the fades begin.
    SendWhileLive(Command::FinishAllLightsOutLevelsCommand());
    engine::Log::Info("End LightsOut Game");
    if (auto* star = hiddenStar.get()) star->SetActive(true);
    // Both dark skies fade in while the gradient fades out over the same time; a reference that is
    // not set is skipped.
    if (auto* r = skyDark.get()) tween::Fade(*r, 1.0f, fadeOutDuration).SetEase(engine::Ease::InOutCubic);
    if (auto* r = skyDarkFar.get()) tween::Fade(*r, 1.0f, fadeOutDuration).SetEase(engine::Ease::InOutCubic);
    if (auto* r = gradientOverlay.get()) tween::Fade(*r, 0.0f, fadeOutDuration).SetEase(engine::Ease::InOutCubic);
    UnlockAchievement("L027_A1");
}

}  // namespace Codes::Levels::L027::Container::ViewController
