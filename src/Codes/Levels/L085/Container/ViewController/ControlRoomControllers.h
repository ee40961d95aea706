#pragma once
// The control room's view controllers.
//
//   SimonGroupController    the colour-memory game: Idle -> StartingN (1 s) -> BlinkingN (1 s,
//                           then 0.5 s a colour) -> InputN; as many colours entered as the round
//                           has: all equal, the round's light blinks (0.8 s) and the game is Idle
//                           again (Finish after round 3, OpenDrawerCommand once); any different,
//                           Wrong (every light blinks red, 1.2 s) and back to round 1. The blinks
//                           and flashes are bound to the group: they end with it.
//   MonitorGroupController  syncs the stage spotlights to the four displays 0.1 s after the start
//                           and on every opening and closing of the close-up; at a time travel
//                           whites the monitors, pops the backward clocks up and restarts the
//                           level 5 s later
//   WhiteScreenController   the full-view whites: fades in from 4 s to 5 s after a time travel,
//                           and the next level it makes starts white and fades out in 1 s
//   StageLightController    sets the stage's four spotlight pivots on a sync and recolours the
//                           cones with disco mode
//   DiscoBallController     the disco ball: counts the spotlight beams on it; disco mode is on
//                           while at least one touches it, and a new ball (a reloaded scene)
//                           starts from none
#include <memory>
#include <vector>

#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "Codes/Levels/L085/Gameplay/ControlRoomGameplay.h"
#include "Codes/Levels/L085/Interaction/ControlPanelInteractables.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L085::Container::ViewController {

class SimonGroupController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(SimonGroupController)

    enum class ESimonState {
        Idle = 0,
        Starting1 = 1,
        Blinking1 = 2,
        Input1 = 3,
        Starting2 = 4,
        Blinking2 = 5,
        Input2 = 6,
        Starting3 = 7,
        Blinking3 = 8,
        Input3 = 9,
        Finish = 10,
        Wrong = 11,
    };
    static const char* StateName(ESimonState state);

    // Scene data.
    engine::Ref<Interaction::SimonButtonInteractable> redButton;
    engine::Ref<Interaction::SimonButtonInteractable> greenButton;
    engine::Ref<Interaction::SimonButtonInteractable> blueButton;
    engine::Ref<Interaction::SimonButtonInteractable> yellowButton;
    engine::Ref<Interaction::SimonMiddleButtonInteractable> middleButton;
    std::shared_ptr<engine::Sprite> darkGreenLightSprite;
    std::shared_ptr<engine::Sprite> greenLightSprite;
    std::shared_ptr<engine::Sprite> darkRedLightSprite;
    std::shared_ptr<engine::Sprite> redLightSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> lightRenderers;
    std::vector<ESimonButton> memoryButtonSet1;
    std::vector<ESimonButton> memoryButtonSet2;
    std::vector<ESimonButton> memoryButtonSet3;
    // Run time.
    engine::ReactiveProperty<ESimonState> currentState{ESimonState::Idle};
    std::vector<ESimonButton> inputList;
    int completedRounds = 0;
    bool isFlashingLights = false;
    int roundsToWin = 3;
    engine::Sequence blinkSequence;
    std::vector<engine::Ref<Interaction::SimonButtonInteractable>> allButtons;

    void Start() override;
    void StartGame();
    void InputButton(ESimonButton buttonType);
    bool IsInputState() const;
    bool IsIdle() const { return currentState.Value() == ESimonState::Idle; }
    bool IsFlashingLights() const { return isFlashingLights; }
    void OnStateChanged(ESimonState state);
    void PlayMemorySequence(const std::vector<ESimonButton>& sequence, ESimonState nextState);
    void HighlightButton(ESimonButton buttonType);
    void CheckInput();
    bool IsInputMatching(const std::vector<ESimonButton>& sequence) const;
    void FlashSuccessAsync();
    void FlashWrongAsync();
    void SetAllLights(const std::shared_ptr<engine::Sprite>& sprite);

private:
    void ForEachButton(const std::function<void(Interaction::SimonButtonInteractable&)>& action);
    engine::SpriteRenderer* Light(int index);
};

class MonitorGroupController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(MonitorGroupController)

    // Scene data.
    std::vector<engine::Ref<engine::SpriteRenderer>> whiteMasks;
    engine::Ref<engine::Transform> clocksHolder;
    engine::Ref<Gameplay::SpotlightDisplay> spotlight1;
    engine::Ref<Gameplay::SpotlightDisplay> spotlight2;
    engine::Ref<Gameplay::SpotlightDisplay> spotlight3;
    engine::Ref<Gameplay::SpotlightDisplay> spotlight4;
    // Run time.
    std::vector<engine::Ref<Gameplay::BackwardClock>> clocks;

    void Start() override;
    void ResetMonitors();
    void ObserveControlPanel();
    void SynchronizeSpotlights();
    void OnTimeTravel();
};

class WhiteScreenController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(WhiteScreenController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> whiteScreenCutscene1;
    engine::Ref<engine::SpriteRenderer> whiteScreenCutscene2;
    // One for the whole program: set by a time travel, used up by the next white screen made.
    static bool hasTimeTravelled;

    void Awake() override;
    void OnTimeTravel();
};

class StageLightController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(StageLightController)

    // Scene data.
    engine::Ref<engine::Transform> light1Pivot;
    engine::Ref<engine::Transform> light2Pivot;
    engine::Ref<engine::Transform> light3Pivot;
    engine::Ref<engine::Transform> light4Pivot;
    std::vector<engine::Ref<engine::SpriteRenderer>> lightCones;
    engine::Color lightConeNormalColor{1, 1, 1, 1};
    engine::Color lightConeUnderDarkColor{1, 1, 1, 1};

    void Awake() override;
    void OnSynchronizeSpotlightRotations(const Event::NotifySynchronizeSpotlightRotationsArgs& e);
    void OnDiscoChanged(bool isOn);
};

class DiscoBallController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(DiscoBallController)

    // Scene data.
    engine::Ref<engine::Animator> discoBallAnimator;
    std::shared_ptr<engine::Material> discoNormalMaterial;
    std::shared_ptr<engine::Material> discoUnderDarkMaterial;
    engine::Ref<Common::RepeatScroll> discoReflectionOverlay;
    engine::Ref<engine::SpriteRenderer> discoBallOutlineRenderer;
    engine::Color discoNormalColor{1, 1, 1, 1};
    engine::Color discoUnderDarkColor{1, 1, 1, 1};
    // Run time.
    engine::Ref<engine::SpriteRenderer> discoBallRenderer;
    const std::string idleAnimName = "ANM_DiscoBall_Idle";
    const std::string rotateAnimName = "ANM_DiscoBall_Rotate";
    // The spotlight beams inside the ball's trigger now.
    int spotlightContacts = 0;

    void Start() override;
    void OnDiscoChanged(bool isOn);
    void OnSpotlightContact(engine::Collider2D& other, bool isOn);
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnSpotlightContact(other, true); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnSpotlightContact(other, false); }
};

}  // namespace Codes::Levels::L085::Container::ViewController
