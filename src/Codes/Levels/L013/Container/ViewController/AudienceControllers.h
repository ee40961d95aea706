#pragma once
// The hall of the award ceremony: its audience, the confetti, the fence and the celebration.
//   AudienceController     the audience figures' colliders are off exactly while Adam is on the
//                          catwalk (OnCatwalk; on in every other place). A cheer (NotifyCheerArgs)
//                          plays confetti and fades the figures' sways in (0.2 s); cheerTime later
//                          the confetti stops and the sways fade out: overlapping cheers all end
//                          at the first one's end. Each found special member is counted; the count
//                          reaching specialAudienceMembersForAchievement unlocks "L013_A3".
//   ConfettiController     its particles emit only during a cheer (from the cheer to cheerTime
//                          later).
//   FenceController        the fence gate's two pictures; each NotifyToggleFenceArgs swaps them:
//                          after openDelay the shown one grows to punchScale (half of punchTime),
//                          is hidden, and the other shows and settles from punchScale to 1. The
//                          open picture starts hidden at punchScale. `opened` flips when a toggle
//                          starts, so two quick toggles run two swaps at once.
//   CelebrationController  the group shown when the ceremony ends: until "End" its animator is
//                          off and it waits at local y hideOffsetY; on "End" (in that frame) its
//                          animator is switched on, it jumps back to its scene height and its
//                          confetti plays.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L013::Container::ViewController {

class AudienceController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(AudienceController)
    // Scene data.
    std::vector<engine::Ref<Common::TweenAnim::IdleSwingControl>> idleSwingList;
    std::vector<engine::Ref<engine::CapsuleCollider2D>> colliderList;
    engine::Ref<engine::ParticleSystem> confettiParticles;
    int specialAudienceMembersForAchievement = 4;
    // Run-time state.
    int specialAudienceMembersFound = 0;

    void Start() override;
    // The handlers (public for tests).
    void OnAdamStandingPlaceChanged(EAdamStandingPlace place);
    void OnCheer(float cheerTime);
    void EndCheer();
    void OnFoundSpecialAudience();
};

class ConfettiController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(ConfettiController)
    engine::Ref<engine::ParticleSystem> confettiParticles;

    void Start() override;
    void OnCheer(float cheerTime);
    void StopEmission();

private:
    void SetEmission(bool on);
};

class FenceController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(FenceController)
    // Scene data.
    engine::Ref<engine::Transform> fenceClosed;
    engine::Ref<engine::Transform> fenceOpened;
    float openDelay = 0.3f;
    float punchTime = 0.3f;
    float punchScale = 1.1f;
    // Run-time state.
    bool opened = false;

    void Start() override;
    void OnToggleFence();

private:
    void PunchSwap(engine::Transform& outgoing, engine::Transform& incoming);
};

class CelebrationController : public WaitForAwardViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(CelebrationController)
    // Scene data.
    engine::Ref<engine::Animator> celebrateAnimator;
    engine::Ref<engine::ParticleSystem> confetti;
    float hideOffsetY = 100.0f;
    // Recorded at start.
    float shownLocalY = 0.0f;

    void Start() override;
    void OnEndEnter() override;

private:
    void SetLocalY(float y);
};

}  // namespace Codes::Levels::L013::Container::ViewController
