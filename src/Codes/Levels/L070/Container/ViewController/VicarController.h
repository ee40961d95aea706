#pragma once
// The vicar and his speech bubble.
//
// VicarController gives the speech that paces the level: its sequence of talk nodes is started on
// "Entry" (StartTalking) and advanced by the flow each frame of "Interaction" (TickTalking) unless
// the bubble is held (the model's IsTalkingPaused) or a ring fetch has paused the sequence. A Talk
// node opens the bubble with its line (typed at the node's wait per character when the bubble
// types), an Idle node closes it and logs "[<name>] not speaking, idle". Once the last node has run,
// the next tick sends "End" to the game's current flow: the only end of the level.
//
// A ring that reaches the floor (NotifyDropOffRingHitOnGroundArgs) sends him for it, except the
// Special ring: he pauses the speech, closes the bubble, walks to ringOffPlace (3 s), picks the
// ring up (2 s), walks back (3 s), lays it down: 2 s after he starts laying it down his hand
// carries the ring to the pillow (1 s there, the pillow ring shown, 1 s back), and 2 s later he is
// idle and the speech goes on (the interrupted node waits its full time again). Without a hand ring
// of the type the laying stops after closing his hand; the pillow ring stays hidden and the speech
// still resumes. Fetches are queued: a ring that falls during a fetch is fetched when the running
// one ends (the speech resumes after the last), so he always comes back to his own place.
//
// His status drives his skin and looping clip (ForcePlayAnimation, restarted on every change):
// Idle "Vicar_Speech"/"Static", Talk "Vicar_Speech"/"Talk", WalkToRing and WalkBack
// "Vicar_Speech"/"Walk", PickRing and PlaceRing "Vicar_PickingUpRing"/"Static".
//
// VicarDialogueBubbleController is his speech bubble, which the hand can grab: grabbed, it stops
// its own tweens, hangs from the game's main actor (the hand) where it is, pauses the speech and
// pulls its tail in. Let go, it hangs from its home parent again; inside the dialogue window's
// snap range it flies into the window and shrinks to nothing, else it springs back to its place
// and its tail comes out again; either way the speech goes on.
//
// TalkingBubbleColliderDetector marks the object of the bubble's collider.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/Default/SpeakDialogueBubble.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/Common/Sequence/Sequences/InActionTalkUnit.h"
#include "Codes/Levels/L070/Container/RingCommands.h"
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L070::Container::ViewController {

using Common::Sequence::Sequences::InActionTalkUnit;
using Gameplay::Interactable::RingItemData;

class TalkingBubbleColliderDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(TalkingBubbleColliderDetector)
};

class VicarController : public WaitInWeddingController, public Common::Sequence::Base::ISequenceWorker<InActionTalkUnit> {
public:
    ENGINE_TYPE_NAME(VicarController)

    enum class EVicarStatus { Idle = 0, Talk = 1, WalkToRing = 2, PickRing = 3, WalkBack = 4, PlaceRing = 5 };

    static constexpr const char* PickRingSkin = "Vicar_PickingUpRing";
    static constexpr const char* PlaceRingSkin = "Vicar_PickingUpRing";
    static constexpr const char* SpeechSkin = "Vicar_Speech";
    static constexpr const char* TalkAnimation = "Talk";
    static constexpr const char* StaticAnimation = "Static";
    static constexpr const char* WalkAnimation = "Walk";
    static constexpr float kWalkSeconds = 3.0f;
    static constexpr float kPickSeconds = 2.0f;
    static constexpr float kLayDownSeconds = 2.0f;
    static constexpr float kHandToPillowSeconds = 1.0f;
    static constexpr float kHandTurnSeconds = 0.2f;

    // Scene data.
    Common::Sequence::Base::BaseActionSequence<InActionTalkUnit> talkActionSequence;
    engine::Ref<Common::Bubbles::Default::SpeakDialogueBubble> speakDialogBubble;
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spineController;
    engine::Ref<engine::Transform> ringOffPlace;
    std::vector<engine::Ref<RingItemData>> onHandRings;
    engine::Ref<engine::Transform> handRoot;
    engine::Ref<engine::Transform> fingers;
    engine::Ref<engine::Transform> thumb;
    float thumbReleaseZ = 2.0f;
    float fingersReleaseZ = -6.0f;
    float thumbGrabZ = 0.0f;
    float fingersGrabZ = 0.0f;
    // Run time.
    engine::Vector3 handRootStartPosition;
    engine::ReactiveProperty<EVicarStatus> VicarStatus{EVicarStatus::Idle};

    void Start() override;

    void StartTalking();
    void TickTalking(float dt);
    void OnSequenceItemDataExecute(InActionTalkUnit& unit) override;

    // The skin and clip of a status.
    static const char* SkinOf(EVicarStatus status);
    static const char* ClipOf(EVicarStatus status);

    bool IsFetching() const { return fetching_; }
    std::size_t QueuedFetches() const { return queuedFetches_.size(); }

    // The fetch steps (public for tests).
    void OnDropOffRingHitOnGround(RingItemData* pillowRing);
    void CloseHand();
    void OpenHand();

private:
    void OnNotTalking();
    void OnTalkSequenceCompleted();
    void OnVicarStatusChanged(EVicarStatus status);
    void StartFetch(const engine::Ref<RingItemData>& pillowRing);
    void WalkBackToPlace(engine::Ref<RingItemData> pillowRing, engine::Vector3 returnPoint);
    void LayRingDown(engine::Ref<RingItemData> pillowRing);
    void PutRingOnPillow(const engine::Ref<RingItemData>& pillowRing);
    void FinishFetch();
    void ResumeTalking();

    bool fetching_ = false;
    std::string notTalkingLine_;
    std::deque<engine::Ref<RingItemData>> queuedFetches_;
};
ENGINE_ENUM_NAMES(VicarController::EVicarStatus, "Idle", "Talk", "WalkToRing", "PickRing", "WalkBack", "PlaceRing")

class VicarDialogueBubbleController : public Common::Bubbles::Default::SpeakDialogueBubble, public WaitInWeddingContainerUser {
public:
    ENGINE_TYPE_NAME(VicarDialogueBubbleController)

    // Scene data.
    float snapBackDuration = 1.0f;
    float snapToWindowDuration = 1.0f;
    engine::Vector3 windowSnapLocalPos;
    float cornerTransitionDuration = 0.5f;
    engine::Vector3 cornerHideLocalPos;
    // Run time, taken at start.
    engine::Ref<engine::Transform> homeParent;
    engine::Vector3 homeLocalPosition;
    engine::Vector3 cornerHomeLocalPosition;

    void Start() override;
    void OnGrabBubble(bool isGrabbing);

private:
    void HideCorner();
    void RestoreCorner();
};

}  // namespace Codes::Levels::L070::Container::ViewController
