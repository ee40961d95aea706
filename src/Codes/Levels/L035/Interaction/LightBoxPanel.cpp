/*
 * A touch on a screw starts one turn, and the end of that turn either frees the screw for the next
 * touch or, after the last turn, drops it and disables the hinge it was given.
 * LightBoxPanelControl hands out those hinges in Start by pairing two lists by index. After that
 * the panel takes no part: each screw works on its own joint.
 */
#include "Codes/Levels/L035/Interaction/LightBoxPanel.h"

#include <algorithm>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L035::Interaction {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;

// ---- the screws

void ScrewItem::OnInitialize() { screwRigidbody = gameObject().GetComponent<engine::Rigidbody2D>(); }

void ScrewItem::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    Unscrew();
}

void ScrewItem::Unscrew() {
    // The count grows when a turn starts, so with a limit of 10 the tenth touch sets it to 10 and
    // later touches are refused, even after isRotating is cleared.
    if (rotateCount >= maxRotateTime || isRotating) return;
    isRotating = true;
    ++rotateCount;
    auto& t = transform();
    tween::ShakePosition(t, kShakeTime, kShakeStrength, {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true});
    // Relative turns add up: ten turns of 90 degrees make 900.
    tween::LocalRotate(t, {0, 0, rotateDegree}, rotateDuration, engine::RotateMode::Beyond360)
        .SetRelative()
        .OnComplete(*this, [this] { OnRotateComplete(); });
}

void ScrewItem::OnRotateComplete() {
    isRotating = false;
    if (rotateCount < maxRotateTime) return;
    if (auto* body = screwRigidbody.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // v = s x d: the speed first, then the side.
        const float speed = engine::Random::Range(kMinDropSpeed, kMaxDropSpeed);
        // The upper bound is excluded, so the draw is 0 or 1; a speed of 3 with a draw of 0 gives
        // (-3, 0).
        const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
        body->SetVelocity({speed * side, 0.0f});
        D::Log("ScrewItem: " + gameObject().name() + " drops out of the panel");
    } else {
        D::Err("ScrewItem: " + gameObject().name() + " has no rigid body; it cannot drop");
    }
    if (auto* joint = boundJoint.get()) {
        joint->SetEnabled(false);
    } else {
        D::Err("ScrewItem: " + gameObject().name() + " holds no joint of its panel; its drop releases nothing");
    }
}

// ---- the panel

void LightBoxPanelControl::Start() {
    panelJoints.clear();
    for (auto* joint : gameObject().GetComponents<engine::HingeJoint2D>()) panelJoints.emplace_back(joint);
    screws.clear();
    for (auto* screw : gameObject().GetComponentsInChildren<ScrewItem>()) screws.emplace_back(screw);
    if (screws.size() != panelJoints.size())
        D::Err("LightBoxPanelControl: " + gameObject().name() + " has " + std::to_string(panelJoints.size()) + " hinge joints and " +
               std::to_string(screws.size()) + " screws; only " + std::to_string(std::min(screws.size(), panelJoints.size())) +
               " pairs are bound");
    // With 4 joints and 3 screws, 3 pairs are bound and no screw disables the fourth joint.
    const size_t pairs = std::min(screws.size(), panelJoints.size());
    for (size_t i = 0; i < pairs; ++i)
        if (auto* screw = screws[i].get()) screw->BindJoint(panelJoints[i].get());
}

}  // namespace Codes::Levels::L035::Interaction
