#pragma once
// The look of the witness lines of L098: none of these changes the game's state.
//
// WitnessLineEdgeParticles: the glow along the traced part of one curve. At start it samples its
// path into numVerts world points (i / (numVerts - 1)), keeps them as a line-topology mesh in its
// mesh filter, makes that mesh its particle system's emission shape and moves its object to the
// world origin (the points are world positions). UpdateMesh(percent) shows the first
// VertexCountAt(percent) samples (round half to even of (numVerts - 1) x percent; 0 changes
// nothing and starts nothing) and sets the rate to emissionPerUnitLength x length x percent;
// Activate shows the whole curve at the full rate; Disable stops emitting.
//
// WitnessNodeParticles: the particles of a line's start node. Activate plays them, widens the
// shape's radius from particleShapeSizeRange.Min to Max over expandParticleTime (OutQuad,
// restarted from Min when it runs) and activates the node's edge particles; Disable stops both.
//
// WitnessCursorEffectController: the circle at the hand's cursor, following NumActiveWitnessLines.
// Rising to 1 or more (once) it shrinks from selectionBaseSize to 0 while fading in (OutQuad,
// selectionTime); falling below 1 (once) it grows from 0 to releaseFinalSize in releaseTime while
// fading out over selectionTime (OutQuint).
//
// ParticleSuctionZoneController: a force field hidden at start, shown for suctionTime when the
// line with its lineId is completed (each completion its own timer; the first to end hides it).
#include <memory>
#include <vector>

#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/CurvePath.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L098::Container::ViewController {

class WitnessLineEdgeParticles : public engine::Component {
public:
    ENGINE_TYPE_NAME(WitnessLineEdgeParticles)

    // Scene data.
    engine::Ref<engine::ParticleSystem> edgeParticles;
    engine::Ref<engine::CurvePath> path;
    engine::Ref<engine::MeshFilter> meshFilter;
    int numVerts = 100;
    float emissionPerUnitLength = 5.0f;
    // Built at start.
    std::vector<engine::Vector3> vertices;
    std::vector<int> lineIndices;
    // The particle system's shape and emission settings, cached at start (read only while the
    // system lives).
    engine::ParticleSystem::ShapeModule* shapeModule = nullptr;
    engine::ParticleSystem::EmissionModule* emissionModule = nullptr;

    void Start() override;
    void UpdateMesh(float percent);
    void Activate();
    void Disable();
    int VertexCountAt(float percent) const;

private:
    void BuildVertices();
    void BuildLineIndices();
    void SetRate(float rate);
    engine::ParticleSystem::ShapeModule* Shape();
    std::shared_ptr<engine::Mesh> CurrentMesh();
};

class WitnessNodeParticles : public engine::Component {
public:
    ENGINE_TYPE_NAME(WitnessNodeParticles)

    // Scene data.
    engine::Ref<engine::ParticleSystem> nodeParticles;
    engine::Ref<WitnessLineEdgeParticles> nodeEdgeParticles;
    MorvLib::Types::MinMaxFloat particleShapeSizeRange{0.3f, 0.7f};
    float expandParticleTime = 0.4f;
    // The node particles' shape settings, cached at start (read only while the system lives).
    engine::ParticleSystem::ShapeModule* shapeModule = nullptr;
    engine::Tween expandTween;

    void Start() override;
    void Activate();
    void Disable();
    void ExpandShape();
    float ShapeRadius() const;

protected:
    void OnDestroy() override;

private:
    engine::ParticleSystem::ShapeModule* Shape();
};

class WitnessCursorEffectController : public WaitForSunsetViewController {
public:
    ENGINE_TYPE_NAME(WitnessCursorEffectController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> circleRenderer;
    float selectionTime = 0.3f;
    float releaseTime = 0.05f;
    float selectionBaseSize = 1.0f;
    float releaseFinalSize = 2.0f;
    bool activated = false;
    engine::Ref<engine::Transform> cursorTransform;

    void Start() override;
    void OnNumActiveWitnessLinesChanged(int count);
    void TweenCursorScale(float start, float end, float duration, engine::Ease ease);
    void TweenCircleAlpha(float start, float end, float duration, engine::Ease ease);
};

class ParticleSuctionZoneController : public WaitForSunsetViewController {
public:
    ENGINE_TYPE_NAME(ParticleSuctionZoneController)

    // Scene data.
    engine::Ref<engine::ParticleSystemForceField> forceField;
    int lineId = 0;
    float suctionTime = 2.0f;

    void Start() override;
    void OnCompleteWitnessLine(const Event::NotifyCompleteWitnessLineArgs& args);

private:
    void ShowField(bool shown);
};

}  // namespace Codes::Levels::L098::Container::ViewController
