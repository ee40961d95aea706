/*
 * Aims a stream of wind that bounces off a floor line and a wall line, and pushes tissues along
 * it. Each frame the fan's angle is set first, the bounce points are computed from it and the
 * zones are laid last, because each stage reads what the one before it stored. The zones then act
 * in the physics steps through their own up direction, which the placement has turned along the
 * stream.
 */
#include "Codes/Levels/L094/Container/ViewController/AirConditionerFanController.h"

#include <cmath>

#include "Codes/Levels/L094/Container/ViewController/TissuePaperControllers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L094::Container::ViewController {

using engine::Vector3;

void AirConditionerFanController::Update() {
    auto* fan = fanTransform.get();
    if (!fan) return;
    if (autoRotate) {
        // The sine keeps the angle between 2 and 88 degrees, so up never lies along an axis here
        // and neither division in ComputeWindPath has a zero divisor.
        fan->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f + 43.0f * std::sin(sweepTime)));
        sweepTime += engine::Time::deltaTime();
    }
    ComputeWindPath();
    PlaceWindTriggers();
}

void AirConditionerFanController::ComputeWindPath() {
    if (auto* fan = fanTransform.get()) ComputeWindPath(fan->localPosition(), fan->up());
}

void AirConditionerFanController::ComputeWindPath(const Vector3& p, const Vector3& u) {
    const float g = groundY, w = wallX;
    // c is the height at which the fan's line meets the wall, d the x at which it meets the floor.
    // If c is below the floor, the floor is hit first, and mirroring c about it gives the second
    // bounce. With p (0, 0), u (-0.6, 0.8), floor -5 and wall 10: c is -13.33 and d is 3.75, so
    // the bounces are (3.75, -5) and (10, 3.33).
    const float c = p.y + (w - p.x) * u.y / u.x;
    const float d = p.x + (g - p.y) * u.x / u.y;
    // The comparisons are IEEE ones: a NaN (no crossing) falls through to the corner.
    if (c < g) {
        pathCase = EWindPathCase::GroundFirst;
        firstBouncePoint = {d, g, p.z + (g - p.y) * u.z / u.y};
        secondBouncePoint = {w, 2 * g - c, 0};
    } else if (c > g) {
        pathCase = EWindPathCase::WallFirst;
        firstBouncePoint = {w, c, p.z + (w - p.x) * u.z / u.x};
        secondBouncePoint = {2 * w - d, g, 0};
    } else {
        pathCase = EWindPathCase::Corner;
        firstBouncePoint = {w, g, 0};
        secondBouncePoint = {w, g, 0};
    }
    fanPoint = p;
    const float length = Vector3::Distance(fanPoint, firstBouncePoint);
    // Two bounces at right angles reverse a direction, so a stream that left the fan against u
    // ends up running along u.
    windEndPoint = secondBouncePoint + u * length;
}

void AirConditionerFanController::PlaceWindTriggers() {
    auto place = [this](engine::Transform* zone, const Vector3& a, const Vector3& b) {
        if (!zone) return;
        const Vector3 along = b - a;
        zone->SetLocalPosition((a + b) / 2.0f);
        zone->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), along));
        // The y scale is the segment's length in the xy plane, so a zone one unit high spans it
        // from end to end.
        zone->SetLocalScale({windWidth, std::sqrt(along.x * along.x + along.y * along.y), 1.0f});
    };
    place(firstTrigger.get(), fanPoint, firstBouncePoint);
    place(secondTrigger.get(), firstBouncePoint, secondBouncePoint);
    place(thirdTrigger.get(), secondBouncePoint, windEndPoint);
    const auto quarter = engine::Quaternion::Euler(0, 0, 90.0f);
    // A marker on the wall takes the quarter turn and one on the floor none; Corner is treated
    // like GroundFirst.
    const bool wallFirst = pathCase == EWindPathCase::WallFirst;
    if (auto* first = firstTurbulenceTrigger.get()) {
        first->SetLocalPosition(firstBouncePoint);
        first->SetLocalRotation(wallFirst ? quarter : engine::Quaternion::identity());
    }
    if (auto* second = secondTurbulenceTrigger.get()) {
        second->SetLocalPosition(secondBouncePoint);
        second->SetLocalRotation(wallFirst ? engine::Quaternion::identity() : quarter);
    }
}

void WindTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (!go.GetComponent<TissuePaperController>()) return;
    auto* body = go.GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // The zone's up runs from its segment's start to its end, so the push follows the stream round
    // each bounce.
    const Vector3 up = transform().up();
    body->AddForce({up.x * force, up.y * force});
}

}  // namespace Codes::Levels::L094::Container::ViewController
