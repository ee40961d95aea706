#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct EventSystemState {
    Ref<EventSystem> current;
};

// Walks from the graphic up: canvas groups and images on the way filter the point; a
// nested canvas that overrides sorting ends the walk.
bool PassesFilters(const Graphic& graphic, const Vector2& point, const Camera* camera) {
    bool ignoreGroups = false;
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        bool stop = false;
        for (Component* c : t->gameObject().components()) {
            if (!c->enabled()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->overrideSorting()) stop = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (ignoreGroups) continue;
                if (!group->blocksRaycasts) return false;
                if (group->ignoreParentGroups) ignoreGroups = true;
                continue;
            }
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (!g->IsRaycastLocationValid(point, camera)) return false;
            }
        }
        if (stop) break;
    }
    return true;
}

struct Hit {
    RaycastResult result;
    bool overlay = false;
    float cameraDepth = 0.0f;
    int layerValue = 0;
};

bool Topmost(const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay && a.result.eventCamera != b.result.eventCamera && a.cameraDepth != b.cameraDepth)
        return a.cameraDepth > b.cameraDepth;
    if (a.layerValue != b.layerValue) return a.layerValue > b.layerValue;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.result.canvas != b.result.canvas) return a.result.canvas->GetInstanceID() > b.result.canvas->GetInstanceID();
    if (a.result.depth != b.result.depth) return a.result.depth > b.result.depth;
    return a.result.distance < b.result.distance;
}

}  // namespace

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
    if (Engine* engine = Engine::CurrentOrNull()) engine->ModuleState<EventSystemState>().current = this;
    PointerEventSystem::Current().AddRaycaster(*this);
}

void EventSystem::OnDisable() {
    if (InputSystem::CurrentOrNull()) PointerEventSystem::Current().RemoveRaycaster(*this);
}

void EventSystem::Raycast(const PointerEvent& data, std::vector<PointerHit>& results) {
    for (const RaycastResult& r : RaycastAll(data.position)) {
        PointerHit hit;
        hit.gameObject = r.gameObject;
        hit.module = this;
        hit.eventCamera = r.eventCamera;
        hit.distance = r.distance;
        hit.screenPosition = data.position;
        hit.worldPosition = r.worldPosition;
        results.push_back(hit);
    }
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results = RaycastAll(eventData.position);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
    Canvas::ForceUpdateCanvases();
    std::vector<Hit> hits;
    std::map<const Canvas*, std::vector<Graphic*>> orders;
    for (Canvas* canvas : FindEnabledObjectsOfType<Canvas>()) {
        if (canvas->sortingCanvas() != canvas) continue;
        Canvas* root = canvas->rootCanvas();
        bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera());
        Camera* camera = overlay ? nullptr : root->eventCamera();
        if (!overlay && !camera) continue;  // a world canvas with no camera to look through
        auto order = Graphic::DrawOrder(*canvas);
        for (size_t i = 0; i < order.size(); ++i) {
            Graphic* g = order[i];
            if (!g->raycastTarget() || !g->rectTransform()) continue;
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), screenPoint, camera, world))
                continue;
            if (!g->rectTransform()->rect().Contains(ToVector2(g->rectTransform()->InverseTransformPoint(world))))
                continue;
            float distance = 0.0f;
            if (camera) {
                const Transform& ct = camera->transform();
                distance = Vector3::Dot(world - ct.position(), ct.forward());
                if (distance < 0.0f) continue;  // behind the camera
            }
            if (!PassesFilters(*g, screenPoint, camera)) continue;
            Hit hit;
            hit.overlay = overlay;
            hit.cameraDepth = camera ? camera->depth() : 0.0f;
            hit.layerValue = SortingLayer::GetLayerValueFromID(canvas->sortingLayerID());
            RaycastResult& r = hit.result;
            r.gameObject = &g->gameObject();
            r.graphic = g;
            r.canvas = canvas;
            r.eventCamera = camera;
            r.distance = distance;
            r.depth = static_cast<int>(i);
            r.sortingLayer = canvas->sortingLayerID();
            r.sortingOrder = canvas->sortingOrder();
            r.worldPosition = world;
            r.screenPosition = screenPoint;
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), Topmost);
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        hits[i].result.index = static_cast<int>(i);
        out.push_back(hits[i].result);
    }
    return out;
}

}  // namespace engine
