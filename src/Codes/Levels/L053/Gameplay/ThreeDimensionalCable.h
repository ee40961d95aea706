#pragma once
// The cable hanging under the desk: a chain of small 3D bodies hinged one to the next, each pulled
// down by gravStrength every physics step on top of its gravity, drawn as one line through the
// links.
//
// ThreeDimensionalCablePiece: one link. ConnectPiece(body) hinges it to a body at the connected
// anchor (0, 0, 0); ConnectPiece(piece) hinges it to that link's body, the anchor left as it is.
//
// ThreeDimensionalCable: at its start the line gets one point per link and one more; every frame
// point i is link i's local position and the last point repeats the last link's (the links sit
// under one parent, in whose space the line draws). A cable without links has nothing to draw:
// it is refused at its start with an error and switched off.
#include <vector>

#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L053::Interaction {
class PlugInteractable;
}

namespace Codes::Levels::L053::Gameplay {

class ThreeDimensionalCablePiece : public engine::Component {
public:
    ENGINE_TYPE_NAME(ThreeDimensionalCablePiece)
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::HingeJoint> hinge;
    float gravStrength = 10.0f;

    void FixedUpdate() override { ApplyExtraGravity(); }
    void ApplyExtraGravity();
    void ConnectPiece(engine::Rigidbody& other);
    void ConnectPiece(ThreeDimensionalCablePiece& other);
};

class ThreeDimensionalCable : public engine::Component {
public:
    ENGINE_TYPE_NAME(ThreeDimensionalCable)
    engine::Ref<engine::LineRenderer> cableRenderer;
    engine::Ref<engine::Rigidbody> cableAnchor;
    std::vector<engine::Ref<engine::Transform>> cablePoints;
    std::vector<engine::Ref<ThreeDimensionalCablePiece>> cablePieces;
    engine::Ref<Interaction::PlugInteractable> plug;

    void Start() override;
    void Update() override { UpdateLinePositions(); }
    void UpdateLinePositions();
};

}  // namespace Codes::Levels::L053::Gameplay
