#include "engine/input/PointerEvents.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

// ---------------------------------------------------------------- running handlers

namespace {

template <class H, class Call>
bool RunOn(GameObject& target, PointerEvent& data, Call&& call) {
    bool ran = false;
    std::vector<Ref<Component>> components(target.components().begin(), target.components().end());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(c);
        if (!handler) continue;
        ran = true;
        try {
            call(*handler, data);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception(std::string("pointer event handler on '") + target.name() + "': unknown exception");
        }
    }
    return ran;
}

template <class H>
bool Has(const GameObject& object) {
    for (Component* c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    return false;
}

}  // namespace

bool PointerEvents::CanHandle(const GameObject& object, PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down: return Has<IPointerDownHandler>(object);
        case PointerEventKind::Up: return Has<IPointerUpHandler>(object);
        case PointerEventKind::Drag: return Has<IDragHandler>(object);
        case PointerEventKind::Enter: return Has<IPointerEnterHandler>(object);
        case PointerEventKind::Over: return Has<IPointerOverHandler>(object);
        case PointerEventKind::Exit: return Has<IPointerExitHandler>(object);
        case PointerEventKind::Click: return Has<IPointerClickHandler>(object);
    }
    return false;
}

bool PointerEvents::Execute(GameObject& target, PointerEvent& data, PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return RunOn<IPointerDownHandler>(target, data, [](auto& h, auto& d) { h.OnPointerDown(d); });
        case PointerEventKind::Up:
            return RunOn<IPointerUpHandler>(target, data, [](auto& h, auto& d) { h.OnPointerUp(d); });
        case PointerEventKind::Drag:
            return RunOn<IDragHandler>(target, data, [](auto& h, auto& d) { h.OnDrag(d); });
        case PointerEventKind::Enter:
            return RunOn<IPointerEnterHandler>(target, data, [](auto& h, auto& d) { h.OnPointerEnter(d); });
        case PointerEventKind::Over:
            return RunOn<IPointerOverHandler>(target, data, [](auto& h, auto& d) { h.OnPointerOver(d); });
        case PointerEventKind::Exit:
            return RunOn<IPointerExitHandler>(target, data, [](auto& h, auto& d) { h.OnPointerExit(d); });
        case PointerEventKind::Click:
            return RunOn<IPointerClickHandler>(target, data, [](auto& h, auto& d) { h.OnPointerClick(d); });
    }
    return false;
}

GameObject* PointerEvents::GetEventHandler(GameObject* start, PointerEventKind kind) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (CanHandle(t->gameObject(), kind)) return &t->gameObject();
    return nullptr;
}

GameObject* PointerEvents::ExecuteHierarchy(GameObject& start, PointerEvent& data, PointerEventKind kind) {
    GameObject* handler = GetEventHandler(&start, kind);
    if (handler) Execute(*handler, data, kind);
    return handler;
}

// ---------------------------------------------------------------- raycasters

PointerEventSystem& PointerEventSystem::Current() { return InputSystem::Current().pointerEvents(); }

void PointerEventSystem::AddRaycaster(IPointerRaycaster& raycaster) {
    for (auto& e : raycasters_)
        if (e.raycaster == &raycaster) return;
    Entry e{&raycaster, nullptr, false};
    if (auto* object = dynamic_cast<Object*>(&raycaster)) {
        e.object = Ref<Object>(object);
        e.isObject = true;
    }
    raycasters_.push_back(std::move(e));
}

void PointerEventSystem::RemoveRaycaster(IPointerRaycaster& raycaster) {
    std::erase_if(raycasters_, [&](const Entry& e) { return e.raycaster == &raycaster; });
}

void PointerEventSystem::RaycastAll(const PointerEvent& data, std::vector<PointerHit>& results) {
    results.clear();
    std::erase_if(raycasters_, [](const Entry& e) { return e.isObject && !e.object; });
    auto entries = raycasters_;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.raycaster->sortOrderPriority() > b.raycaster->sortOrderPriority();
    });
    for (auto& e : entries) {
        if (e.isObject && !e.object) continue;
        size_t before = results.size();
        try {
            e.raycaster->Raycast(data, results);
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
            results.resize(before);
        }
        for (size_t i = before; i < results.size(); ++i)
            if (!results[i].module) results[i].module = e.raycaster;
    }
    std::erase_if(results, [](const PointerHit& r) { return !r.isValid(); });
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

// ---------------------------------------------------------------- pointers

PointerEvent* PointerEventSystem::FindPointer(int pointerId) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

bool PointerEventSystem::IsPointerOverGameObject(int pointerId) {
    PointerEvent* d = FindPointer(pointerId);
    return d && d->pointerEnter.alive();
}

PointerEventSystem::PointerState& PointerEventSystem::StateFor(int pointerId, const InputDevice& device) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId && p->data.deviceId == device.deviceId()) return *p;
    auto state = std::make_unique<PointerState>();
    state->data.pointerId = pointerId;
    state->data.deviceId = device.deviceId();
    pointers_.push_back(std::move(state));
    return *pointers_.back();
}

void PointerEventSystem::OnPointerEvent(Pointer& device, const InputEvent& event) {
    int id;
    bool pressed;
    Vector2 position;
    bool touch = false;
    if (auto* mouse = dynamic_cast<Mouse*>(&device)) {
        id = Mouse::kPointerId;
        pressed = mouse->leftButton().isPressed();
        position = mouse->position().ReadVector2();
    } else if (auto* screen = dynamic_cast<Touchscreen*>(&device)) {
        if (event.kind != InputEvent::Kind::Pointer) return;
        id = event.pointerId;
        pressed = screen->FindTouch(id).has_value();
        position = event.position;
        touch = true;
    } else {
        return;
    }
    PointerState& state = StateFor(id, device);
    state.data.isTouch = touch;
    Process(state, pressed, position);
    // A lifted finger's record goes; the next touch with that id starts afresh.
    if (touch && !state.pressed) {
        PointerState* gone = &state;
        std::erase_if(pointers_, [&](const auto& p) { return p.get() == gone; });
    }
}

void PointerEventSystem::OnDeviceRemoved(InputDevice& device) {
    for (auto& p : pointers_) {
        if (p->data.deviceId != device.deviceId()) continue;
        if (enabled_) {
            if (p->pressed) ProcessRelease(p->data, nullptr, false);
            HandleEnterExit(p->data, nullptr);
        }
        p->pressed = false;
    }
    std::erase_if(pointers_, [&](const auto& p) { return p->data.deviceId == device.deviceId(); });
}

void PointerEventSystem::Process(PointerState& state, bool pressedNow, Vector2 position) {
    PointerEvent& d = state.data;
    d.delta = state.seen ? position - d.position : Vector2::zero();
    d.position = position;
    state.seen = true;
    d.used = false;

    std::vector<PointerHit> hits;
    RaycastAll(d, hits);
    d.pointerCurrentRaycast = hits.empty() ? PointerHit{} : hits.front();
    GameObject* current = d.pointerCurrentRaycast.gameObject.get();

    const bool pressEdge = pressedNow && !state.pressed;
    const bool releaseEdge = !pressedNow && state.pressed;
    state.pressed = pressedNow;
    if (!enabled_) return;

    if (pressEdge) {
        HandleEnterExit(d, current);
        ProcessPress(d, current);
    } else if (releaseEdge) {
        ProcessRelease(d, current, true);
        HandleEnterExit(d, d.isTouch ? nullptr : current);
    } else {
        if (!d.isTouch || pressedNow) HandleEnterExit(d, current);
        if (d.IsPointerMoving()) {
            auto hovered = d.hovered;
            for (auto& h : hovered)
                if (GameObject* go = h.get()) PointerEvents::Execute(*go, d, PointerEventKind::Over);
        }
        if (pressedNow) ProcessDrag(d);
    }
}

namespace {
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = &a->transform(); ta; ta = ta->parent())
        for (Transform* tb = &b->transform(); tb; tb = tb->parent())
            if (ta == tb) return &ta->gameObject();
    return nullptr;
}
}  // namespace

void PointerEventSystem::HandleEnterExit(PointerEvent& d, GameObject* target) {
    GameObject* old = d.pointerEnter.get();
    if (!target || !old) {
        auto hovered = d.hovered;
        d.hovered.clear();
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* go = it->get()) PointerEvents::Execute(*go, d, PointerEventKind::Exit);
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (old == target) return;
    GameObject* common = CommonRoot(old, target);
    if (old) {
        for (Transform* t = &old->transform(); t && &t->gameObject() != common; t = t->parent()) {
            GameObject* go = &t->gameObject();
            std::erase_if(d.hovered, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
            PointerEvents::Execute(*go, d, PointerEventKind::Exit);
        }
    }
    d.pointerEnter = target;
    // Enter from the outermost new object in, as exits went from the innermost out.
    std::vector<Ref<GameObject>> entered;
    for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent())
        entered.emplace_back(&t->gameObject());
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        d.hovered.push_back(*it);
        if (GameObject* go = it->get()) PointerEvents::Execute(*go, d, PointerEventKind::Enter);
    }
}

void PointerEventSystem::ProcessPress(PointerEvent& d, GameObject* current) {
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* pressed = current ? PointerEvents::ExecuteHierarchy(*current, d, PointerEventKind::Down) : nullptr;
    if (!pressed) pressed = PointerEvents::GetEventHandler(current, PointerEventKind::Click);
    double now = system_->now();
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = current;
    d.pointerDrag = PointerEvents::GetEventHandler(current, PointerEventKind::Drag);
}

void PointerEventSystem::ProcessRelease(PointerEvent& d, GameObject* current, bool allowClick) {
    GameObject* press = d.pointerPress.get();
    if (press) PointerEvents::Execute(*press, d, PointerEventKind::Up);
    GameObject* clickTarget = PointerEvents::GetEventHandler(current, PointerEventKind::Click);
    if (allowClick && press && press == clickTarget && d.eligibleForClick)
        PointerEvents::Execute(*press, d, PointerEventKind::Click);
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
}

void PointerEventSystem::ProcessDrag(PointerEvent& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float moved = (d.position - d.pressPosition).sqrMagnitude();
        if (d.useDragThreshold && moved < dragThreshold_ * dragThreshold_) return;
        d.dragging = true;
        // A drag that another object takes over ends the press of the pressed one.
        if (d.pointerPress.get() != drag) {
            if (GameObject* press = d.pointerPress.get()) PointerEvents::Execute(*press, d, PointerEventKind::Up);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    PointerEvents::Execute(*drag, d, PointerEventKind::Drag);
}

}  // namespace engine
