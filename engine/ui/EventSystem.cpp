/*
 * Finds which UI graphics lie under a screen point and passes the event system's selection and
 * drag calls to PointerEventSystem. Enabling an EventSystem makes it the engine's current one and
 * registers it as a raycaster; disabling it removes the registration. Raycast then takes its hits
 * from RaycastGraphics, which brings the layouts up to date, tests the graphics of each sorting
 * canvas in drawing order, filters them through their ancestors and sorts what is left.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// Kept per engine through ModuleState. Disabling does not clear the reference, so readers go
// through current(), which checks it first.
struct EventSystemState {
    Ref<EventSystem> current;
};

// Walks from the graphic up: canvas groups, images and rect masks on the way filter the point;
// a nested canvas that overrides sorting ends the walk.
bool PassesFilters(const Graphic& graphic, const Vector2& point, const Camera* camera) {
    // Set by a group that ignores its parents: groups met after it no longer count, while masks
    // and graphics further up still do.
    bool ignoreGroups = false;
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        bool stop = false;
        for (Component* c : t->gameObject().components()) {
            if (!c->enabled()) continue;
            // Only noted here, so the other components on the canvas's own object still filter the
            // point before the walk ends.
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->overrideSorting()) stop = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (ignoreGroups) continue;
                if (!group->blocksRaycasts) return false;
                if (group->ignoreParentGroups) ignoreGroups = true;
                continue;
            }
            if (auto* mask = dynamic_cast<RectMask2D*>(c)) {
                if (!mask->ContainsScreenPoint(point, camera)) return false;
                continue;
            }
            // The walk starts at the graphic's own object, so its own shape test runs here too,
            // followed by those of its ancestors.
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (!g->IsRaycastLocationValid(point, camera)) return false;
            }
        }
        if (stop) break;
    }
    return true;
}

}  // namespace

// Returns the remembered system while it is active and enabled; otherwise takes the first enabled
// one found and remembers it, or null when there is none.
EventSystem* EventSystem::current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    auto& state = engine->ModuleState<EventSystemState>();
    if (EventSystem* es = state.current.get(); es && es->isActiveAndEnabled()) return es;
    auto all = FindEnabledObjectsOfType<EventSystem>();
    state.current = all.empty() ? nullptr : all.front();
    return state.current.get();
}

void EventSystem::OnEnable() {
    // The system enabled last wins, even if another is still enabled.
    if (Engine* engine = Engine::CurrentOrNull()) engine->ModuleState<EventSystemState>().current = this;
    PointerEventSystem::Current().AddRaycaster(*this);
}

void EventSystem::OnDisable() {
    if (InputSystem::CurrentOrNull()) PointerEventSystem::Current().RemoveRaycaster(*this);
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return InputSystem::CurrentOrNull() ? PointerEventSystem::Current().selectedObject() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* data) {
    PointerEventSystem::Current().SetSelectedGameObject(object, data);
}

bool EventSystem::alreadySelecting() const {
    return InputSystem::CurrentOrNull() && PointerEventSystem::Current().alreadySelecting();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return InputSystem::CurrentOrNull() && PointerEventSystem::Current().IsPointerOverGameObject(pointerId);
}

float EventSystem::pixelDragThreshold() const { return PointerEventSystem::Current().dragThreshold(); }

void EventSystem::SetPixelDragThreshold(float pixels) { PointerEventSystem::Current().SetDragThreshold(pixels); }

// Appends to the results and leaves earlier entries in place.
void EventSystem::Raycast(const PointerEvent& data, std::vector<PointerHit>& results) {
    for (RaycastResult& r : RaycastGraphics(data.position)) {
        r.module = this;
        results.push_back(std::move(r));
    }
}

void EventSystem::RaycastAll(const PointerEvent& eventData, std::vector<RaycastResult>& results) const {
    PointerEventSystem::Current().RaycastAll(eventData, results);
}

std::vector<RaycastResult> EventSystem::RaycastGraphics(const Vector2& screenPoint) {
    // Rectangles may have changed since the last late update; the tests below need their present
    // places.
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : FindEnabledObjectsOfType<Canvas>()) {
        // A canvas sorted by another is skipped, since its graphics are gathered with that one.
        if (canvas->sortingCanvas() != canvas) continue;
        Canvas* root = canvas->rootCanvas();
        // The same test as in DrawOverlayCanvases, so a canvas drawn as an overlay is also hit as
        // one, with no camera and distance 0.
        bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera());
        Camera* camera = overlay ? nullptr : root->eventCamera();
        if (!overlay && !camera) continue;  // a world canvas with no camera to look through
        // Hits of one canvas share its plane's distance, so drawing depth orders them.
        float planeDistance = 0.0f;
        if (camera) {
            Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
            const Transform& ct = canvas->transform();
            Plane plane(ct.rotation() * Vector3::back(), ct.position());
            float enter = 0.0f;
            if (!plane.Raycast(ray, enter)) continue;
            const Transform& cam = camera->transform();
            // Measured along the camera's forward axis, not along the ray: a canvas facing the
            // camera 100 units ahead gives 100 at its centre and at its corners alike.
            planeDistance = Vector3::Dot(ray.GetPoint(enter) - cam.position(), cam.forward());
            if (planeDistance < 0.0f) continue;  // behind the camera
        }
        auto order = Graphic::DrawOrder(*canvas);
        for (size_t i = 0; i < order.size(); ++i) {
            Graphic* g = order[i];
            if (!g->raycastTarget() || !g->rectTransform()) continue;
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), screenPoint, camera, world))
                continue;
            // Tested in the graphic's local space, so a turned or scaled rectangle is still
            // compared with its plain rect.
            if (!g->rectTransform()->rect().Contains(ToVector2(g->rectTransform()->InverseTransformPoint(world))))
                continue;
            if (!PassesFilters(*g, screenPoint, camera)) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.component = g;
            r.eventCamera = camera;
            r.cameraDepth = camera ? camera->depth() : 0.0f;
            r.distance = planeDistance;
            r.group = canvas->GetInstanceID();
            // The place in drawing order: a graphic drawn later has a higher depth.
            r.depth = static_cast<int>(i);
            r.sortingLayer = canvas->sortingLayerID();
            r.sortingLayerValue = SortingLayer::GetLayerValueFromID(canvas->sortingLayerID());
            r.sortingOrder = canvas->sortingOrder();
            r.worldPosition = world;
            r.worldNormal = g->transform().rotation() * Vector3::back();
            r.screenPosition = screenPoint;
            hits.push_back(std::move(r));
        }
    }
    // Stable, so hits the comparison ranks equal stay in the order found. The index is set only
    // afterwards, as it records the final rank, 0 for the first.
    std::stable_sort(hits.begin(), hits.end(), PointerHitIsAbove);
    for (size_t i = 0; i < hits.size(); ++i) hits[i].index = static_cast<int>(i);
    return hits;
}

}  // namespace engine
