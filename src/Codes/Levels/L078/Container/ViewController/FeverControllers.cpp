/*
 * Drives the fever level's bedroom, dreams and minigames from the model's stage and from play and
 * auto-move events. The thermometer and the view switch follow the stage by subscription, while a
 * dream Adam checks it each frame and, when his time runs out, sends the command for the next
 * stage. A play's start and end reach both the dream Adam and the minigame screen as the same
 * event. At the end each sets its own timer of GameOverDuration, so control returns and the screen
 * closes at about the same time.
 */
#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"

#include <cmath>

#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L078::Container::ViewController {

namespace tween = engine::tween;
namespace Spine = Common::Characters::Spine;
namespace InputActors = Modules::InputSystem::Actor::Base;
using Command::ChangeLevelStageCommand;
using Command::PlayArcadeGameCommand;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// This and GameOverOf fall back to 2 s and 3 s when no model is live, so a fade or timer set then
// still has a length.
float TransitionOf() {
    auto* model = WaitFeverContainer::LiveModel();
    return model ? model->TransitionDuration : 2.0f;
}
float GameOverOf() {
    auto* model = WaitFeverContainer::LiveModel();
    return model ? model->GameOverDuration : 3.0f;
}
void ShowL078(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

// ---- ThermometerController

void ThermometerController::Start() {
    WaitFeverContainer::StartingModel()->LevelStage.Subscribe(*this, [this](ELevelStage s) { OnLevelStageChanged(s); });
}

void ThermometerController::OnLevelStageChanged(ELevelStage stage) {
    switch (stage) {
        case ELevelStage::Awake2: SetBarHeight(thermometerHeightAwake2); return;
        case ELevelStage::Awake3: SetBarHeight(thermometerHeightAwake3); return;
        case ELevelStage::Awake4: SetBarHeight(thermometerHeightAwake4); return;
        default: return;
    }
}

void ThermometerController::SetBarHeight(float h) {
    auto* bar = thermometerBar.get();
    if (!bar) return;
    bar->SetSize({bar->size().x, h});
    // The sprite is taken to have its pivot at its centre and a local y scale of 1. With h 4 and a
    // bottom of -1 the centre goes to 1, and the lower edge is 1 - 2 = -1 again.
    engine::Vector3 local = bar->transform().localPosition();
    local.y = h * 0.5f + thermometerBarBottomY;
    bar->transform().SetLocalPosition(local);
}

// ---- DreamSequenceController

void DreamSequenceController::Start() {
    dreams = {dream1, dream2, dream3};
    // The default camera takes slot 0, so the camera of dream index i is at i + 1, while its root
    // in dreams is at i.
    cameras = {defaultCamera, dream1FollowCamera, dream2FollowCamera, dream3FollowCamera};
    // The screen is made active but fully transparent, so later fades only have to change its
    // alpha.
    if (auto* black = blackScreen.get()) {
        black->gameObject().SetActive(true);
        engine::Color c = black->color();
        c.a = 0.0f;
        black->SetColor(c);
    }
    ShowOnlyDream(nullptr);
    ActivateOnlyCamera(defaultCamera.get());
    WaitFeverContainer::StartingModel()->LevelStage.Subscribe(*this, [this](ELevelStage s) { OnLevelStageChanged(s); });
}

// A null dream matches no live entry and so hides them all; ActivateOnlyCamera and ShowOnlyGame
// work the same way.
void DreamSequenceController::ShowOnlyDream(engine::Transform* dream) {
    for (auto& d : dreams)
        if (auto* t = d.get()) t->gameObject().SetActive(t == dream);
}

void DreamSequenceController::ActivateOnlyCamera(engine::VirtualCamera* camera) {
    for (auto& c : cameras)
        if (auto* v = c.get()) v->gameObject().SetActive(v == camera);
}

void DreamSequenceController::OnLevelStageChanged(ELevelStage stage) {
    auto* black = blackScreen.get();
    if (stage != ELevelStage::None && previousLevelStage != ELevelStage::None && black) {
        auto sequence = tween::NewSequence();
        if (IsDream(stage)) {
            // The new sequence gets the black screen as its target only at the end, so this stops
            // earlier fades and not the one being built.
            tween::Kill(*black);
            sequence.AppendInterval(TransitionOf());
            sequence.Append(tween::Fade(*black, 1.0f, 1.0f));
            sequence.AppendInterval(2.0f);
        } else {
            sequence.Append(tween::Fade(*black, 1.0f, 1.0f));
        }
        // The stage is captured by value, so the switch goes to the stage this sequence was made
        // for, even if the model has moved on by then.
        sequence.AppendCallback(*this, [this, stage] { SwitchView(stage); });
        sequence.Append(tween::Fade(*black, 0.0f, 1.0f));
        sequence.SetTarget(*black);
    }
    // Recorded even when no fade was started, so the change after the first one finds a previous
    // stage other than None.
    previousLevelStage = stage;
}

void DreamSequenceController::SwitchView(ELevelStage stage) {
    const int index = DreamIndex(stage);
    if (index < 0) {
        ShowOnlyDream(nullptr);
        ActivateOnlyCamera(defaultCamera.get());
        return;
    }
    ShowOnlyDream(dreams[static_cast<size_t>(index)].get());
    ActivateOnlyCamera(cameras[static_cast<size_t>(index) + 1].get());
}

// ---- DreamAdamController

void DreamAdamController::Start() {
    if (auto* input = GetInputController()) {
        // The two-step cast picks the IGameInputActor that is reached through
        // IDefaultCharacterActor.
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
        // His dream shows mid-play, after the flow's activation of the level's inputs.
        input->SetInputInternalState(true);
        input->SwitchInputEnabled(true);
    }
    MorvLib::MVCContainer::Listen<Event::NotifyPlayArcadeGameArgs>(*this, [this](const Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
    MorvLib::MVCContainer::Listen<Event::NotifyAutoMoveArgs>(*this, [this](const Event::NotifyAutoMoveArgs& e) { OnAutoMove(e); });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { TickDreamTimer(engine::Time::deltaTime()); });
    dreamTimer = dreamTimerMax;
}

void DreamAdamController::TickDreamTimer(float deltaTime) {
    auto* model = WaitFeverContainer::LiveModel();
    // Time is held, not reset, while he plays or another stage is on: a timer at 12 s when a
    // minigame starts is still at 12 s when ResumeControl runs.
    if (isPlayingArcade || !model || model->LevelStage.Value() != targetLevelStage) return;
    dreamTimer -= deltaTime;
    // The test is strict: 20 s in steps of 0.5 s reaches exactly 0 on the 40th tick and ends the
    // dream on the 41st. Leaving targetLevelStage is what stops further ticks and commands, so
    // nextLevelStage must differ from it.
    if (dreamTimer < 0.0f) {
        SwitchInputEnabled(false);
        D::Info(engine::Format("L078: the dream {0} is over", LevelStageName(targetLevelStage)));
        SendWhileLive(ChangeLevelStageCommand(nextLevelStage));
    }
}

void DreamAdamController::Play(const std::string& clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void DreamAdamController::OnAutoMove(const Event::NotifyAutoMoveArgs& e) {
    // The event names a stage, and a dream Adam answers only for his own.
    if (e.levelStage != targetLevelStage) return;
    SwitchInputEnabled(false);
    // The mover is stopped and the animation set to Manual first, so that neither leftover
    // movement nor velocity-driven clips compete with the tween and the walk clip.
    if (auto* mover = MoverController()) mover->Move({0, 0});
    if (auto* spine = GetAdamSpineController()) spine->SetAnimControlMode(Spine::EAnimationControlMode::Manual);
    Play(walkAnimationName);
    const engine::Vector3 from = transform().position();
    const float dx = e.targetPosition.x - from.x, dy = e.targetPosition.y - from.y;
    // An offset of (3, 4) is 5 units long and takes 1 s at speed 5. autoMoveSpeed must be above 0.
    const float duration = std::sqrt(dx * dx + dy * dy) / autoMoveSpeed;
    walking_ = true;
    engine::Ref<IAutoMoveCallback> callback = e.callback;
    // Arrival does not turn the input back on; ResumeControl does that after a play has ended. The
    // callback is held as a Ref and looked up on arrival, and is skipped if it no longer resolves.
    tween::Move(transform(), e.targetPosition, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, callback] {
        walking_ = false;
        if (auto* c = callback.get()) c->AutoMoveCallback();
        if (auto* spine = GetAdamSpineController())
            spine->SetFaceDirection(targetLevelStage == ELevelStage::Dream2 ? Spine::SpineBaseController::Direction::Left
                                                                            : Spine::SpineBaseController::Direction::Right);
    });
}

void DreamAdamController::OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e) {
    if (e.levelStage != targetLevelStage) return;
    auto* spine = GetAdamSpineController();
    if (e.isPlaying) {
        SwitchInputEnabled(false);
        if (spine) spine->SetSkin(backSkinName);
        Play(backAnimationName);
        isPlayingArcade = true;
        return;
    }
    if (spine) spine->SetSkin(defaultSkinName);
    Play(idleAnimationName);
    // isPlayingArcade stays true through this delay, so the dream timer does not run while he
    // still cannot move.
    RxTimerExtension::AttachRxTimer(*this, GameOverOf(), [this] { ResumeControl(); });
}

void DreamAdamController::ResumeControl() {
    D::Info(engine::Format("L078: the dream Adam of {0} moves again", LevelStageName(targetLevelStage)));
    if (auto* spine = GetAdamSpineController()) spine->SetAnimControlMode(Spine::EAnimationControlMode::Velocity);
    SwitchInputEnabled(true);
    isPlayingArcade = false;
}

// ---- DreamArcadeGamesController

void DreamArcadeGamesController::Start() {
    gameTemplates = {dream1ArcadeGame, dream2ArcadeGame, dream3ArcadeGame};
    gameInstances = {};
    RefreshGameInstances();
    ShowOnlyGame(nullptr);
    ShowL078(blackBackground.get(), false);
    MorvLib::MVCContainer::Listen<Event::NotifyPlayArcadeGameArgs>(*this, [this](const Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
}

// Fills each slot whose copy is missing or active and keeps inactive copies, since being active is
// the mark of having been played. After a play of Dream2 only slot 1 is replaced, and copiesMade_
// goes from 3 to 4 if all three dreams have templates.
void DreamArcadeGamesController::RefreshGameInstances() {
    for (size_t i = 0; i < gameInstances.size(); ++i) {
        auto* old = gameInstances[i].get();
        if (old && !old->activeSelf()) continue;
        const auto& prefab = gameTemplates[i];
        if (!prefab) continue;
        auto& copy = engine::Instantiate(*prefab, engine::Vector3{0, 0, 0}, engine::Quaternion::identity(), &transform());
        copy.SetActive(false);
        copy.transform().SetLocalPosition({0, 0, 0});
        ++copiesMade_;
        // The old copy is hidden and moved away before it is destroyed, so it is off the screen
        // even if destruction takes effect later.
        if (old) {
            old->SetActive(false);
            if (auto* holder = cachedGamesHolder.get()) old->transform().SetParent(holder, true);
            engine::Destroy(*old);
        }
        gameInstances[i] = &copy;
    }
}

void DreamArcadeGamesController::ShowOnlyGame(engine::GameObject* game) {
    for (auto& ref : gameInstances)
        if (auto* g = ref.get()) g->SetActive(g == game);
}

void DreamArcadeGamesController::OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e) {
    if (e.isPlaying) {
        const int index = DreamIndex(e.levelStage);
        ShowL078(blackBackground.get(), true);
        engine::GameObject* game = index >= 0 ? gameInstances[static_cast<size_t>(index)].get() : nullptr;
        if (!game) {
            // Nothing would ever report this play's end, and its dream timer would stay stopped.
            const size_t slot = index >= 0 ? static_cast<size_t>(index) : warnedMissing_.size() - 1;
            if (!warnedMissing_[slot])
                D::Warning(engine::Format("L078: {0} has no minigame; its play ends at once", LevelStageName(e.levelStage)));
            warnedMissing_[slot] = true;
            SendWhileLive(PlayArcadeGameCommand(e.levelStage, false));
            return;
        }
        D::Info(engine::Format("L078: the minigame of {0} shows", LevelStageName(e.levelStage)));
        ShowOnlyGame(game);
        return;
    }
    // The stage is not passed on, because the played copy is recognised by being active.
    RxTimerExtension::AttachRxTimer(*this, GameOverOf(), [this] { CloseArcadeGame(); });
}

void DreamArcadeGamesController::CloseArcadeGame() {
    D::Info("L078: the minigame screen closes");
    // Must run before the games are hidden: hiding first would make the played copy look unused,
    // and it would be kept for the next play.
    RefreshGameInstances();
    ShowOnlyGame(nullptr);
    ShowL078(blackBackground.get(), false);
}

}  // namespace Codes::Levels::L078::Container::ViewController
