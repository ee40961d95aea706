#pragma once
// Mom and Dad on the bench. Both hold the hot dogs Adam hands them (each takes only its own) and
// turn their heads at "End": towards Adam when he floats in the sky (LookAt), otherwise to
// defaultEndHeadRot with their mirroring kept.
//   DadController  a talk turns his head to Adam; the first talk (giveCoins) answers after
//                  requestDelay with the coins bubble, whose closing gives numCoinsToGive coins,
//                  then asks for a hot dog; later talks only ask for a hot dog. The coin total
//                  is worked out when the coins are handed over (the bubble starts closing), so
//                  a coin that reached the purse while the bubble was open is kept.
//   MomController  she sits beside Adam: under the left bench place while he sits, the right one
//                  while he walks; a hot dog given to her gives "L019_A0".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L019::Container::ViewController::Parents {

class ParentController : public WaitInAmusementViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ParentController)
    engine::Ref<engine::Transform> headRoot;
    engine::Ref<engine::Transform> hotDogContainer;
    EParent parent = EParent::Dad;
    MorvLib::Types::MinMaxFloat headRotRange{-30.0f, 30.0f};
    float defaultEndHeadRot = 8.0f;

    void Start() override;
    void OnEndEnter() override;
    void OnGiveHotDog(engine::Transform* hotDog, EParent target);
    // Turns the head towards a world point: mirrored (x scale -1) when the point lies to the
    // right, the tilt wrapped into [-180, 180) and clamped to headRotRange.
    void LookAt(const engine::Vector3& point);
    // The local x scale and z rotation LookAt gives a head at `from` looking at `to`.
    struct HeadPose {
        float scaleX;
        float angle;
    };
    static HeadPose HeadPoseTowards(const engine::Vector2& from, const engine::Vector2& to, const MorvLib::Types::MinMaxFloat& range);

protected:
    virtual void InitParent() {}
    virtual void OnHotDogReceived() {}
};

class DadController : public ParentController {
public:
    ENGINE_TYPE_NAME(DadController)
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::Transform> coinIconGroup;
    engine::Ref<engine::Transform> hotDogIconGroup;
    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    uint32_t numCoinsToGive = 5;
    float requestDelay = 3.0f;
    float bubbleShowTime = 2.0f;

    void OnTalkToDad(bool giveCoins);

protected:
    void InitParent() override;

private:
    void GiveCoins();
    void RequestHotDog(bool startSway);
    void EndTalk();
    void SetHeadMirrored(bool mirrored);
};

class MomController : public ParentController {
public:
    ENGINE_TYPE_NAME(MomController)
    engine::Ref<engine::Transform> leftBenchContainer;
    engine::Ref<engine::Transform> rightBenchContainer;

    void OnAdamStateChanged(EAdamState state);

protected:
    void InitParent() override;
    void OnHotDogReceived() override;
};

}  // namespace Codes::Levels::L019::Container::ViewController::Parents
