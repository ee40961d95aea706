#pragma once
// The two hands in the foreground.
//
// AdamHandController: on every photo the index finger presses the shutter button: the button goes
// to local y buttonPressDist and back to 0, the finger bends to (0, 0, indexRotAmount) and back to
// the angles it started with, each half over half of buttonPressTime (in-quad). A new press does
// not stop the running moves.
//
// VickeyHandController: on "End" the hand shows (its animator's "Show") and exitDelay later, on a
// timer tied to the hand, the level goes to "Exit".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L075::Container::ViewController {

class AdamHandController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(AdamHandController)
    engine::Ref<engine::Transform> rightIndexPivotTransform;
    engine::Ref<engine::Transform> shutterButtonTransform;
    float buttonPressTime = 0.4f;
    float indexRotAmount = 6.0f;
    float buttonPressDist = -1.0f;
    engine::Vector3 initialIndexEuler{0, 0, 0};

    void Start() override;
    void OnTakePhoto();

private:
    void PressShutterButton();
    void ReleaseShutterButton();
    void BendIndexFinger();
    void StraightenIndexFinger();
};

class VickeyHandController : public PhotoShootViewController, public virtual FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(VickeyHandController)
    static constexpr int kShowHash = engine::Animator::StringToHash("Show");
    engine::Ref<engine::Animator> vickeyHandAnimator;
    float exitDelay = 5.0f;

    void Start() override;
    void OnEndEnter() override;

private:
    void TriggerExit();
};

}  // namespace Codes::Levels::L075::Container::ViewController
