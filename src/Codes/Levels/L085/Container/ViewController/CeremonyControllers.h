#pragma once
// The ceremony on the auditorium's stage: the announcer, the nominees, the trophy staff and the
// trophy table. The programme is the model's LevelState (see AwardCeremonyContainer.h):
//
//   AnnouncerController   on each speech state: "Idle2_Talking", the speech's trophy sent for
//                         (Speech1 Romance, Speech2 SciFi, Speech3 Fantasy, Speech4 Children),
//                         the first matching pair's nominee and book pictures, then n (5 to 9,
//                         drawn) small-bubble cycles of 2.8 s and a 3.3 s tail with the big
//                         bubble, and the speech's award state. In Award4 an area move into the
//                         auditorium repeats the big bubble. Award states are left alone.
//   AwardNomineeController  seated with the back skin "Nominee_0<(state + 1) / 2>_Back" until its
//                         award state; then up its two paths at 5 u/s, 5 s at the table, the
//                         trophy from the table into its hands, back to its seat, and 1 s later
//                         the next speech (Award1 to Award3; Award4 moves nothing on).
//   TrophyStaffController registers every trophy picture at its start (a later pair of one type
//                         replaces the earlier); on a request carries that trophy to the table
//                         along its path (10 s each way) and puts it down.
//   TrophyTableController shows the trophy put down, and lets it rise and fade when taken.
//
// Every sequence, walk and fade is bound to its component (its target or owner): one whose
// component is gone (the scene reloaded by a restart) stops and sends nothing, so a speech left
// over from the scene before never moves the kept LevelState on. A trophy type without a picture
// is logged at Warning and its picture skipped.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L085::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;

class AnnouncerController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(AnnouncerController)

    struct NomineeSpritePair {
        ELevelState targetLevelState = ELevelState::Speech1;
        std::shared_ptr<engine::Sprite> nomineeSprite;
        std::shared_ptr<engine::Sprite> bookSprite;
    };

    // Scene data.
    engine::Ref<SpineBaseController> spineController;
    engine::Ref<engine::Transform> talkingBubblePivot;
    engine::Ref<engine::Transform> bigTalkingBubblePivot;
    engine::Ref<engine::SpriteRenderer> nomineeRenderer;
    engine::Ref<engine::SpriteRenderer> bookRenderer;
    std::vector<NomineeSpritePair> nomineeSpritePairs;
    const std::string idle2AnimationName = "Idle2";
    const std::string idleAnimationName = "Idle";
    const std::string idle2TalkingAnimationName = "Idle2_Talking";
    const std::string idleTalkingAnimationName = "Idle_Talking";
    // The award state the running speech sets when it ends.
    ELevelState nextState = ELevelState::Award1;
    // The small-bubble cycles of the running speech (tests).
    int speechCycles = 0;

    void Start() override;
    void OnLevelStateChanged(ELevelState state);
    void OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e);

    // The trophy a speech sends for and the award state it leads to.
    static ETrophyType SpeechTrophy(ELevelState speech);
    static ELevelState SpeechAward(ELevelState speech);

private:
    void Play(const std::string& clip);
};

class AwardNomineeController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(AwardNomineeController)

    // Scene data.
    engine::Ref<SpineBaseController> spineController;
    std::vector<engine::Ref<engine::Transform>> backSkinPoints;
    std::vector<engine::Ref<engine::Transform>> frontSkinPoints;
    engine::Ref<engine::SpriteRenderer> trophyRenderer;
    engine::Ref<engine::SkeletonBoneLink> leftHandOverride;
    engine::Ref<engine::SkeletonBoneLink> rightHandOverride;
    ELevelState targetLevelState = ELevelState::Award1;
    ETrophyType targetTrophyType = ETrophyType::Romance;
    // Set at start.
    std::string frontSkinName;
    std::string backSkinName;
    const std::string idleAnimationName = "Idle";
    const std::string idleBackAnimationName = "Idle_Back";
    const std::string walkAnimationName = "Walk";
    const std::string walkBackAnimationName = "Walk_Back";
    const std::string sittingBackAnimationName = "Sitting_Back";
    const float walkSpeed = 5.0f;
    std::vector<engine::Vector3> backPath;
    std::vector<engine::Vector3> frontPath;
    const engine::Vector3 rightHandHoldPosition{-4.37f, 10.68f, 0};
    const engine::Vector3 leftHandHoldPosition{-1.36f, 10.77f, 0};
    // The second leg of the way back.
    std::vector<engine::Vector3> path2;

    // The front skin of a nominee of `state`: "Nominee_0" and (state + 1) / 2.
    static std::string FrontSkinFor(ELevelState state);

    void Start() override;
    void OnLevelStateChanged(ELevelState state);
    void WalkToStage();
    void ReceiveTrophy();
    void SitDown();
    void StartNextSpeech();

private:
    void Play(const std::string& clip);
    void Face(Direction direction);
    void Skin(const std::string& skin);
    void SetHandsOverride(bool overriding);
    void Walk(const std::vector<engine::Vector3>& path, float delay, std::function<void()> onStart, std::function<void()> onDone);
};

class TrophyStaffController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(TrophyStaffController)

    struct TrophySpritePair {
        ETrophyType trophyType = ETrophyType::Romance;
        std::shared_ptr<engine::Sprite> trophySprite;
    };

    // Scene data.
    engine::Ref<engine::SpriteRenderer> trophyRenderer;
    engine::Ref<engine::SkeletonBoneLink> leftHandOverride;
    engine::Ref<engine::SkeletonBoneLink> rightHandOverride;
    engine::Ref<SpineBaseController> spineBaseController;
    std::vector<engine::Ref<engine::Transform>> walkingPoints;
    std::vector<TrophySpritePair> trophySpritePairs;
    // Set at start.
    std::vector<engine::Vector3> forwardPath;
    std::vector<engine::Vector3> returnPath;
    engine::Vector3 leftHandHoldPosition{0, 0, 0};
    engine::Vector3 rightHandHoldPosition{0, 0, 0};
    float trophyRestY = 0.0f;
    const std::string walkAnimationName = "Walk";
    const std::string idleAnimationName = "Idle";

    void Start() override;
    void BuildWalkingPaths();
    void StoreRestPositions();
    void RegisterTrophySprites();
    void OnStaffBringTrophy(const Event::NotifyStaffBringTrophyArgs& e);

private:
    void Play(const std::string& clip);
    void SetHandsOverride(bool overriding);
};

class TrophyTableController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(TrophyTableController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> trophyRenderer;
    // Set at start.
    float trophyRestY = 0.0f;

    void Start() override;
    void OnPutTrophyOnTable(const Event::NotifyPutTrophyOnTableArgs& e);
};

}  // namespace Codes::Levels::L085::Container::ViewController
