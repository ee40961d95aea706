#pragma once
// The view controllers of L027 (namespace Codes::Levels::L027::Container::ViewController):
//
// - ChangeMiniGameTrigger: a trigger area; the finger entering it (a collider whose own object
//   carries the finger's controller) switches the mini-game to miniGameType.
// - SceneLocatorController: carries the scene's content and slides its local y to skyY (star
//   linking) or buildingY (lights-out) over moveDuration, in-out-cubic, on every change of the
//   mini-game (and once at its start, even in place); a running slide is not stopped. While the
//   hand is its child, a slide moves the hand the other way in step, so the finger keeps its
//   place on the screen (it stays in view at the building). When the
//   last puzzle is solved, in order: the hand moves to the locator's parent keeping its world
//   place, the blocking object outside the locator shows, the listed triggers hide and the
//   mini-game goes back to star linking.
// - MeteorShowerController, ShootingStarsController: set "Show" on their animator when the flow
//   enters "End". Both join the flow's per-state callbacks at their start (the shooting stars
//   too, so that they play at all).
// - AdamJessiSpineController: the figure of both characters: "Talk_Adam" on a judged stroke,
//   "Talk_Jessi" on Jessi's answer, "Idle" when the talk ends, and on "End" "Idle" at once and
//   "Ending" 2 s later; always restarted, looping, blended.
// - LightsOutUnit: one cell or block of cells of a puzzle. A touch bounces it (at once to 0.9 of
//   its recorded scale, back over 0.4 s out-back); a touch of the finger also switches it
//   (SwitchLightCommand). Touches outside the lights-out mini-game do nothing at all. Toggle flips
//   it and tweens its colour over 0.1 s.
// - LightsOutGridController: one puzzle. A switch of one of its own units while it is the current
//   puzzle and not yet cleared toggles the unit and its orthogonal neighbours (each once); when
//   all are dark it is cleared and, on the next frame, the sequence moves on. Switches of units
//   of another grid are ignored. ForceClear moves the sequence on unconditionally.
// - LightsOutLevelController: the row of puzzles; slides to the current one (in-out-cubic) and,
//   past the last, finishes the phase: the command, "End LightsOut Game", the hidden star, the
//   sky fades and "L027_A1".
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L027::Container::ViewController {

class ChangeMiniGameTrigger : public StarGazeViewController {
public:
    ENGINE_TYPE_NAME(ChangeMiniGameTrigger)
    EMiniGameType miniGameType = EMiniGameType::LightsOut;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class SceneLocatorController : public StarGazeViewController {
public:
    ENGINE_TYPE_NAME(SceneLocatorController)
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> blockColliderOutOfLocator;
    std::vector<engine::Ref<ChangeMiniGameTrigger>> needToHideTriggers;
    float skyY = 0.0f;
    float buildingY = 20.0f;
    float moveDuration = 1.0f;

    void Start() override;
    void OnMiniGameChanged(EMiniGameType type);
    void OnAllLightsOutFinished();
};

class MeteorShowerController : public StarGazeViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(MeteorShowerController)
    static constexpr const char* kShowTrigger = "Show";
    engine::Ref<engine::Animator> animator;
    void Start() override;
    void OnEndEnter() override;
};

class ShootingStarsController : public StarGazeViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ShootingStarsController)
    void Start() override;
    void OnEndEnter() override;

private:
    engine::Ref<engine::Animator> animator;
};

class AdamJessiSpineController : public StarGazeViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AdamJessiSpineController)
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kTalkAdam = "Talk_Adam";
    static constexpr const char* kTalkJessi = "Talk_Jessi";
    static constexpr const char* kEnding = "Ending";
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spine;
    void Start() override;
    void OnEndEnter() override;

private:
    void Play(const char* animation);
};

class LightsOutUnit : public Modules::InteractableSystem::Interactables::InteractableItemStatic, public StarGazeContainerUser {
public:
    ENGINE_TYPE_NAME(LightsOutUnit)

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color lightColor{1.0f, 0.9f, 0.45f, 1};
    engine::Color darkColor{0.12f, 0.13f, 0.22f, 1};
    std::vector<engine::Vector2> coordinateList;
    bool isOn = true;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Toggle();

private:
    engine::Vector3 initialScale{1, 1, 1};
    float pressScale = 0.9f;
};

class LightsOutGridController : public StarGazeViewController {
public:
    ENGINE_TYPE_NAME(LightsOutGridController)
    int levelIndex = 0;
    std::vector<engine::Ref<LightsOutUnit>> allUnits;

    void Start() override;
    void OnSwitchLight(LightsOutUnit* unit);
    void ToggleAdjacentUnits(LightsOutUnit& unit);
    bool AreAllUnitsOff() const;
    void ForceClear();
    bool IsCleared() const { return isCleared; }
    static bool SameCell(const engine::Vector2& a, const engine::Vector2& b);

private:
    bool Holds(const LightsOutUnit* unit) const;
    void MoveOnNextFrame();
    bool isCleared = false;
};

class LightsOutLevelController : public StarGazeViewController {
public:
    ENGINE_TYPE_NAME(LightsOutLevelController)
    engine::Ref<engine::GameObject> hiddenStar;
    engine::Ref<engine::SpriteRenderer> skyDark;
    engine::Ref<engine::SpriteRenderer> skyDarkFar;
    engine::Ref<engine::SpriteRenderer> gradientOverlay;
    int totalLevelNumber = 3;
    float levelPanX = 15.0f;
    float levelPanDuration = 1.0f;
    float fadeOutDuration = 1.0f;

    void Start() override;
    void ShowLevel(int index);
    float StartLocalX() const { return startLocalX; }

private:
    float startLocalX = 0.0f;
};

}  // namespace Codes::Levels::L027::Container::ViewController
