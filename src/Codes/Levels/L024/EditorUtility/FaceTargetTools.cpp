/*
 * Turns the direct children of a group toward a target or back to no local rotation, for one group
 * or for all that are found.
 */
#include "Codes/Levels/L024/EditorUtility/FaceTargetTools.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L024::EditorUtility {

using MorvLib::Core::Logger::D;

void MakeAllChildrenFaceTarget::FaceTarget() {
    auto* point = target.get();
    if (!point) {
        D::Err(gameObject().name() + ": MakeAllChildrenFaceTarget has no target; its children keep their rotations");
        return;
    }
    const engine::Vector3 at = point->position();
    auto& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = t.GetChild(i);
        // Target minus child gives the direction: a child at (0, 0, 5) with the target at the
        // origin looks along (0, 0, -5).
        child->SetRotation(engine::Quaternion::LookRotation(at - child->position(), engine::Vector3::up()));
    }
}

void MakeAllChildrenFaceTarget::Reset() {
    auto& t = transform();
    // This lines the children up with the group; rotations they had before FaceTarget are not
    // brought back.
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->SetLocalRotation(engine::Quaternion::identity());
}

void EverythingFaceTarget::FaceTarget() {
    for (auto* group : engine::FindObjectsOfType<MakeAllChildrenFaceTarget>()) group->FaceTarget();
}

void EverythingFaceTarget::Reset() {
    for (auto* group : engine::FindObjectsOfType<MakeAllChildrenFaceTarget>()) group->Reset();
}

}  // namespace Codes::Levels::L024::EditorUtility
