#pragma once
// L053's desk phone and the customer-service hotline.
//
// PhoneInteractable (the phone on the desk): touched while on the desk, the hand carries it to
// the screen and into Dialing. PhoneController (the handset): Dialing turns it up (PhoneUp, then
// Dialing and the leave zone shown); keys append to the number ("0".."9", "*", "#"), Backspace
// removes the last character, Call places the call (keys blocked, colours swapped, the text
// cleared at half the fade, the number checked callDelay later): the customer service (node 0,
// then CallingCustomerService), Jessi or the advert connect and unblock the keys; any other
// number ends the call invalidNumberTimeout later. Every request of EndingCall resets the phone,
// a second one in a row too (the request is delivered even when the state already is EndingCall).
// The finger leaving the leave zone and coming back puts the phone down (PhoneDown, turned back,
// then Off and FreeMoving); a call still being placed is dropped with it (its pending check never
// comes, the phone is reset as after a call), a connected call stays. The display hyphenates numbers of 6 and 7 characters.
//
// DialingGameController shows the dialing view only while the hand is Dialing (from
// "Introduction"). PhoneHandController (the finger) steps on the keypad with the moves, takes one
// step up when the phone is Dialing, and on a press outside a step touches the key under it and
// bends; PhoneButtonInteractable sends its key and shows a press circle (PressCircleEffect) that
// fades once grown and released.
//
// The map: CustomerServiceMapController lights the active node and turns keys (during
// CallingCustomerService, outside a transit, with a link) into TraverseMapCommand; the bubble
// opens with the first node and closes at -1. CustomerServiceNode makes one CustomerServiceLink
// per key link (its line from the node through the waypoints to the destination). The camera
// zooms in on the first node, travels the chosen link at moveSpeed and makes its destination the
// active node; -1 zooms out. The scroll strip moves while a node is active. The bot of a node
// reads the node's options one by one (blabberTimes, then defaultBlabberTime each) and singles out
// the chosen link; the representative opens its bubble, fires "ShowInstructions" 1.5 s later and
// 7.5 s after that ends the call (when that call is still at its node: one hung up meanwhile is
// not ended again, so a new call survives) and unlocks "L053_A2".
//
// The node registry is checked when the map is made: a second node of one id, and a link that
// leads back to its own node or to no node, are refused with an error line (the node makes no
// link for them); lookups answer null for an unknown id.
#include <string>
#include <unordered_map>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L053::Phone {

using HitActor = Modules::InteractableSystem::Actors::InteractableActor;
using Container::EPhoneButton;
using Container::EPhoneState;

class PhoneInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(PhoneInteractable)
    engine::Ref<engine::SpriteRenderer> phoneRenderer;
    bool phoneTaken = false;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class PhoneController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(PhoneController)
    engine::Ref<engine::WorldText> numberText;
    engine::Ref<engine::Transform> backspaceButtonTransform, callButtonTransform, endCallButtonTransform;
    engine::Ref<engine::SpriteRenderer> phoneBack;
    engine::Ref<engine::Collider2D> leaveZone;
    bool useMonoSpace = false;
    float charSpacing = 1.0f;
    int insertHyphenLength1 = 6, insertHyphenLength2 = 7, insertHyphenIndex1 = 2, insertHyphenIndex2 = 3;
    float activeRotation = 8.7f;
    float rotationTime = 1.0f;
    std::string customerServiceNumber = "3605917", jessiNumber = "4130872", adNumber = "6047351";
    float callDelay = 3.0f, invalidNumberTimeout = 3.0f;
    engine::Color dialingColor{1, 1, 1, 1}, callingColor{0, 0, 0, 1};
    float phoneBackFadeTime = 0.8f;
    std::string numberString;
    bool canLeave = false;
    bool blockPhoneNumberInputs = false;

    void Start() override;
    void OnHandStateChanged(Container::EHandState state);
    void OnPhoneStateChanged(EPhoneState state);
    void OnPressPhoneKey(EPhoneButton button);
    void OnLeaveZoneEnter();
    void OnLeaveZoneExit() { canLeave = true; }
    void CheckDialledNumber();
    // The display text for a number, as RefreshNumberText writes it.
    std::string DisplayText(const std::string& number) const;
    const std::string& ShownText() const { return shownText_; }

private:
    void AppendToNumber(const char* text);
    void DeleteLastCharacter();
    void RefreshNumberText();
    void SetNumberText(const std::string& text);
    void PlaceCall();
    void ResetAfterCall();
    void FadeColours(const engine::Color& back, const engine::Color& number, float time);
    static void SetShown(engine::Transform* t, bool shown);
    engine::Vector3 restEulerAngles_;
    engine::Disposable invalidNumberTimer_;
    // The two timers of a call being placed (the display cleared, the number checked).
    engine::Disposable clearTextTimer_, callCheckTimer_;
    std::string shownText_;
};

class DialingGameController : public Container::WaitForNetworkViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(DialingGameController)
    void Start() override;
    void OnIntroductionEnter() override;
};

class PressCircleEffect : public engine::Component {
public:
    ENGINE_TYPE_NAME(PressCircleEffect)
    engine::Ref<engine::SpriteRenderer> pressCircleRenderer;
    float scaleTime = 0.3f, fadeTime = 0.2f, initialAlpha = 0.6f, finalScale = 1.0f;
    bool scaleFinished = false, fadeStarted = false, released = false;
    void Start() override;
    void Release();

private:
    void StartFade();
};

class PhoneButtonInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(PhoneButtonInteractable)
    std::shared_ptr<engine::Prefab> pressCircleTemplate;
    engine::Ref<engine::Transform> pressEffectContainer;
    EPhoneButton buttonType = EPhoneButton::Zero;
    engine::Ref<PressCircleEffect> pressEffect;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class PhoneHandController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(PhoneHandController)
    engine::Ref<Common::Characters::Mover::GridMoverController> gridMover;
    engine::Ref<HitActor> interactableActor;
    engine::Ref<engine::Transform> indexTransform;
    float indexRot = -7.5f;
    float pressTweenTime = 0.1f;
    void Start() override;
    void OnPressPhoneHand(bool pressed);
};

class CustomerServiceLink : public engine::Component {
public:
    ENGINE_TYPE_NAME(CustomerServiceLink)
    enum class LinkState { Idle = 0, Showing = 1, Hiding = 2 };
    std::vector<engine::Ref<engine::WorldText>> linkNumberSprites;  // unused entries stay hidden
    engine::Ref<engine::WorldText> linkNumberRenderer;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> linkNumberGroup;
    float tweenTime = 0.2f;
    int destinationNodeId = -1;
    LinkState state = LinkState::Idle;

    void Start() override;
    void SetKey(int numpadKey);
    void SetPositions(const std::vector<engine::Vector3>& points);
    std::vector<engine::Vector3> GetLinkWaypoints() const;
    void ShowLink();
    void HideLink(bool immediate);
    float GetSegmentLength() const;
    void SetSegmentLength(float value);

private:
    engine::Tween segmentTween_;
};

class CustomerServiceNode : public engine::Component {
public:
    ENGINE_TYPE_NAME(CustomerServiceNode)
    struct KeyLink {
        int numpadKey = 0;
        int nodeId = 0;
        std::vector<engine::Ref<engine::Transform>> optionalWaypoints;
    };
    engine::Ref<engine::SpriteRenderer> nodeRenderer;
    std::shared_ptr<engine::Prefab> linkTemplate;
    engine::Ref<engine::Transform> linkContainer;
    int nodeId = 0;
    std::vector<KeyLink> keyLinks;
    float tweenTime = 0.2f;
    engine::Vector3 punchStrength{0.1f, 0.1f, 0};
    engine::Color activatedColor{0, 1, 0, 1}, deactivatedColor{1, 1, 1, 1};

    void Start() override;
    void ShowLink(int numpadKey);
    void SingleOutLink(int numpadKey);
    void HideAllLinks(bool immediate);
    void ActivateNode();
    void DeactivateNode(bool immediate);
    int GetLinkedNodeId(int numpadKey) const;
    std::vector<engine::Vector3> GetLinkWaypoints(int numpadKey) const;
    std::vector<int> GetNumpadKeys() const;
    int GetNodeId() const { return nodeId; }
    CustomerServiceLink* LinkFor(int numpadKey) const;

private:
    std::vector<std::pair<int, engine::Ref<CustomerServiceLink>>> links_;
    engine::Vector3 initialScale_{1, 1, 1};
};

class CustomerServiceMapController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CustomerServiceMapController)
    std::vector<engine::Ref<CustomerServiceNode>> nodes;
    engine::Ref<CustomerServiceNode> activeNode;
    bool inTransit = false;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // The registered node of that id, or null.
    static CustomerServiceNode* GetNode(int nodeId);
    void OnActiveNodeChanged(int id);
    void OnPressPhoneKey(EPhoneButton button);

private:
    static std::unordered_map<int, CustomerServiceNode*>& Registry();
    static CustomerServiceMapController*& Owner();
};

class CustomerServiceMapBubbleController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CustomerServiceMapBubbleController)
    engine::Ref<Common::Bubbles::Base::ScalableThinkingBubble> mapBubble;
    bool opened = false;
    void Start() override;
};

class CustomerServiceMapCameraController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CustomerServiceMapCameraController)
    engine::Ref<engine::Transform> camPosTransform, camZoomTransform;
    float moveSpeed = 1.0f;
    float zoomTime = 2.2f;
    MorvLib::Types::MinMaxFloat zDistRange{1.0f, 2.0f};
    bool zoomedIn = false;
    std::vector<engine::Vector3> waypoints;
    int waypointIndex = 0;
    int destinationNode = -1;
    void Start() override;
    void OnActiveNodeChanged(int nodeId);
    void OnTraverseMap(int numpadKey, int destinationNodeId);

private:
    void MoveToNextWaypoint();
};

class CustomerServiceScrollController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CustomerServiceScrollController)
    engine::Ref<engine::Transform> scrollGroup, scrollSegment0, scrollSegment1;
    float scrollSpeed = 1.0f;
    bool scroll = false;
    void Start() override;
    void Update() override;
    void ScrollBy(float dt);

private:
    engine::Vector3 segmentOffset_;
    float segmentLength_ = 0.0f;
};

class CustomerServiceBotController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CustomerServiceBotController)
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::Transform> robotRendererTransform;
    std::vector<engine::Ref<engine::Transform>> connectionLines;
    int nodeId = 0;
    std::vector<float> blabberTimes;
    float defaultBlabberTime = 3.0f;
    float connectionLineScaleTime = 0.3f;
    float robotHeadMoveDelay = 0.5f;
    float robotHeadRotation = 15.0f;
    engine::Ref<CustomerServiceNode> activeNode;
    std::vector<int> numpadKeys;
    int numpadKeyIndex = 0, blabberTimeIndex = 0, connectionLineIndex = 0;
    bool robotHeadMoved = false;
    void Start() override;
    void OnActiveNodeChanged(int id);
    void OnTraverseMap(int numpadKey);

private:
    void ScheduleNextOption();
    void AnnounceNextOption();
    void ScheduleHeadMove();
    engine::Disposable announceTimer_, headTimer_;
    float restHeadRotation_ = 0.0f;
};

class CustomerServiceRepController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CustomerServiceRepController)
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::Animator> instructionsAnimator;
    int nodeId = 0;
    float showInstructionsDelay = 1.5f;
    float instructionTime = 7.5f;
    void Start() override;
    void OnActiveNodeChanged(int value);
};

}  // namespace Codes::Levels::L053::Phone
