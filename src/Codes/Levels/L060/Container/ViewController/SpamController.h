#pragma once
// The urgency meter: a box with a lid, its content rising one step with every swing while Adam
// walks. A swing is counted as it begins (the first at the very start of a walk, one more each
// further second: two tilts of 0.5 s, the first after a stop silent). When the count reaches
// maxSwingNumber the meter is on the edge (SpamState OnEdge): the box rests and the content bobs at
// the rim. On the edge the player's impatient presses shake the box (the speed lines show while
// shakes keep coming); the hero's actor decides Dropped, and then the content falls out and is
// hidden 3 s later. A slip jolts the meter by 35 swings. The lid comes off 1 s after "Interaction"
// (the content drops to empty in 1 s); the meter is hidden 2 s after "End".
//
// maxSwingNumber must be at least 1 (the fill is count / maxSwingNumber): a smaller scene value is
// reported once at start and 1 is used.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Container::ViewController {

class SpamController : public WaitForPoopViewController, public FlowMachine::IOnInteractionEnter, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(SpamController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> lidRigidbody;
    engine::Ref<engine::Transform> spam;
    engine::Ref<engine::Transform> spamBox;
    engine::Ref<Common::TweenAnim::IdleFloatControl> spamFloatControl;
    engine::Ref<engine::SpriteRenderer> speedLines;
    MorvLib::Types::MinMaxFloat spamRangeY{-1.0f, 1.0f};
    int maxSwingNumber = 12;
    float speedLineTimerMax = 1.0f;
    // Run time.
    int currentSwingNumber = 0;
    float speedLineTimer = 0.0f;
    engine::Vector3 boxRestEulerAngles;
    float boxRestLocalY = 0.0f;
    bool swingStarted = false;
    engine::ReactiveProperty<bool> speedLinesOn{false};

    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;
    void AddSwings(int count);

private:
    void OnAdamStateChanged(EAdamState state);
    void OnSpamStateChanged(ESpamState state);
    void OnSpeedLinesChanged(bool on);
    void OnShakeSpam();
    void OnSlipOnWater(bool slipping);
    void OpenLid();
    void SwingLeft();
    void SwingRight();
    void StopSwing();
    void RestBox();
    void ShakeBox(float strength);
    ESpamState Spam() const;
};

}  // namespace Codes::Levels::L060::Container::ViewController
