#pragma once
// SpriteExtruder: gives a flat sprite with a 2D polygon collider a 3D collider of the same
// outline. At start it builds a closed prism (front cap at z = frontDistance, at most 0; back
// cap at z = backDistance, at least 0; one quad per outline edge) on a mesh collider of a new
// child "<name>Collider3D", then makes the 2D collider a trigger and disables it.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Utils {

class SpriteExtruder : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpriteExtruder)

    float frontDistance = -0.249f;
    float backDistance = 0.249f;
    engine::Ref<engine::GameObject> colliderObject;

    void Start() override;

    // 2n vertices (front then back) and 2·|caps| + 6n indices: the front cap, the back cap
    // reversed, then two triangles per side.
    static std::shared_ptr<engine::Mesh> ExtrudeOutline(const std::vector<engine::Vector2>& points, float front,
                                                        float back);

    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace Codes::Levels::Common::Utils
