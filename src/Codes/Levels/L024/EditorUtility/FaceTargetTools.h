#pragma once
// The level authors' tools that turn scenery toward a point. They run while the scene is put
// together (the scene builder calls them once its groups are in place), never while the level is
// played.
//
// MakeAllChildrenFaceTarget turns each direct child of its object so that the child's forward
// axis points at target's world position, with the world's up as the up hint; deeper descendants
// keep their local rotations and so follow their parents. Reset gives every direct child no
// local rotation. EverythingFaceTarget runs FaceTarget or Reset on every MakeAllChildrenFaceTarget
// on an active object of the loaded scenes.
//
// This engine has no scene editor, so nothing runs Reset when one of these is added to an object:
// the builder decides when to call them.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L024::EditorUtility {

class MakeAllChildrenFaceTarget : public engine::Component {
public:
    ENGINE_TYPE_NAME(MakeAllChildrenFaceTarget)

    // Scene data: the point the children are turned toward.
    engine::Ref<engine::Transform> target;

    // Without a target it logs an error and turns nothing.
    void FaceTarget();
    void Reset();
};

class EverythingFaceTarget : public engine::Component {
public:
    ENGINE_TYPE_NAME(EverythingFaceTarget)

    void FaceTarget();
    void Reset();
};

}  // namespace Codes::Levels::L024::EditorUtility
