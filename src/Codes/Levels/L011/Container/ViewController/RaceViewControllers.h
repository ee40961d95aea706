#pragma once
// The scene controllers of L011 beside the runners and Adam.
//
//   RefereeController            Watching for 9 to 12 s (drawn anew each time), then Distracted
//                                until an alert; an alert (the false-start area, or Adam caught
//                                untying) whistles for alertTransitionTime + 0.5 s and he watches
//                                again returnToWatchingDelay after it. Subscribes on "Introduction".
//   CheerleaderManagerController routines of sequencesPerRoutine sequences drawn from
//                                cheerSequences, a wave of poses betweenActionTime apart and the
//                                expected pose (SeekCheerCommand) after the last cheerleader.
//                                Sequences shorter than the row are reported when it first
//                                becomes active and never drawn. Each pose is logged as it is
//                                struck ("Cheerleader 2 strikes Up"), so a script can follow
//                                what a player sees.
//   CheerleaderSpineController   a cheerleader: Pose plays "CheerleaderPose_<action>", then idle.
//   CheerGameCheckController     judges Adam's poses against the latest expected one (within
//                                maxCheerError, inclusive); the targetNumCorrectCheers-th correct
//                                cheer unlocks "L011_A0".
//   AdamBeatUpController         the beaten figure: shown where the anchor drops him, tossed left
//                                throwDistance beyond local x tossThreshold, calls the squad.
//   MedicalSquadController       runs in to the figure, carries it off to endX and puts the
//                                playable Adam back at recoveryPoint after recoveryTime.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L011::Container::ViewController {

using Spine = Common::Characters::Spine::TableAnimSpineController;

class RefereeController : public WaitForBatonViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(RefereeController)
    engine::Ref<engine::Collider2D> falseStartTrigger;
    engine::Ref<Spine> spineController;
    MorvLib::Types::MinMaxFloat watchingTime{9.0f, 12.0f};
    float returnToWatchingDelay = 1.5f;
    float distractedTransitionTime = 1.0f;
    float alertTransitionTime = 1.0f;
    TesskUtil::Core::FluentExt::RxTimerInfo watchingTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo transitionTimer;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnRefereeStateChanged(ERefereeState refereeState);

private:
    void Play(const std::string& clip);
    bool hasWatchingTimer_ = false;
    bool hasTransitionTimer_ = false;
};

class CheerleaderSpineController : public Spine {
public:
    ENGINE_TYPE_NAME(CheerleaderSpineController)
    float poseTime = 1.0f;
    void Pose(ECheerleaderAction action, bool returnToIdle);
};

struct CheerSequence {
    std::vector<ECheerleaderAction> actionList;
};

class CheerleaderManagerController : public WaitForBatonViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(CheerleaderManagerController)
    std::vector<engine::Ref<CheerleaderSpineController>> cheerleaders;
    std::vector<CheerSequence> cheerSequences;
    float betweenActionTime = 0.5f;
    float betweenSequenceTime = 2.0f;
    MorvLib::Types::MinMaxFloat betweenRoutineTimeRange{4.0f, 8.0f};
    float introRoutineDelay = 2.0f;
    int sequencesPerRoutine = 4;
    std::vector<CheerSequence> currentRoutine;
    int routineIndex = 0;

    void Start() override;
    void OnIntroductionEnter() override;
    void StartNewRoutine();
    void PlayCurrentSequence();
    void OnSequenceFinished();
    // The sequences routines are drawn from: those with an entry for every cheerleader.
    const std::vector<int>& playableSequences() const { return playable_; }

private:
    std::vector<int> playable_;
};

class CheerGameCheckController : public WaitForBatonViewController {
public:
    ENGINE_TYPE_NAME(CheerGameCheckController)
    engine::Ref<engine::ParticleSystem> correctCheerParticles;
    int targetNumCorrectCheers = 4;
    float maxCheerError = 0.125f;
    int numCorrectCheers = 0;
    float seekCheerTime = 0.0f;
    ECheerleaderAction seekCheerAction = ECheerleaderAction::Up;
    float adamCheerTime = 0.0f;
    ECheerleaderAction adamCheerAction = ECheerleaderAction::Up;

    void Start() override;
    void OnSeekCheer(ECheerleaderAction action);
    void OnAdamCheer(ECheerleaderAction action);
    void CheckCheer();
};

class AdamBeatUpController : public WaitForBatonViewController {
public:
    ENGINE_TYPE_NAME(AdamBeatUpController)
    static constexpr int kToss = engine::Animator::StringToHash("Toss");
    engine::Ref<engine::Animator> tossAnimator;
    float tossThreshold = 20.0f;
    float tossTime = 1.25f;
    float callMedicalDelay = 3.0f;
    float throwDistance = 14.832f;
    engine::Vector3 callPosition;

    // Registers the listeners and hides the figure, once, when it first becomes active.
    void Awake() override;
    void OnMoveAdam(const engine::Vector3& position, EAdamType adamType);
    void OnPickupAdam();
};

class MedicalSquadController : public WaitForBatonViewController {
public:
    ENGINE_TYPE_NAME(MedicalSquadController)
    engine::Ref<Spine> spineController;
    engine::Ref<engine::Transform> recoveryPoint;
    float runSpeed = 4.0f;
    float startX = -30.0f;
    float endX = 30.0f;
    float pathYOffset = -2.0f;
    float recoveryTime = 5.0f;

    void Awake() override;
    void OnCallMedical(const engine::Vector3& position);
};

}  // namespace Codes::Levels::L011::Container::ViewController
