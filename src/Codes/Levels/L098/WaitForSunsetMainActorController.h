#pragma once
// The main actor of L098: old Adam's pointing hand over the city.
//
// A press turns the arm into its pointing pose (rest + pointOutRotation about z, OutQuad over
// pointOutPressTime), a release turns it back (InQuad over pointOutReleaseTime) and sets
// NumActiveWitnessLines to 0 (a delta of minus its value), which drops every witness line. A
// completed line acts as a release. While a memory is talked about (talkingLockout, from a
// point-out event until NotifyFinishTalkingArgs) moves and the interact input are ignored; the
// lockout is tested on entry only, so the press that touched the memory still points the arm.
// Every physics step the finger turns with the hand's x less the city's pan offset:
// t = 1 - (x - o - B.Min) / (B.Max - B.Min), angle = R.Min + (R.Max - R.Min) x clamp(t, 0, 1).
// The collapse stops the hand and moves the finger to collapsePoint over collapseTweenTime.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L098 {

namespace Container::ViewController {
class CityPannerController;
}

class WaitForSunsetMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                         public Container::WaitForSunsetContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForSunsetMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> fingerPivot;
    engine::Ref<engine::Transform> armPivot;
    engine::Ref<Container::ViewController::CityPannerController> cityPanner;
    engine::Ref<engine::Transform> collapsePoint;
    MorvLib::Types::MinMaxFloat fingerRotBasisRange{-10.0f, 10.0f};
    MorvLib::Types::MinMaxFloat fingerRotRange{-15.0f, 15.0f};
    float pointOutRotation = -1.4f;
    float pointOutPressTime = 0.1f;
    float pointOutReleaseTime = 0.3f;
    float collapseTweenTime = 1.0f;
    bool talkingLockout = false;
    // Set at start.
    engine::Vector3 armRestEuler;
    engine::Vector3 armPressedEuler;

    void PerformInteraction(bool pressed) override;
    void PerformMove(engine::Vector2 direction) override;

    void OnPointOutLocation();
    void OnPointOutPerson();
    void OnFinishTalking();
    void OnCollapseAdam();
    void OnCompleteWitnessLine();
    void UpdateFingerRotation();
    // The finger angle for the hand's x less the pan offset.
    float FingerAngleFor(float xLessOffset) const;

protected:
    void InitActor() override;

private:
    void PressArm();
    void ReleaseArm();
    void CollapseFinger();
    void StopHand();
};

}  // namespace Codes::Levels::L098
