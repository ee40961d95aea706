/*
 * Drives the particles, tweens and force field that accompany witness lines. The edge component
 * samples its curve once and afterwards shows a leading part of those arrays, or all of them; the
 * node component forwards its Activate and Disable to the edge component it refers to. The cursor
 * circle follows the model's line count, and the suction zone waits for a completion event.
 * Pointers to particle modules are cached raw, so code that uses them first checks the owning
 * system through its Ref.
 */
#include "Codes/Levels/L098/Container/ViewController/WitnessEffects.h"

#include <cmath>

#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L098::Container::ViewController {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---------------------------------------------------------------- edge particles

void WitnessLineEdgeParticles::Start() {
    auto* filter = meshFilter.get();
    // Gives the filter a mesh of its own, which later updates clear and refill in place.
    if (filter) filter->SetMesh(std::make_shared<engine::Mesh>());
    // The vertices come first because BuildLineIndices takes its count from them.
    BuildVertices();
    BuildLineIndices();
    if (auto mesh = CurrentMesh()) {
        mesh->SetVertices(vertices);
        mesh->SetIndices(lineIndices, engine::MeshTopology::Lines);
        if (auto* shape = Shape()) {
            shape->shapeType = engine::ParticleSystemShapeType::Mesh;
            shape->mesh = mesh;
        }
    }
    if (auto* ps = edgeParticles.get()) emissionModule = &ps->emission;
    transform().SetPosition({0, 0, 0});
}

void WitnessLineEdgeParticles::BuildVertices() {
    vertices.clear();
    // At least two samples keep n - 1 from being zero in the division below and leave one segment
    // to draw. With n = 5, t runs 0, 0.25, 0.5, 0.75, 1.
    const int n = numVerts < 2 ? 2 : numVerts;
    vertices.reserve(static_cast<size_t>(n));
    auto* p = path.get();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Without a path each sample is a default vector, so the array still has n entries for the
        // index builder.
        vertices.push_back(p ? p->PositionAt(t) : engine::Vector3());
    }
}

void WitnessLineEdgeParticles::BuildLineIndices() {
    lineIndices.clear();
    const int n = static_cast<int>(vertices.size());
    lineIndices.reserve(static_cast<size_t>(2 * (n - 1)));
    // Each neighbouring pair becomes one segment: 4 vertices give 0,1, 1,2, 2,3, which is the 2 x
    // (4 - 1) = 6 indices reserved.
    for (int i = 0; i + 1 < n; ++i) {
        lineIndices.push_back(i);
        lineIndices.push_back(i + 1);
    }
}

// With numVerts 100, a percent of 0.25 gives 24.75 and so 25 samples, 0.5 gives 49.5 and so 50,
// and 1 gives 99; Activate is what shows the full array.
int WitnessLineEdgeParticles::VertexCountAt(float percent) const {
    // Round half to even, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(static_cast<float>(numVerts - 1) * percent));
}

std::shared_ptr<engine::Mesh> WitnessLineEdgeParticles::CurrentMesh() {
    auto* filter = meshFilter.get();
    return filter ? filter->sharedMesh() : nullptr;
}

// Fills the cache on first use, so a call that comes before Start still gets the module; null when
// the system is gone.
engine::ParticleSystem::ShapeModule* WitnessLineEdgeParticles::Shape() {
    auto* ps = edgeParticles.get();
    if (!ps) return nullptr;
    if (!shapeModule) shapeModule = &ps->shape;
    return shapeModule;
}

void WitnessLineEdgeParticles::SetRate(float rate) {
    auto* ps = edgeParticles.get();
    if (!ps) return;
    if (!emissionModule) emissionModule = &ps->emission;
    emissionModule->rateOverTime = rate;
}

void WitnessLineEdgeParticles::UpdateMesh(float percent) {
    int n = VertexCountAt(percent);
    // With 100 samples a percent of 0.004 rounds to 0, and the previous mesh and rate stay as they
    // were.
    if (n <= 0) return;
    // A percent above 1, or a numVerts raised after Start, could ask for more samples than were
    // built; the cap keeps the iterators below in range.
    if (n > static_cast<int>(vertices.size())) n = static_cast<int>(vertices.size());
    if (auto mesh = CurrentMesh()) {
        // Emptied first, because the old indices could point past the end of a shorter vertex
        // list.
        mesh->Clear();
        mesh->SetVertices(std::vector<engine::Vector3>(vertices.begin(), vertices.begin() + n));
        // n vertices use the first 2n - 2 indices: n = 3 takes 0,1,1,2, and n = 1 takes none.
        mesh->SetIndices(std::vector<int>(lineIndices.begin(), lineIndices.begin() + (2 * n - 2)), engine::MeshTopology::Lines);
        if (auto* shape = Shape()) shape->mesh = mesh;
    }
    // Scaling the rate with the traced length keeps the density even: length 10 at 5 per unit
    // gives 25 at half way and 50 at the end.
    SetRate(emissionPerUnitLength * (path ? path->Length() : 0.0f) * percent);
    if (auto* ps = edgeParticles.get(); ps && !ps->isPlaying()) ps->Play();
}

// Restores the full arrays after UpdateMesh may have cut the mesh down, and sets the rate that a
// percent of 1 would give.
void WitnessLineEdgeParticles::Activate() {
    if (auto mesh = CurrentMesh()) {
        mesh->Clear();
        mesh->SetVertices(vertices);
        mesh->SetIndices(lineIndices, engine::MeshTopology::Lines);
        if (auto* shape = Shape()) shape->mesh = mesh;
    }
    SetRate(emissionPerUnitLength * (path ? path->Length() : 0.0f));
    if (auto* ps = edgeParticles.get()) ps->Play();
}

void WitnessLineEdgeParticles::Disable() {
    if (auto* ps = edgeParticles.get()) ps->Stop(true);
}

// ---------------------------------------------------------------- node particles

void WitnessNodeParticles::Start() { Shape(); }

engine::ParticleSystem::ShapeModule* WitnessNodeParticles::Shape() {
    auto* ps = nodeParticles.get();
    if (!ps) return nullptr;
    if (!shapeModule) shapeModule = &ps->shape;
    return shapeModule;
}

void WitnessNodeParticles::Activate() {
    if (auto* ps = nodeParticles.get()) ps->Play();
    ExpandShape();
    if (auto* edge = nodeEdgeParticles.get()) edge->Activate();
}

void WitnessNodeParticles::Disable() {
    if (auto* ps = nodeParticles.get()) ps->Stop(true);
    if (auto* edge = nodeEdgeParticles.get()) edge->Disable();
}

// Being const, it cannot fill the cache, so it reads 0 until Shape has run, and also once the
// system is gone.
float WitnessNodeParticles::ShapeRadius() const {
    auto* ps = nodeParticles.get();
    return ps && shapeModule ? shapeModule->radius : 0.0f;
}

void WitnessNodeParticles::ExpandShape() {
    // A second Activate during the expansion would otherwise leave two tweens writing the same
    // radius.
    if (expandTween.IsActive()) expandTween.Kill();
    auto* shape = Shape();
    if (!shape) return;
    shape->radius = particleShapeSizeRange.Min;
    // The raw shape pointer belongs to the particle system, so both lambdas carry this Ref and
    // test it before touching the radius.
    engine::Ref<engine::ParticleSystem> target(nodeParticles);
    expandTween = tween::To([target, shape] { return target ? shape->radius : 0.0f; },
                            [target, shape](float r) {
                                if (target) shape->radius = r;
                            },
                            particleShapeSizeRange.Max, expandParticleTime)
                      .SetEase(engine::Ease::OutQuad)
                      .SetTarget(*this);
}

// Ends a running expansion together with this component, since the particle system it writes to
// may live on.
void WitnessNodeParticles::OnDestroy() {
    if (expandTween.IsActive()) expandTween.Kill();
}

// ---------------------------------------------------------------- cursor effect

void WitnessCursorEffectController::Start() {
    cursorTransform = &transform();
    if (auto* circle = circleRenderer.get()) {
        // Made transparent before the subscription below, which reports the current count at once
        // and may already start a fade-in.
        auto c = circle->color();
        c.a = 0.0f;
        circle->SetColor(c);
    }
    WaitForSunsetContainer::StartingModel()->NumActiveWitnessLines.Subscribe(*this, [this](int count) { OnNumActiveWitnessLinesChanged(count); });
}

// The activated flag reduces counts to edges: 0, 1, 2, 1, 0 starts one selection at the first 1
// and one release at the last 0. The initial 0 does nothing.
void WitnessCursorEffectController::OnNumActiveWitnessLinesChanged(int count) {
    if (count >= 1) {
        if (activated) return;
        activated = true;
        TweenCursorScale(selectionBaseSize, 0.0f, selectionTime, engine::Ease::OutQuad);
        TweenCircleAlpha(0.0f, 1.0f, selectionTime, engine::Ease::OutQuad);
    } else {
        if (!activated) return;
        activated = false;
        TweenCursorScale(0.0f, releaseFinalSize, releaseTime, engine::Ease::OutQuint);
        TweenCircleAlpha(1.0f, 0.0f, selectionTime, engine::Ease::OutQuint);
    }
}

void WitnessCursorEffectController::TweenCursorScale(float start, float end, float duration, engine::Ease ease) {
    auto* t = cursorTransform.get();
    if (!t) return;
    // Drops the tween still bound to this transform, so a quick release does not compete with the
    // selection. The alpha tween is bound to the sprite instead, so neither kill stops the other.
    tween::Kill(*t);
    t->SetLocalScale({start, start, start});
    tween::Scale(*t, end, duration).SetEase(ease).SetTarget(*t);
}

void WitnessCursorEffectController::TweenCircleAlpha(float start, float end, float duration, engine::Ease ease) {
    auto* circle = circleRenderer.get();
    if (!circle) return;
    tween::Kill(*circle);
    // Only the alpha is replaced; the sprite keeps its own red, green and blue.
    auto c = circle->color();
    c.a = start;
    circle->SetColor(c);
    tween::Fade(*circle, end, duration).SetEase(ease).SetTarget(*circle);
}

// ---------------------------------------------------------------- suction zone

void ParticleSuctionZoneController::Start() {
    ShowField(false);
    MorvLib::MVCContainer::Listen<Event::NotifyCompleteWitnessLineArgs>(
        *this, [this](const Event::NotifyCompleteWitnessLineArgs& args) { OnCompleteWitnessLine(args); });
}

void ParticleSuctionZoneController::ShowField(bool shown) {
    if (auto* field = forceField.get()) field->gameObject().SetActive(shown);
}

void ParticleSuctionZoneController::OnCompleteWitnessLine(const Event::NotifyCompleteWitnessLineArgs& args) {
    // The event reaches every listening zone, so each one picks out its own line here.
    if (args.LineId != lineId) return;
    ShowField(true);
    RxTimerExtension::AttachRxTimer(*this, suctionTime, [this] { ShowField(false); });
}

}  // namespace Codes::Levels::L098::Container::ViewController
