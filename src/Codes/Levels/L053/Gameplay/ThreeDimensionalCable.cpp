/*
 * Pulls the links of a hanging cable down, hinges them together and draws them. The links add
 * their force on the physics step and the cable copies their positions into its line each frame,
 * so the line follows whatever the joints do.
 */
#include "Codes/Levels/L053/Gameplay/ThreeDimensionalCable.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L053::Gameplay {

using MorvLib::Core::Logger::D;

void ThreeDimensionalCablePiece::ApplyExtraGravity() {
    if (auto* b = body.get()) b->AddForce(engine::Vector3(0, -1, 0) * gravStrength, engine::ForceMode::Force);
}

void ThreeDimensionalCablePiece::ConnectPiece(engine::Rigidbody& other) {
    auto* h = hinge.get();
    if (!h) return;
    h->SetConnectedBody(&other);
    // Turned off before the anchor is written, so that the zero anchor below is the one that
    // stands.
    h->SetAutoConfigureConnectedAnchor(false);
    h->SetConnectedAnchor({0, 0, 0});
}

void ThreeDimensionalCablePiece::ConnectPiece(ThreeDimensionalCablePiece& other) {
    auto* h = hinge.get();
    if (h && other.body) h->SetConnectedBody(other.body.get());
}

void ThreeDimensionalCable::Start() {
    if (cablePieces.empty()) {
        D::Err(engine::Format("L053: the cable {0} has no links to draw; it is switched off", gameObject().name()));
        SetEnabled(false);
        return;
    }
    // The point count is set here and not in Update, so cablePieces must keep its size from now
    // on.
    if (auto* line = cableRenderer.get()) line->SetPositionCount(static_cast<int>(cablePieces.size()) + 1);
    UpdateLinePositions();
}

void ThreeDimensionalCable::UpdateLinePositions() {
    auto* line = cableRenderer.get();
    if (!line || cablePieces.empty()) return;
    const int n = static_cast<int>(cablePieces.size());
    // A missing link repeats the point before it: with three links and the second one null, the
    // four points are link 0, link 0, link 2 and link 2.
    engine::Vector3 last;
    for (int i = 0; i < n; ++i) {
        auto* piece = cablePieces[static_cast<size_t>(i)].get();
        if (piece) last = piece->transform().localPosition();
        line->SetPosition(i, last);
    }
    line->SetPosition(n, last);
}

}  // namespace Codes::Levels::L053::Gameplay
