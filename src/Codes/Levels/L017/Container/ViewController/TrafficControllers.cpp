/*
 * Spawns cars in batches for the upper lanes and the window view, and removes them after their
 * run. UpSideCarsGenerator::Step sets the pace: it passes the batch size to the window generator,
 * then creates and launches its own cars. The window generator spawns nothing until the
 * introduction event has given it lanes. The model's camera position halts both the countdown and
 * the upper-lane cars, while window cars finish their crossing.
 */
#include "Codes/Levels/L017/Container/ViewController/TrafficControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L017/WaitForTrafficMainActorController.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// The upper bound is excluded, so the result is a valid index; callers rule out an empty list
// first.
int DrawIndex(size_t count) { return engine::Random::Range(0, static_cast<int>(count)); }
float Draw(const MorvLib::Types::MinMaxFloat& r) { return engine::Random::Range(r.Min, r.Max); }
}  // namespace

// ---- window view

void WindowViewCarsGenerator::Start() { ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this)); }

void WindowViewCarsGenerator::OnIntroductionEnter() {
    auto* right = rightMost.get();
    auto* left = leftMost.get();
    // Without both markers isReady stays false and SpawnCars does nothing.
    if (!right || !left) return;
    const auto p = right->position();
    lanePositions.clear();
    // Lanes go downwards: with y at 2 and a distance of 0.8 they lie at 2, 1.2 and 0.4.
    for (int lane = 0; lane < kLanes; ++lane) lanePositions.push_back({p.x, p.y - carLaneDistance * static_cast<float>(lane)});
    viewWidth = p.x - left->position().x;
    isReady = true;
}

void WindowViewCarsGenerator::SpawnCars(int count) {
    if (carTemplates.empty() || !isReady) return;
    // More cars than lanes would leave the redraw below searching forever for a free one.
    count = std::min(count, kLanes);
    bool used[kLanes] = {false, false, false};
    for (int i = 0; i < count; ++i) {
        const auto& prefab = carTemplates[DrawIndex(carTemplates.size())];
        int lane = engine::Random::Range(0, kLanes);
        while (used[lane]) lane = engine::Random::Range(0, kLanes);
        used[lane] = true;
        const auto at = lanePositions[lane];
        auto& car = engine::Instantiate(*prefab, {at.x, at.y, 0}, engine::Quaternion::identity());
        car.transform().SetParent(streetView.get(), true);
        // A lower lane has a higher index, so its cars are drawn over those in the lanes above.
        if (auto* group = car.GetComponent<engine::SortingGroup>()) group->SetSortingOrder(lane);
        // The floor keeps the duration below from dividing by zero: a width of 20 at speed 5 takes
        // 4 s.
        const float speed = std::max(Draw(carSpeedRange), 0.01f);
        // Read after the re-parenting, because the move runs in streetView's space.
        const float x = car.transform().localPosition().x;
        // The callback looks the car up through a Ref, so one that is already gone is skipped.
        engine::Ref<engine::GameObject> handle(&car);
        tween::LocalMoveX(car.transform(), x - viewWidth, viewWidth / speed).SetEase(engine::Ease::InOutCubic).OnComplete(car, [handle] {
            if (auto* go = handle.get()) engine::Destroy(go);
        });
    }
}

void WindowViewCarWheelRotation::Update() {
    const float step = rotateSpeed * engine::Time::deltaTime();
    for (auto* wheel : {wheel1.get(), wheel2.get()}) {
        if (!wheel) continue;
        auto e = wheel->localEulerAngles();
        wheel->SetLocalEulerAngles({e.x, e.y, e.z + step});
    }
}

// ---- upper lanes

void UpSideCarsGenerator::Start() {
    startPoints.clear();
    // The order of the children fixes the indices that lastBatch_ records.
    if (auto* parent = startPointsParent.get())
        for (int i = 0; i < parent->childCount(); ++i) startPoints.emplace_back(parent->GetChild(i));
}

void UpSideCarsGenerator::Step(float dt) {
    auto* model = WaitForTrafficContainer::LiveModel();
    // Without a live model the traffic keeps running.
    if (model && model->CameraPosition.Value() == ECameraPosition::Car) return;
    spawnCarTimer -= dt;
    if (spawnCarTimer >= 0.0f) return;
    spawnCarTimer = Draw(spawnCarTimerRange);
    // With the default range of 1 to 3 this draws 1 or 2.
    int n = engine::Random::Range(carNumberRangeEverySpawn.Min, carNumberRangeEverySpawn.Max);
    n = std::min({n, static_cast<int>(startPoints.size()), WindowViewCarsGenerator::kLanes});
    // Comes before the template check, so the window gets its cars even if this generator has no
    // templates.
    if (auto* window = windowViewCarsGenerator.get()) window->SpawnCars(n);
    // Cleared before the early return, so an empty batch does not leave the previous one's points
    // behind.
    lastBatch_.clear();
    if (n < 1 || carTemplates.empty()) return;
    for (int i = 0; i < n; ++i) {
        int index = DrawIndex(startPoints.size());
        while (std::find(lastBatch_.begin(), lastBatch_.end(), index) != lastBatch_.end()) index = DrawIndex(startPoints.size());
        lastBatch_.push_back(index);
        const auto& prefab = carTemplates[DrawIndex(carTemplates.size())];
        auto* point = startPoints[index].get();
        // A start point that no longer exists is replaced by the generator's own position.
        const engine::Vector3 at = point ? point->position() : transform().position();
        auto& car = engine::Instantiate(*prefab, at, engine::Quaternion::identity());
        car.transform().SetParent(&transform(), true);
        const float speed = Draw(carSpeedRange);
        if (auto* movement = car.GetComponent<UpSideCarMovement>()) movement->Launch(speed);
    }
}

void UpSideCarMovement::Start() {
    startLocalX = transform().localPosition().x;
    if (auto* model = WaitForTrafficContainer::LiveModel())
        model->CameraPosition.Subscribe(*this, [this](ECameraPosition p) { OnCameraPositionChanged(p); });
}

void UpSideCarMovement::Launch(float launchSpeed) {
    if (hasArrived) return;
    speed = launchSpeed;
    // The end is measured from startLocalX, not from where the car stands: one that started at 30
    // and was halted at 5 still ends at -50 after a relaunch.
    tween::LocalMoveX(transform(), startLocalX - 80.0f, speed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        // Set before the 5 s wait, so a camera change during it cannot launch the car again.
        hasArrived = true;
        RxTimerExtension::AttachRxTimer(*this, 5.0f, [this] {
            // A carried Adam is set down before his carrier goes.
            for (auto* actor : gameObject().GetComponentsInChildren<WaitForTrafficMainActorController>())
                actor->ReleaseFromCarrier(transform());
            engine::Destroy(&gameObject());
        });
    });
}

void UpSideCarMovement::OnCameraPositionChanged(ECameraPosition position) {
    if (position == ECameraPosition::Car) {
        // A halted run does not arrive, so the removal timer starts only after a relaunch has
        // finished.
        tween::Kill(transform());
    } else if (lastCameraPosition == ECameraPosition::Car) {
        // Speed 0 means no launch has set one, and a speed-based move needs a speed to get
        // anywhere.
        if (speed == 0.0f) speed = 25.0f;
        Launch(speed);
    }
    // Remembered so that only a change away from Car relaunches; switches between other positions
    // leave moving cars alone.
    lastCameraPosition = position;
}

}  // namespace Codes::Levels::L017::Container::ViewController
