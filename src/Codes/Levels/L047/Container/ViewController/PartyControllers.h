#pragma once
// The people of the pool party and what they say.
//
// ChatterBubble: a speech bubble without words: a line of 5 to 7 capital letters drawn from
// "ABCDEFGWY" is typed into it, one letter every betweenCharDelay seconds from startDelay after
// it opens; closeDelay after the last letter it closes and the line's action runs.
// ForceEndChatter stops a line at once and closes the bubble (its action only when asked).
//
// PartyGoerLook / PartyGoerController: a party goer made from the table's template with a look
// picked at random (each accessory container shows one of its children at random), walking to
// a seat by path finding, chatting with its partner in turns, turning round now and then while
// alone, and walking off to an exit, where it is removed. A newcomer who opens a conversation
// sends StartConversationCommand. An empty look list or an accessory container without children
// is template data the party goer cannot use: an error line says so and it goes on without.
//
// TableController: a table with two places. Adam farther than adamLeaveRange sends one of its
// party goers away (not while a newcomer's cooldown runs, nor while a leave is unanswered);
// nearer than adamSpawnRange a newcomer fills an empty place; between the two nothing happens.
//
// VickeyController: stands by until MoveVickeyCommand, then walks to Adam, re-aiming whenever he
// is more than repathDistance from the point she walks to. Her talk trigger's first contact
// with Adam sends "End"; both talk in turns; after the talk time ("Vickey walk time was …"
// logged) she sends "Exit". The bubbles close when the flow leaves "Exit".
//
// PartyLightController: one coloured filter shows at a time, the next every switchDelay
// seconds; entering "Exit" stops the cycle. An empty filter list is logged and nothing cycles.
//
// Every subscription, per-frame step, timer and tween here is bound to its component.
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L047 {
class InSwimPartyMainActorController;
}

namespace Codes::Levels::L047::Container::ViewController {

using Timer = TesskUtil::Core::FluentExt::RxTimerInfo;

class ChatterBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(ChatterBubble)
    static constexpr const char* ChatterChars = "ABCDEFGWY";

    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::WorldText> bubbleText;
    float startDelay = 0.3f;
    float closeDelay = 0.3f;
    float betweenCharDelay = 0.1f;
    MorvLib::Types::MinMaxInt messageLengthRange{5, 7};
    float openBubbleTime = 0.8f;
    // Run time.
    int targetMessageLength = 0;
    engine::LiveHandler<void()> onChatterFinished;
    Timer chatterTimer;

    void Awake() override;
    // A new line; `onFinished` runs when it ends by itself.
    void Chatter(engine::LiveHandler<void()> onFinished);
    void ForceEndChatter(bool invokeCallback);
    // The line typed so far.
    const std::string& Text() const { return text_; }

private:
    void AddChatterChar();
    void CloseChatter();
    void ShowText();
    std::string text_;
};

class PartyGoerLook : public engine::Component {
public:
    ENGINE_TYPE_NAME(PartyGoerLook)
    std::vector<engine::Ref<engine::Transform>> accessoryContainers;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void Start() override;
    engine::SkeletonAnimation* GetSkeletonAnimation() const { return skeletonAnimation.get(); }
};

class PartyGoerController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(PartyGoerController)

    // Template data.
    engine::Ref<engine::Transform> lookGroup;
    std::vector<engine::Ref<PartyGoerLook>> looks;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<Common::IdleScaleControl> scaleControl;
    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    engine::Ref<engine::NavAgent2D> navAgent;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<ChatterBubble> leftChatterBubble;
    engine::Ref<ChatterBubble> rightChatterBubble;
    MorvLib::Types::MinMaxFloat scaleFreqRange{8.0f, 12.0f};
    MorvLib::Types::MinMaxFloat rotFreqRange{13.0f, 17.0f};
    MorvLib::Types::MinMaxFloat flipDelayRange{1.0f, 3.0f};
    float destroyDelay = 0.1f;
    // Run time.
    bool walking = false;
    engine::Ref<PartyGoerController> conversationPartner;
    engine::Ref<ChatterBubble> chatterBubble;
    Timer flipTimer;

    void Start() override;

    void SetNavMap(engine::NavMap2D* map);
    void SetSpringParent(engine::Rigidbody2D* body);
    void SetFacing(bool flag);
    void WalkToTable(const engine::Vector3& position, PartyGoerController* partner);
    void StartTalking(PartyGoerController* partner, bool leadsConversation, bool silent);
    void WaitForConversationPartner();
    void WalkToExit(const engine::Vector3& position);
    // The mirror of lookGroup (1 or -1).
    float Facing() const;

private:
    void PickRandomLook();
    void RandomizeIdleMotion();
    void UpdateWalkFacing();
    void SayLine();
    void PassTurnToPartner();
    void ScheduleLookFlip();
    void FlipLook();
    void OnReachedExit();
    void SetLookScaleX(float x);
    void StopFlipTimer();
};

class TableController : public InSwimPartyViewController, public virtual FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(TableController)

    // Scene data.
    engine::Ref<engine::Transform> partyGoerContainer;
    engine::Ref<engine::Transform> leftTableTarget;
    engine::Ref<engine::Transform> rightTableTarget;
    std::shared_ptr<engine::Prefab> partyGoerTemplate;
    std::vector<engine::Ref<engine::Transform>> leftSpawnTargets;
    std::vector<engine::Ref<engine::Transform>> leftExitTargets;
    std::vector<engine::Ref<engine::Transform>> rightSpawnTargets;
    std::vector<engine::Ref<engine::Transform>> rightExitTargets;
    engine::Ref<engine::NavMap2D> navMap;
    engine::Ref<engine::Rigidbody2D> connectedRigidbody;
    MorvLib::Types::MinMaxFloat spawnCooldownRange{10.0f, 20.0f};
    float adamSpawnRange = 10.0f;
    float adamLeaveRange = 20.0f;
    bool rightTable = false;
    bool forceExitOnInteraction = false;
    // Run time.
    engine::Ref<PartyGoerController> leftPartyGoer;
    engine::Ref<PartyGoerController> rightPartyGoer;
    EPartyGoerSide mostRecentSide = EPartyGoerSide::Left;
    bool onSpawnCooldown = false;
    bool partyGoerLeaving = false;
    engine::Ref<engine::Transform> adamTransform;

    void Start() override;
    void OnIntroductionEnter() override;
    // The per-frame check (public for tests).
    void CheckAdamDistance();

private:
    PartyGoerController* MakePartyGoer();
    void SpawnPartyGoer();
    void RefillSeat();
    void SendPartyGoerAway();
    void StartTableConversation();
    engine::Transform* AdamTransform();
    bool checking_ = false;
};

class VickeyController : public InSwimPartyViewController, public virtual FlowMachine::IOnExitExit {
public:
    ENGINE_TYPE_NAME(VickeyController)

    // Scene data.
    engine::Ref<engine::NavAgent2D> navAgent;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Collider2D> talkTrigger;
    engine::Ref<ChatterBubble> leftChatterBubble;
    engine::Ref<ChatterBubble> rightChatterBubble;
    float repathDistance = 2.0f;
    float minimumTalkingTime = 2.0f;
    float noActionWalkTime = 8.0f;
    // Run time.
    engine::Vector2 cacheWalkTarget;
    float startWalkTime = 0.0f;
    engine::Ref<ChatterBubble> chatterBubble;
    engine::Ref<ChatterBubble> adamChatterBubble;
    engine::Ref<engine::Transform> adamTransform;

    // The talk after a walk of walkTime seconds.
    static float TalkTime(float walkTime, float minimumTalkingTime, float noActionWalkTime);

    void Start() override;
    void OnExitExit() override;
    // The handlers (public for tests).
    void OnMoveVickey();
    void OnTalkTriggerEntered(InSwimPartyMainActorController& adam);
    void UpdateWalk();

private:
    void WalkToAdam();
    void UpdateFacing();
    void RepathIfAdamMoved();
    void SayVickeyLine();
    void SayAdamLine();
    void FinishConversation();
    void FaceRight(bool right);
    engine::Ref<engine::Component> endFlow_;
    bool updating_ = false;
};

class PartyLightController : public InSwimPartyViewController, public virtual FlowMachine::IOnExitEnter {
public:
    ENGINE_TYPE_NAME(PartyLightController)

    // Scene data.
    std::vector<engine::Ref<engine::SpriteRenderer>> filters;
    float switchDelay = 1.0f;
    // Run time.
    int currentFilter = 0;
    Timer switchTimer;

    void Start() override;
    void OnExitEnter() override;

private:
    void ShowCurrentFilter();
    void SwitchToNextFilter();
    void ShowFilter(int index, bool on);
};

}  // namespace Codes::Levels::L047::Container::ViewController
