#pragma once
// The signal towers and the phone's bars.
//
// TowerUnitController: a signal tower. It joins the flow's state events when it starts, and every
// frame of "Interaction" (OnInteractionUpdate) casts a 3D ray from its position towards the main
// camera, rayLength long whatever the camera's distance, on the default layers. When the nearest
// hit (the hit collider's body's object when it has one, else the collider's own) carries a
// WindowDetector the tower is in sight: hitWindowTime grows by the frame's scaled time and, at
// holdTime, the tower connects; any other hit or none clears both and the time. A change of the
// sight sets the animator's "IsConnecting" (the last sight starts as true, so a first hit writes
// nothing); a connection sends ChangeSignalLevelCommand(+1) and, when the signal is then 4 or
// more, unlocks "L095_A1"; a disconnection sends -1 and tests nothing. Out of "Interaction" the
// tower checks nothing and keeps its state.
//
// SignalBarController: paints the phone's bars from SignalLevel (the current value at its start,
// then every change): every bar white, then the first min(level, 4) in one colour by the level
// (1 red, 2 orange, 3 yellow, 4 or more green; 0 or less none).
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L095/Container/HandHoldingPhoneContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L095::Container::ViewController {

class TowerUnitController : public HandHoldingPhoneViewController,
                            public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(TowerUnitController)
    static constexpr int kAchievementSignalLevel = 4;

    engine::Ref<engine::Animator> animator;
    float rayLength = 100.0f;
    float holdTime = 1.0f;
    bool isHitWindow = false;
    bool isSignalConnected = false;
    float hitWindowTime = 0.0f;
    bool lastIsHitWindow = true;
    bool lastIsSignalConnected = false;
    std::string connectingParameter = "IsConnecting";

    void Start() override;
    void OnInteractionUpdate() override;
    // The check with a given frame time (public for tests).
    void Check(float deltaTime);
};

class SignalBarController : public HandHoldingPhoneViewController {
public:
    ENGINE_TYPE_NAME(SignalBarController)
    static constexpr int kLitBars = 4;

    std::vector<engine::Ref<engine::SpriteRenderer>> signalBarList;
    engine::Color green{0.2f, 0.75f, 0.3f, 1};
    engine::Color yellow{0.95f, 0.85f, 0.2f, 1};
    engine::Color orange{0.95f, 0.55f, 0.15f, 1};
    engine::Color red{0.9f, 0.2f, 0.2f, 1};
    engine::Color white{1, 1, 1, 1};

    void Start() override;
    void OnSignalLevelChanged(int signalLevel);
    void ResetBars();
};

}  // namespace Codes::Levels::L095::Container::ViewController
