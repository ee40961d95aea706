/*
 * Turns sight lines into a signal level and the level into coloured bars. Towers and bars share
 * only the model's SignalLevel: a tower sends +1 or -1 when its connection flips, and the bars
 * repaint from their subscription. Each tower keeps a current and a last copy of its two flags, so
 * only a change sends anything.
 */
#include "Codes/Levels/L095/Container/ViewController/SignalControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L095::Container::ViewController {

void TowerUnitController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

void TowerUnitController::OnInteractionUpdate() { Check(engine::Time::deltaTime()); }

void TowerUnitController::Check(float deltaTime) {
    // Stays false without a main camera, which therefore counts as losing sight of the window.
    bool window = false;
    if (auto* camera = engine::Camera::main()) {
        const engine::Vector3 from = transform().position();
        const engine::Vector3 towards = camera->transform().position() - from;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(engine::Ray(from, towards), hit, rayLength)) {
            engine::Transform* reported = hit.rigidbody ? &hit.rigidbody->transform() : hit.transform.get();
            window = reported && reported->gameObject().GetComponent<Gameplay::WindowDetector>();
        }
    }
    if (window) {
        isHitWindow = true;
        hitWindowTime += deltaTime;
        // Connecting takes an unbroken hold, while losing the window disconnects in the same
        // frame. With holdTime 1 and frames of 0.25 s, the fourth frame in sight connects.
        if (hitWindowTime >= holdTime) isSignalConnected = true;
    } else {
        isHitWindow = false;
        hitWindowTime = 0.0f;
        isSignalConnected = false;
    }
    if (isHitWindow != lastIsHitWindow)
        if (auto* a = animator.get()) a->SetBool(connectingParameter, isHitWindow);
    if (isSignalConnected != lastIsSignalConnected) {
        if (isSignalConnected) {
            Send<Command::ChangeSignalLevelCommand>(+1);
            // Read after the command has run, so the level includes this tower: from the starting
            // 2, the second tower to connect sees 4.
            auto* model = Model();
            if (model && model->SignalLevel.Value() >= kAchievementSignalLevel) Kit::UnlockAchievement("L095_A1", {.logFirst = true});
        } else {
            Send<Command::ChangeSignalLevelCommand>(-1);
        }
    }
    // The copies are taken after both comparisons; taken earlier, they would hide every change.
    lastIsHitWindow = isHitWindow;
    lastIsSignalConnected = isSignalConnected;
}

void SignalBarController::Start() {
    HandHoldingPhoneContainer::StartingModel()->SignalLevel.Subscribe(*this, [this](int level) { OnSignalLevelChanged(level); });
}

void SignalBarController::ResetBars() {
    for (auto& bar : signalBarList)
        if (auto* r = bar.get()) r->SetColor(white);
}

void SignalBarController::OnSignalLevelChanged(int signalLevel) {
    // Whitening first matters when the level drops: from 3 to 2, the third bar would otherwise
    // stay yellow.
    ResetBars();
    const int lit = std::min(signalLevel, kLitBars);
    if (lit <= 0) return;
    // The cap makes green stand for every level above 3: level 6 gives four green bars.
    const engine::Color& colour = lit == 1 ? red : lit == 2 ? orange : lit == 3 ? yellow : green;
    for (int i = 0; i < lit && i < static_cast<int>(signalBarList.size()); ++i)
        if (auto* r = signalBarList[i].get()) r->SetColor(colour);
}

}  // namespace Codes::Levels::L095::Container::ViewController
