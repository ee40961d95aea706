#pragma once
// The people on the sofa and in the TV: Adam's figure (points at the TV on an order, pushes
// Johnny, turns back), Johnny (hypnotised by channel 2, reacts to Adam's orders by the channel:
// leans in on the drama, fetches the ring of the shopping channel, else shakes his head), his
// figure inside the shopping programme, and his hand that pranks the remote once Adam's score in
// the block game reaches 70.
//
// Every timed step is a timer of the component that armed it (it never runs once that component
// is gone); the tweens are bound to the component too.
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L050/Container/RoommateTvContainer.h"
#include "Codes/Levels/L050/Container/TvApp/RoommateTvApp.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L050::Container::ViewController {

using Spine = Common::Characters::Spine::UnitDefaultSpineController;

class AdamInSofaController : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(AdamInSofaController)
    engine::Ref<Spine> spineController;

    void Start() override;
    void PointAtTv();
    void PushJohnny();
    void TurnBack();

private:
    void Once(const char* clip);
    void Loop(const char* clip);
    void At(float seconds, std::function<void()> step);
};

class JohnnyInTVController : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(JohnnyInTVController)
    engine::Ref<Spine> spineController;
    engine::Ref<engine::GameObject> noSignalMask;
    engine::Ref<engine::GameObject> ringOnTable;
    void ShowJohnny();
};

class JohnnyInSofaController : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(JohnnyInSofaController)
    // Scene data.
    engine::Ref<Spine> spineController;
    engine::Ref<TvApp::RoommateTvAppManager> tvAppManager;
    engine::Ref<engine::GameObject> ring;
    engine::Ref<engine::Transform> ringFallContainer;
    engine::Ref<JohnnyInTVController> johnnyInTVController;
    float hypnosisTriggerTime = 5.0f;
    float hypnosisStayTime = 10.0f;
    // Run time.
    engine::Vector3 startLocalPosition;
    bool isReacting = false;
    bool isHypnotized = false;
    float hypnosisTimer = 0.0f;
    float hypnosisStayTimer = 0.0f;
    bool hasBoughtRing = false;

    void Start() override;
    void Update() override { UpdateHypnosis(engine::Time::deltaTime()); }
    void UpdateHypnosis(float deltaTime);
    void OnJohnnyRespond();
    void ReactAndLeanIn();
    void ReactAndBuyRing();
    void ReactAndShakeHead();
    void EndHypnosis();
    bool IsShowingChannel(int n) const;

private:
    void Once(const char* clip);
    void Loop(const char* clip);
    void At(float seconds, std::function<void()> step);
    void Finish();
    void DropRing();
};

class JohnnyHandController : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(JohnnyHandController)
    // Scene data.
    std::vector<engine::Ref<TvApp::RoommateTvRemoterClickableItem>> buttonList;
    engine::Ref<engine::Transform> finger;
    engine::Ref<engine::Transform> hidePosMark;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::Transform> handAnimationContainer;
    engine::Ref<engine::Transform> johnnySpineTiltPivot;
    float johnnyTiltZ = 5.0f;
    float tiltDuration = 0.5f;
    float clickRotation = 6.0f;
    float clickDuration = 0.1f;
    float handMoveSpeed = 10.0f;
    MorvLib::Types::MinMaxInt prankCountRange{1, 3};
    MorvLib::Types::MinMaxFloat prankTimeRange{4.0f, 8.0f};
    // Run time.
    int pressCount = 0;
    int pressTarget = 0;
    bool isPranking = false;
    bool canPrank = false;
    float prankTimer = 0.0f;
    float prankWaitTime = 0.0f;

    void Start() override;
    void Update() override { Wait(engine::Time::deltaTime()); }
    void Wait(float deltaTime);
    void CanPrankNow() { canPrank = true; }
    void ResetCanPrank();
    void Hit();
    void StartPrank();

private:
    void PressRandomButton();
    void ClickTarget(TvApp::RoommateTvRemoterClickableItem* button);
    void OnClickFinished();
    void RetreatHand();
};

}  // namespace Codes::Levels::L050::Container::ViewController
