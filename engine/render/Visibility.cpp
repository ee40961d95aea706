/*
 * Tells the receivers on a renderer's object when it enters or leaves the view of the cameras.
 * Track adds a renderer to a per-engine list and stores its owner and slot in the renderer, which
 * Untrack uses to find it again. Once a frame Run refreshes which objects have receivers, tests
 * the bounds against every listed camera, and only then makes the callbacks. Callbacks come last
 * because they may create or destroy renderers and so change the list.
 */
#include "engine/render/Visibility.h"

#include <array>
#include <exception>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The renderers of one engine and what was last reported for each.
struct VisibilityTracker {
    struct Entry {
        Renderer* renderer = nullptr;
        uint32_t componentsVersion = 0xffffffffu;
        bool hasReceivers = false;
        bool known = false;  // tested at least once
        bool visible = false;
    };
    struct View {
        int mask = 0;
        std::array<Plane, 6> planes;
    };
    // Holds a Ref, not a plain pointer, since a callback made earlier in the same pass may destroy
    // the renderer.
    struct Change {
        Ref<Renderer> renderer;
        bool visible = false;
    };

    std::vector<Entry> entries;
    std::vector<View> views;
    std::vector<Camera*> cameras;  // kept between frames, so a steady frame allocates nothing
    std::vector<Change> changes;
    std::vector<Ref<Component>> receivers;
    bool hooked = false;

    void Add(Engine& engine, Renderer& renderer) {
        if (!hooked) {
            hooked = true;
            engine.AddHook(FramePhase::AfterLateUpdate, [this] { Run(); }, 50);
        }
        renderer.visibility_.owner = this;
        renderer.visibility_.slot = static_cast<int>(entries.size());
        entries.push_back({&renderer});
    }

    void Remove(Renderer& renderer) {
        int slot = renderer.visibility_.slot;
        if (slot < 0 || slot >= static_cast<int>(entries.size()) || entries[static_cast<size_t>(slot)].renderer != &renderer)
            return;
        // Removal keeps the creation order of the others.
        entries.erase(entries.begin() + slot);
        // Entries behind the gap move down by one, so their stored slots must follow: removing
        // slot 1 of 4 turns slots 2 and 3 into 1 and 2.
        for (size_t i = static_cast<size_t>(slot); i < entries.size(); ++i) entries[i].renderer->visibility_.slot = static_cast<int>(i);
        renderer.visibility_.slot = -1;
        renderer.visibility_.owner = nullptr;
    }

    // Goes by the owner stored in the renderer, so it needs no current engine; an untracked
    // renderer has no owner and nothing happens.
    static void Forget(Renderer& renderer) {
        if (renderer.visibility_.owner) static_cast<VisibilityTracker*>(renderer.visibility_.owner)->Remove(renderer);
    }

    static bool HasReceivers(const GameObject& object) {
        for (Component* c : object.components())
            if (dynamic_cast<VisibilityReceiver*>(c)) return true;
        return false;
    }

    void Run() {
        bool any = false;
        for (Entry& e : entries) {
            GameObject& object = e.renderer->gameObject();
            if (object.componentsVersion() != e.componentsVersion) {
                e.componentsVersion = object.componentsVersion();
                e.hasReceivers = HasReceivers(object);
            }
            any = any || (e.hasReceivers && e.renderer->isActiveAndEnabled());
        }
        // With no active renderer that has receivers, the camera and frustum work is skipped for
        // this frame.
        if (!any) return;
        views.clear();
        Camera::allCameras(cameras);
        for (Camera* camera : cameras) views.push_back({camera->cullingMask(), GeometryUtility::CalculateFrustumPlanes(*camera)});
        changes.clear();
        for (Entry& e : entries) {
            // A disabled renderer is not tested and keeps its last result, which the next test
            // after enabling is compared with.
            if (!e.hasReceivers || !e.renderer->isActiveAndEnabled()) continue;
            Bounds b = e.renderer->bounds();
            // Masking with 31 keeps the shift within the 32 bits of the culling mask; layer 5
            // gives 32.
            int layerBit = 1 << (e.renderer->gameObject().layer() & 31);
            bool visible = false;
            for (const View& v : views)
                if ((v.mask & layerBit) && GeometryUtility::TestPlanesAABB(v.planes, b)) {
                    visible = true;
                    break;
                }
            // The first test reports only a visible renderer, so one that starts out of view gets
            // no call. After that only a change from the last result is reported.
            bool report = e.known ? visible != e.visible : visible;
            e.known = true;
            e.visible = visible;
            if (report) changes.push_back({Ref<Renderer>(e.renderer), visible});
        }
        for (Change& change : changes) {
            Renderer* renderer = change.renderer.get();
            if (!renderer) continue;
            receivers.clear();
            // The receivers are collected before the first call, because a callback may add or
            // remove components and so change the list being walked.
            for (Component* c : renderer->gameObject().components())
                if (dynamic_cast<VisibilityReceiver*>(c)) receivers.emplace_back(c);
            for (Ref<Component>& ref : receivers) {
                Component* c = ref.get();
                if (!c || !c->enabled()) continue;
                auto* receiver = dynamic_cast<VisibilityReceiver*>(c);
                try {
                    if (change.visible)
                        receiver->OnBecameVisible();
                    else
                        receiver->OnBecameInvisible();
                } catch (const std::exception& ex) {
                    Log::Exception(ex.what());
                }
            }
        }
        changes.clear();
        receivers.clear();
    }
};

namespace visibility_detail {

void Track(Renderer& renderer) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->ModuleState<VisibilityTracker>().Add(*engine, renderer);
}

void Untrack(Renderer& renderer) {
    VisibilityTracker::Forget(renderer);
}

}  // namespace visibility_detail

}  // namespace engine
