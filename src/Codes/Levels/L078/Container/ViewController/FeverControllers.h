#pragma once
// The fever level's bedroom and dream controllers:
//
// ThermometerController sets the bar's height on Awake2, Awake3 and Awake4 (its size becomes
// (width, h), its local y h / 2 + thermometerBarBottomY, so the bottom edge stays put); the
// other stages leave it.
//
// DreamSequenceController switches between the bedroom and the dreams on each stage change after
// the first: a dream first kills the black screen's fades, waits TransitionDuration, fades to
// black over 1 s, waits 2 s, switches (its dream root and follow camera), and fades back over
// 1 s (shown at 5 s, whole at 6 s); an awake stage fades to black over 1 s, switches to the
// bedroom's camera and fades back. The change from None switches nothing.
//
// DreamAdamController is the small Adam of one dream (targetLevelStage): never the level's main
// actor. His dream timer runs while his dream is the stage and no minigame of it plays; below 0
// he turns his input off and sets nextLevelStage. An auto-move walks him (input off, the walk
// clip, linear at autoMoveSpeed) to the target, calls the callback back and faces the machine
// (Right in Dream1 and Dream3, Left in Dream2). A minigame's start shows his back (input off,
// timer stopped); its end shows him idle in the default skin and gives him control back
// GameOverDuration later.
//
// DreamArcadeGamesController keeps a fresh, inactive copy of each dream's minigame under itself.
// A start shows the stage's copy over the black background (a stage without a minigame warns and
// ends the play at once, so its dream goes on); an end closes the screen GameOverDuration later:
// the played copy is taken off (hidden under cachedGamesHolder and destroyed, so none of its
// timers or handlers reaches a later play) and a new copy takes its place.
#include <array>
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L078::Container::ViewController {

class ThermometerController : public WaitFeverViewController {
public:
    ENGINE_TYPE_NAME(ThermometerController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> thermometerBar;
    float thermometerHeightAwake2 = 0.0f;
    float thermometerHeightAwake3 = 0.0f;
    float thermometerHeightAwake4 = 0.0f;
    float thermometerBarBottomY = 0.0f;

    void Start() override;
    void OnLevelStageChanged(ELevelStage stage);
    void SetBarHeight(float h);
};

class DreamSequenceController : public WaitFeverViewController {
public:
    ENGINE_TYPE_NAME(DreamSequenceController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> blackScreen;
    engine::Ref<engine::Transform> dream1, dream2, dream3;
    engine::Ref<engine::VirtualCamera> defaultCamera;
    engine::Ref<engine::VirtualCamera> dream1FollowCamera, dream2FollowCamera, dream3FollowCamera;
    // Run-time state.
    std::array<engine::Ref<engine::Transform>, 3> dreams;
    std::array<engine::Ref<engine::VirtualCamera>, 4> cameras;
    ELevelStage previousLevelStage = ELevelStage::None;

    void Start() override;
    void ShowOnlyDream(engine::Transform* dream);
    void ActivateOnlyCamera(engine::VirtualCamera* camera);
    void OnLevelStageChanged(ELevelStage stage);
    void SwitchView(ELevelStage stage);
};

class DreamAdamController : public Common::Characters::Base::BaseAdamMainActorController, public WaitFeverContainerUser {
public:
    ENGINE_TYPE_NAME(DreamAdamController)

    // Scene data.
    ELevelStage targetLevelStage = ELevelStage::Dream1;
    ELevelStage nextLevelStage = ELevelStage::Awake2;
    std::string defaultSkinName;
    std::string backSkinName;
    std::string backAnimationName;
    std::string walkAnimationName;
    std::string idleAnimationName;
    float dreamTimerMax = 20.0f;
    float autoMoveSpeed = 5.0f;
    // Run-time state.
    float dreamTimer = 0.0f;
    bool isPlayingArcade = false;

    DreamAdamController() { isSetMainActor = false; }

    // Replaces the main-actor start: a dream Adam never becomes the level's main actor.
    void Start() override;
    void TickDreamTimer(float deltaTime);
    void OnAutoMove(const Event::NotifyAutoMoveArgs& e);
    void OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e);
    void ResumeControl();
    // The walking base's own move and interaction: the move to the mover, the press to the
    // interactables he touches (how the player uses a machine).
    void PerformMove(engine::Vector2 direction) override { BaseAdamMainActorController::PerformMove(direction); }
    void PerformInteraction() override { BaseAdamMainActorController::PerformInteraction(); }
    bool IsWalking() const { return walking_; }

private:
    void Play(const std::string& clip);
    bool walking_ = false;
};

class DreamArcadeGamesController : public WaitFeverViewController {
public:
    ENGINE_TYPE_NAME(DreamArcadeGamesController)

    // Scene data: the minigames' templates (their roots inactive, so a copy sets itself up only
    // when it is first shown); a missing one is a dream without a minigame.
    std::shared_ptr<engine::Prefab> dream1ArcadeGame, dream2ArcadeGame, dream3ArcadeGame;
    engine::Ref<engine::Transform> cachedGamesHolder;
    engine::Ref<engine::Transform> blackBackground;
    // Run-time state.
    std::array<engine::Ref<engine::GameObject>, 3> gameInstances;
    std::array<std::shared_ptr<engine::Prefab>, 3> gameTemplates;

    void Start() override;
    void RefreshGameInstances();
    void ShowOnlyGame(engine::GameObject* game);
    void OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e);
    void CloseArcadeGame();
    // How many copies were made so far (the first three at the start).
    int copiesMade() const { return copiesMade_; }

private:
    int copiesMade_ = 0;
    // Whether a play of Dream1 to Dream3 (and of any other stage, last) found no minigame yet.
    std::array<bool, 4> warnedMissing_{};
};

}  // namespace Codes::Levels::L078::Container::ViewController
