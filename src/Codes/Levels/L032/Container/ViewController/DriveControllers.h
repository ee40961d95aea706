#pragma once
// The view controllers of the drive to the airport.
//
// OpeningAnimationController: its animator is off until the flow enters "Introduction"; then it
// plays, and introDuration later "Interaction" is triggered on the game's current flow.
//
// StreetViewController: the level's clock and the street outside. From its start it chains
// copies of one street section past the car (the leader moves at streetSpeed; a follower is
// made when the leader has crossed streetExpirePositionX, the leader is removed past
// streetDestroyPositionX; never more than two). timeToAirport after its start the car reaches
// the tunnel: HasReachedTunnelCommand, then ToLeft; the sections keep moving (none made or
// removed) and go together 4 s later; the airport slides in over 8 s and EndLevelCommand ends
// the level; the plane takes off at +5.2 s over 5 s.
//
// CarWindowController: the glass moves at speed (units per second, each frame by its own
// frame time) while a window button is held, between bottomPositionY and topPositionY; every
// test uses the glass's height at the start of the frame. The first frame a button is held with
// the glass at its top (not after the tunnel), a bird's dropping falls in 0.7 s and splashes.
// Each pass through the wiping band (above its top, then below its bottom) runs the next of six
// steps: the smudge, then its alpha 0.8, 0.6, 0.4, 0.2 and 0; the sixth unlocks "L032_A0".
// Passes before the dropping has fallen are used up for nothing.
//
// ParentsController: the parents' view. It slides to splitScreenX while the screen is split and
// to fullScreenX otherwise; 1.5 s after a split Mom asks the current question (the item's
// picture and a question mark in her bubble; not after the tunnel), and any other layout closes
// the bubble at once. A found item: the question mark goes, the correct-item effect shows for
// 1.5 s, then the next question is set at once and asked 1.5 s later; after the last one Mom
// smiles with a thumbs-up 1 s later, QuestionedItem becomes None, and 3 s after that the bubble
// closes and "L032_A1" is unlocked. The split timers are not cancelled, so a question can open
// while the screen is not split (as the parents' rhythm has it).
//
// InCarSuitcaseController: opens the suitcase (a squash and stretch of 0.8 s, the look
// changing partway, two puffs) at once when the screen splits, and closes it (0.7 s) 1 s after
// the screen leaves the split; each sequence does nothing when the suitcase already is as it
// would leave it, and the open/closed flag changes only at a sequence's very end.
#include <memory>
#include <queue>
#include <vector>
#include <functional>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L032::Container::Interaction {
class WindowButtonInteractable;
}

namespace Codes::Levels::L032::Container::ViewController {

class OpeningAnimationController : public DriveToAirportViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(OpeningAnimationController)
    float introDuration = 2.0f;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void OnIntroductionEnter() override;
};

class StreetViewController : public DriveToAirportViewController {
public:
    ENGINE_TYPE_NAME(StreetViewController)
    // Scene data.
    std::shared_ptr<engine::Prefab> streetGroupTemplate;
    engine::Ref<engine::GameObject> airportGroup;
    engine::Ref<engine::GameObject> plane1;
    engine::Vector3 streetSpawnPosition;
    engine::Vector3 plane1TargetPosition;
    float streetExpirePositionX = 0.0f;
    float streetDestroyPositionX = -20.0f;
    float airportInitialPositionX = 20.0f;
    float airportTargetPositionX = 0.0f;
    float streetSpeed = 5.0f;
    float timeToAirport = 90.0f;
    // Run time.
    engine::Ref<engine::GameObject> currentStreet;
    engine::Ref<engine::GameObject> nextStreet;
    bool hasReachedTunnel = false;

    void Start() override;
    void Update() override;
    // The steps (public for tests).
    void ScrollStreets(float dt);
    void ReachTunnel();
    int SectionCount() const { return (currentStreet ? 1 : 0) + (nextStreet ? 1 : 0); }

private:
    engine::GameObject& NewSection();
    engine::Vector3 streetVelocity_;
};

class CarWindowController : public DriveToAirportViewController {
public:
    ENGINE_TYPE_NAME(CarWindowController)
    // Scene data.
    engine::Ref<Interaction::WindowButtonInteractable> upButton;
    engine::Ref<Interaction::WindowButtonInteractable> downButton;
    engine::Ref<engine::GameObject> birdPoop;
    engine::Ref<engine::SpriteRenderer> birdPoopSmudged;
    engine::Vector3 birdPoopTargetPosition;
    float topPositionY = 1.0f;
    float bottomPositionY = -1.0f;
    float birdPoopSmudgeTopY = 0.6f;
    float birdPoopSmudgeBottomY = -0.6f;
    float speed = 2.0f;
    // Run time.
    bool hasPassedSmudgeTop = false;
    bool hasBirdPooped = false;
    bool hasReachedTunnel = false;

    void Start() override;
    void Update() override;
    // One frame of the glass (public for tests).
    void MoveWindow(float dt);
    int WipeStepsLeft() const { return static_cast<int>(wipeSteps_.size()); }

private:
    void DropBirdPoop();
    void WipeStep();
    std::queue<std::function<void()>> wipeSteps_;
};

class ParentsController : public DriveToAirportViewController {
public:
    ENGINE_TYPE_NAME(ParentsController)
    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<engine::SpriteRenderer> itemSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> momSpriteRenderer;
    std::shared_ptr<engine::Sprite> momQuestionSprite;
    std::shared_ptr<engine::Sprite> momSmileSprite;
    engine::Ref<engine::GameObject> thumbInBubble;
    engine::Ref<engine::GameObject> questionMarkInBubble;
    engine::Ref<engine::GameObject> correctItemEffect;
    std::vector<std::shared_ptr<engine::Sprite>> itemSpriteList;
    std::vector<EItemType> questionList;
    float splitScreenX = 0.0f;
    float fullScreenX = 0.0f;
    int questionIndex = 0;
    // Run time.
    bool hasReachedTunnel = false;
    bool hasAnsweredAll = false;

    void Start() override;
    // The steps (public for tests).
    void OnSplitScreenChanged(ESplitScreen value);
    void OnFoundCorrectItem();
    bool IsBubbleOpen() const { return bubbleOpen_; }

private:
    void AfterSplitSlide(bool toMiddle);
    void AskQuestion();
    void SetMomFace(const std::shared_ptr<engine::Sprite>& picture);
    void SetCorrectItemEffect(bool show);
    void NextQuestion();
    void AllAnswered();
    void FinishQuestions();
    void OpenBubble();
    void CloseBubble();
    engine::Vector3 correctItemEffectScale_{1, 1, 1};
    std::shared_ptr<engine::Sprite> momDefaultSprite_;
    bool bubbleOpen_ = false;
};

class InCarSuitcaseController : public DriveToAirportViewController {
public:
    ENGINE_TYPE_NAME(InCarSuitcaseController)
    // Scene data.
    engine::Ref<engine::deform::Stretch> closedSuitcaseStretch;
    engine::Ref<engine::deform::Stretch> openSuitcaseStretch;
    engine::Ref<engine::Transform> bubbleEffect1;
    engine::Ref<engine::Transform> bubbleEffect2;
    // Run time.
    bool isSuitcaseOpen = false;

    void Start() override;
    // The steps (public for tests).
    void OnSplitScreenChanged(ESplitScreen value);
    void OpenSuitcase();
    void CloseSuitcase();
    float StretchAmount() const { return stretch_.Value(); }
    bool IsSequenceRunning() const;

private:
    void SwitchSuitcaseLook(float delay, bool isOpen);
    void PopBubble(engine::Transform* bubble);
    engine::Ref<engine::Transform> closedSuitcase_;
    engine::Ref<engine::Transform> openSuitcase_;
    engine::ReactiveProperty<float> stretch_{0.0f};
    engine::Sequence sequence_;
};

}  // namespace Codes::Levels::L032::Container::ViewController
