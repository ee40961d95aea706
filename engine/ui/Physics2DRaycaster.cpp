/*
 * Answers a pointer query by appending one PointerHit for each 2D collider found under the screen
 * point. Enabling registers the component with the current pointer event system and disabling
 * removes it. Raycast collects through one of two paths, a physics overlap query for an
 * orthographic camera or a ray met with each collider's z plane for a perspective one. Both fill
 * one list, sorted by depth along the camera's forward before the hits are written out.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void Physics2DRaycaster::OnEnable() { PointerEventSystem::Current().AddRaycaster(*this); }

void Physics2DRaycaster::OnDisable() {
    if (InputSystem::CurrentOrNull()) PointerEventSystem::Current().RemoveRaycaster(*this);
}

void Physics2DRaycaster::Raycast(const PointerEvent& data, std::vector<PointerHit>& results) {
    Camera* camera = eventCamera();
    if (!camera || !camera->isActiveAndEnabled()) return;
    if (!camera->pixelRect().Contains(data.position)) return;
    // A layer must be in both masks: 6 & 3 leaves 2, so only layer 1. An eventMask of -1 has every
    // bit set and leaves the culling mask as it is.
    const int mask = eventMask & camera->cullingMask();
    const Vector3 camPos = camera->transform().position();
    const Vector3 forward = camera->transform().forward();
    struct Found {
        Collider2D* collider;
        Vector3 point;
        float distance;
    };
    std::vector<Found> found;
    const bool keepTriggers = Physics2D::queriesHitTriggers();
    // This setting is shared by other physics queries, so the old value is put back after both
    // paths. A return added in between would leave triggers switched on for them.
    Physics2D::SetQueriesHitTriggers(true);
    if (camera->orthographic()) {
        Vector3 w = camera->ScreenToWorldPoint(Vector3(data.position.x, data.position.y, 0.0f));
        for (Collider2D* c : Physics2D::OverlapPointAll(Vector2(w.x, w.y), mask)) {
            Vector3 p(w.x, w.y, c->transform().position().z);
            found.push_back({c, p, Vector3::Dot(p - camPos, forward)});
        }
    } else {
        Physics2D::SyncTransforms();
        Ray ray = camera->ScreenPointToRay(Vector3(data.position.x, data.position.y, 0.0f));
        for (Collider2D* c : FindEnabledObjectsOfType<Collider2D>()) {
            if (((1 << c->gameObject().layer()) & mask) == 0) continue;
            float dz = ray.direction.z;
            if (std::fabs(dz) < 1e-6f) continue;
            // Steps along the ray to the collider's z plane: origin z -10, plane z 0 and direction
            // z 0.5 give t = 20. A ray nearly parallel to the plane was skipped above, which keeps
            // the division sound.
            float t = (c->transform().position().z - ray.origin.z) / dz;
            if (t < 0.0f) continue;
            Vector3 p = ray.GetPoint(t);
            if (!c->OverlapPoint(Vector2(p.x, p.y))) continue;
            found.push_back({c, p, Vector3::Dot(p - camPos, forward)});
        }
    }
    Physics2D::SetQueriesHitTriggers(keepTriggers);
    // Colliders at equal depth keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.distance < b.distance; });
    for (const Found& f : found) {
        // The orthographic path can find colliders behind the camera; their depth is negative.
        if (f.distance < 0.0f) continue;
        PointerHit hit;
        hit.gameObject = &f.collider->gameObject();
        hit.component = f.collider;
        hit.module = this;
        hit.eventCamera = camera;
        hit.cameraDepth = camera->depth();
        hit.distance = f.distance;
        hit.screenPosition = data.position;
        hit.worldPosition = f.point;
        hit.worldNormal = Vector3::back();
        // A sorting group wins over the collider's own renderer; with neither, the hit keeps its
        // default layer and order.
        if (const SortingGroup* group = SortingGroup::OutermostAround(*f.collider)) {
            hit.sortingLayer = group->sortingLayerID();
            hit.sortingOrder = group->sortingOrder();
        } else if (auto* r = f.collider->GetComponent<Renderer>()) {
            hit.sortingLayer = r->sortingLayerID();
            hit.sortingOrder = r->sortingOrder();
        }
        hit.sortingLayerValue = SortingLayer::GetLayerValueFromID(hit.sortingLayer);
        results.push_back(std::move(hit));
    }
}

}  // namespace engine
