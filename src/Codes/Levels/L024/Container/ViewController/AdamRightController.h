#pragma once
// Adam's figure seen from outside, on the right panel: young Adam covering and uncovering his
// eyes as the player peeks, stone while petrified, shaking while he struggles, and his hands down
// at the end (smirking when he marked at least 3 friends). It owns the level's mark count: every
// friend marked adds one; markNumberMax marks give "L024_A1" (the line is logged again on every
// further mark); a catch sets the count back to 0.
//
// `pivot` (the friends' icons over the figure) is hidden from the start, pops in 2 s after
// "Interaction" and whenever Adam looks around again, and shrinks away when he is caught and when
// "End" begins. 2 s after "End" the figure puts its hands down ("Transition_HandsDown", then
// "Idle_HandsDown" 0.5 s later). Every shake starts from the figure's first place (a shake still
// running is stopped), so the figure never drifts.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L024::Container::ViewController {

class AdamRightController : public WaitInHideSeekViewController,
                            public virtual FlowMachine::IOnIntroductionEnter,
                            public virtual FlowMachine::IOnInteractionEnter,
                            public virtual FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AdamRightController)
    static constexpr const char* kNormalSkin = "Adam_Young_HideAndSeek";
    static constexpr const char* kPetrifiedSkin = "Adam_Young_HideAndSeek_Petrified";
    static constexpr const char* kSmirkingSkin = "Adam_Young_HideAndSeek_Smirking";
    static constexpr int kSmirkMarks = 3;

    // Scene data.
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spine;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::ParticleSystem> stoneParticle;
    int markNumberMax = 3;

    int MarkedNumber() const { return markedNumber_; }
    engine::Vector3 SpineStartLocalPosition() const { return spineStartLocalPosition_; }

    void CoverEyes();
    void UncoverEyes();
    void Petrify();
    void Recover();
    void Shake();

    void OnIntroductionEnter() override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;

    void Start() override;

    // The steps (public for tests).
    void CountMarkedFriend();
    void PutHandsDown();

private:
    void Play(const char* clip, bool loop, float timeScale = 1.0f);
    void ScalePivot(float to, float duration, bool in, float delay = 0.0f);
    void OnAdamStateChanged(EAdamState state);

    int markedNumber_ = 0;
    engine::Vector3 spineStartLocalPosition_;
};

}  // namespace Codes::Levels::L024::Container::ViewController
