/*
 * Turns the changes of a mouse or touch pointer into UI events on game objects. OnPointerEvent
 * finds the pointer's record, and Process casts it against the registered raycasters, takes the
 * top hit and compares the new pressed state with the stored one to choose press, release or move.
 * HandleEnterExit, ProcessPress, ProcessDrag and ProcessRelease then send events through
 * PointerEvents::Execute, which calls the matching handler interfaces on the target's components.
 * The record carries the hover, press and drag targets from one event to the next, as references
 * that are checked for null because handlers can change the scene.
 */
#include "engine/input/PointerEvents.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

// ---------------------------------------------------------------- running handlers

namespace {

// Calls each active, enabled component of the target that implements H. The result tells whether
// there was one, even if its call threw.
template <class H, class E, class Call>
bool RunOn(GameObject& target, E& data, Call&& call) {
    bool ran = false;
    // A handler may add, remove or destroy components, so the loop walks its own list of
    // references and checks each just before its call. A component disabled by an earlier handler
    // is skipped, and one added meanwhile waits for the next event.
    std::vector<Ref<Component>> components(target.components().begin(), target.components().end());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(c);
        if (!handler) continue;
        ran = true;
        // An exception ends just this handler's call; the remaining components still get the
        // event.
        try {
            call(*handler, data);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception(std::string("UI event handler on '") + target.name() + "': unknown exception");
        }
    }
    return ran;
}

// Applies the same test as RunOn, so an object that passes has a component for Execute to call as
// long as nothing changes in between.
template <class H>
bool Has(const GameObject& object) {
    for (Component* c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    return false;
}

const char* KindName(UIEventKind kind) {
    switch (kind) {
        case UIEventKind::Down: return "pointer down";
        case UIEventKind::Up: return "pointer up";
        case UIEventKind::Drag: return "drag";
        case UIEventKind::Enter: return "pointer enter";
        case UIEventKind::Over: return "pointer over";
        case UIEventKind::Exit: return "pointer exit";
        case UIEventKind::Click: return "pointer click";
        case UIEventKind::BeginDrag: return "begin drag";
        case UIEventKind::EndDrag: return "end drag";
        case UIEventKind::Select: return "select";
        case UIEventKind::Deselect: return "deselect";
        case UIEventKind::Move: return "move";
        case UIEventKind::Submit: return "submit";
        case UIEventKind::Cancel: return "cancel";
    }
    return "event";
}

// Runs while the arguments of RunOn are evaluated, so data of the wrong type throws before a
// handler is called, and the exception reaches the caller of Execute instead of the log.
PointerEvent& AsPointer(BaseEventData& data, UIEventKind kind) {
    auto* p = dynamic_cast<PointerEvent*>(&data);
    if (!p) throw std::invalid_argument(std::string(KindName(kind)) + " events need a PointerEvent");
    return *p;
}

}  // namespace

bool PointerEvents::CanHandle(const GameObject& object, UIEventKind kind) {
    switch (kind) {
        case UIEventKind::Down: return Has<IPointerDownHandler>(object);
        case UIEventKind::Up: return Has<IPointerUpHandler>(object);
        case UIEventKind::Drag: return Has<IDragHandler>(object);
        case UIEventKind::Enter: return Has<IPointerEnterHandler>(object);
        case UIEventKind::Over: return Has<IPointerOverHandler>(object);
        case UIEventKind::Exit: return Has<IPointerExitHandler>(object);
        case UIEventKind::Click: return Has<IPointerClickHandler>(object);
        case UIEventKind::BeginDrag: return Has<IBeginDragHandler>(object);
        case UIEventKind::EndDrag: return Has<IEndDragHandler>(object);
        case UIEventKind::Select: return Has<ISelectHandler>(object);
        case UIEventKind::Deselect: return Has<IDeselectHandler>(object);
        case UIEventKind::Move: return Has<IMoveHandler>(object);
        case UIEventKind::Submit: return Has<ISubmitHandler>(object);
        case UIEventKind::Cancel: return Has<ICancelHandler>(object);
    }
    return false;
}

// Select, Deselect, Submit and Cancel take any event data, while Move and the pointer kinds need
// their own type. Handlers share the caller's object, so what one changes in it the next one sees.
bool PointerEvents::Execute(GameObject& target, BaseEventData& data, UIEventKind kind) {
    switch (kind) {
        case UIEventKind::Down:
            return RunOn<IPointerDownHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnPointerDown(d); });
        case UIEventKind::Up:
            return RunOn<IPointerUpHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnPointerUp(d); });
        case UIEventKind::Drag:
            return RunOn<IDragHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnDrag(d); });
        case UIEventKind::Enter:
            return RunOn<IPointerEnterHandler>(target, AsPointer(data, kind),
                                               [](auto& h, auto& d) { h.OnPointerEnter(d); });
        case UIEventKind::Over:
            return RunOn<IPointerOverHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnPointerOver(d); });
        case UIEventKind::Exit:
            return RunOn<IPointerExitHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnPointerExit(d); });
        case UIEventKind::Click:
            return RunOn<IPointerClickHandler>(target, AsPointer(data, kind),
                                               [](auto& h, auto& d) { h.OnPointerClick(d); });
        case UIEventKind::BeginDrag:
            return RunOn<IBeginDragHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnBeginDrag(d); });
        case UIEventKind::EndDrag:
            return RunOn<IEndDragHandler>(target, AsPointer(data, kind), [](auto& h, auto& d) { h.OnEndDrag(d); });
        case UIEventKind::Select:
            return RunOn<ISelectHandler>(target, data, [](auto& h, auto& d) { h.OnSelect(d); });
        case UIEventKind::Deselect:
            return RunOn<IDeselectHandler>(target, data, [](auto& h, auto& d) { h.OnDeselect(d); });
        case UIEventKind::Move: {
            auto* axis = dynamic_cast<AxisEventData*>(&data);
            if (!axis) throw std::invalid_argument("move events need an AxisEventData");
            return RunOn<IMoveHandler>(target, *axis, [](auto& h, auto& d) { h.OnMove(d); });
        }
        case UIEventKind::Submit:
            return RunOn<ISubmitHandler>(target, data, [](auto& h, auto& d) { h.OnSubmit(d); });
        case UIEventKind::Cancel:
            return RunOn<ICancelHandler>(target, data, [](auto& h, auto& d) { h.OnCancel(d); });
    }
    return false;
}

// Walks from start up through its parents to the first object that can handle the kind; a null
// start gives null. With a label inside a button that handles clicks, a hit on the label yields
// the button.
GameObject* PointerEvents::GetEventHandler(GameObject* start, UIEventKind kind) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (CanHandle(t->gameObject(), kind)) return &t->gameObject();
    return nullptr;
}

// The event goes to the nearest handler alone and climbs no further, whatever that handler does
// with it.
GameObject* PointerEvents::ExecuteHierarchy(GameObject& start, BaseEventData& data, UIEventKind kind) {
    GameObject* handler = GetEventHandler(&start, kind);
    if (handler) Execute(*handler, data, kind);
    return handler;
}

// ---------------------------------------------------------------- raycasters

bool PointerHitIsAbove(const PointerHit& a, const PointerHit& b) {
    // A hit without a live camera is above one with a camera, and camera depth counts just between
    // two that have one. Of the later criteria only distance prefers the smaller value: at equal
    // layer and order, a hit at distance 2 is above one at 5. Equal hits give false both ways,
    // which lets RaycastAll go on to its own tie-breaks.
    bool ca = a.eventCamera.alive(), cb = b.eventCamera.alive();
    if (ca != cb) return !ca;
    if (ca && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortingLayerValue != b.sortingLayerValue) return a.sortingLayerValue > b.sortingLayerValue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.group != b.group) return a.group > b.group;
    return a.depth > b.depth;
}

PointerEventSystem& PointerEventSystem::Current() { return InputSystem::Current().pointerEvents(); }

void PointerEventSystem::AddRaycaster(IPointerRaycaster& raycaster) {
    for (auto& e : raycasters_)
        if (e.raycaster == &raycaster) return;
    Entry e{&raycaster, nullptr, false};
    // The flag tells a raycaster whose object was destroyed from one that was no Object to begin
    // with, since both have an empty reference. RaycastAll drops the first kind; the second stays
    // until RemoveRaycaster.
    if (auto* object = dynamic_cast<Object*>(&raycaster)) {
        e.object = Ref<Object>(object);
        e.isObject = true;
    }
    raycasters_.push_back(std::move(e));
}

void PointerEventSystem::RemoveRaycaster(IPointerRaycaster& raycaster) {
    std::erase_if(raycasters_, [&](const Entry& e) { return e.raycaster == &raycaster; });
}

// Replaces results with the valid hits, topmost first. Until the sort, keys runs parallel to
// results, so a raycaster may append hits but must not remove or reorder earlier ones.
void PointerEventSystem::RaycastAll(const PointerEvent& data, std::vector<PointerHit>& results) {
    results.clear();
    std::erase_if(raycasters_, [](const Entry& e) { return e.isObject && !e.object; });
    // A raycaster may add or remove others during its cast, so the loop uses a copy and tests
    // again for objects destroyed since.
    auto entries = raycasters_;
    struct Key {
        int priority;
        int rank;
        int order;
    };
    std::vector<Key> keys;
    for (size_t r = 0; r < entries.size(); ++r) {
        auto& e = entries[r];
        if (e.isObject && !e.object) continue;
        size_t before = results.size();
        try {
            e.raycaster->Raycast(data, results);
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
            // Hits added before the throw go, so a failed raycaster contributes none and gets no
            // keys below.
            results.resize(before);
        }
        int priority = e.raycaster->sortOrderPriority();
        for (size_t i = before; i < results.size(); ++i) {
            if (!results[i].module) results[i].module = e.raycaster;
            keys.push_back({priority, static_cast<int>(r), static_cast<int>(i - before)});
        }
    }
    std::vector<size_t> order(results.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted instead of hits, so each hit stays matched with its key. Priority
    // outranks the rest: a hit at priority 2 precedes one at 1 even if it is farther away.
    // std::sort does not keep the order of equals, so registration order and then the order within
    // one raycaster settle ties.
    std::sort(order.begin(), order.end(), [&](size_t ia, size_t ib) {
        const PointerHit& a = results[ia];
        const PointerHit& b = results[ib];
        const Key& ka = keys[ia];
        const Key& kb = keys[ib];
        if (ka.priority != kb.priority) return ka.priority > kb.priority;
        if (PointerHitIsAbove(a, b)) return true;
        if (PointerHitIsAbove(b, a)) return false;
        if (ka.rank != kb.rank) return ka.rank < kb.rank;
        return ka.order < kb.order;
    });
    std::vector<PointerHit> sorted;
    sorted.reserve(results.size());
    // Invalid hits go only now, since dropping them earlier would shift results against keys.
    for (size_t i : order)
        if (results[i].isValid()) sorted.push_back(std::move(results[i]));
    results = std::move(sorted);
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

// ---------------------------------------------------------------- pointers

PointerEvent* PointerEventSystem::FindPointer(int pointerId) {
    // Ids are compared without the device, so if two devices use the same one, the earlier record
    // is returned.
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

bool PointerEventSystem::IsPointerOverGameObject(int pointerId) {
    PointerEvent* d = FindPointer(pointerId);
    return d && d->pointerEnter.alive();
}

// Two touch screens can use the same finger id, so a record is keyed by id and device. Each record
// is its own allocation, so the returned reference stays good when pointers_ grows.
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
        // Other mouse buttons do not count as a press here; their events are processed as moves.
        pressed = mouse->leftButton().isPressed();
        position = mouse->position().ReadVector2();
    } else if (auto* screen = dynamic_cast<Touchscreen*>(&device)) {
        if (event.kind != InputEvent::Kind::Pointer) return;
        id = event.pointerId;
        // A finger counts as lifted once its touch is gone from the screen, so its position is
        // taken from the event and not from the touch.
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
            // Ends the press like a release over nothing: the pressed object gets Up and a running
            // drag EndDrag, but no Click. Exits follow, in the same order as for a normal release.
            if (p->pressed) ProcessRelease(p->data, nullptr, false);
            HandleEnterExit(p->data, nullptr);
        }
        p->pressed = false;
    }
    std::erase_if(pointers_, [&](const auto& p) { return p->data.deviceId == device.deviceId(); });
}

void PointerEventSystem::Process(PointerState& state, bool pressedNow, Vector2 position) {
    PointerEvent& d = state.data;
    // The first event of a pointer has no earlier position, so its delta is zero instead of a jump
    // from the origin.
    d.delta = state.seen ? position - d.position : Vector2::zero();
    d.position = position;
    state.seen = true;
    d.used = false;
    d.selectedObject = selected_;

    std::vector<PointerHit> hits;
    RaycastAll(d, hits);
    d.pointerCurrentRaycast = hits.empty() ? PointerHit{} : hits.front();
    GameObject* current = d.pointerCurrentRaycast.gameObject.get();

    const bool pressEdge = pressedNow && !state.pressed;
    const bool releaseEdge = !pressedNow && state.pressed;
    // Stored even while events are disabled, so a button held when they are enabled again does not
    // look like a new press.
    state.pressed = pressedNow;
    if (!enabled_) return;

    if (pressEdge) {
        // Enter comes before Down. For a finger the press is usually the first event, so the
        // object would otherwise be pressed before it was entered.
        HandleEnterExit(d, current);
        ProcessPress(d, current);
    } else if (releaseEdge) {
        ProcessRelease(d, current, true);
        // A lifted finger hovers over nothing, so its objects get Exit; a mouse stays over the
        // current one.
        HandleEnterExit(d, d.isTouch ? nullptr : current);
    } else {
        if (!d.isTouch || pressedNow) HandleEnterExit(d, current);
        if (d.IsPointerMoving()) {
            // The list is copied because an Over handler may change it. It holds the hit object
            // and its ancestors, so they all get Over.
            auto hovered = d.hovered;
            for (auto& h : hovered)
                if (GameObject* go = h.get()) PointerEvents::Execute(*go, d, UIEventKind::Over);
        }
        if (pressedNow) ProcessDrag(d);
    }
}

namespace {
// Finds the nearest object that contains both, which may be one of the two; null if either is null
// or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = &a->transform(); ta; ta = ta->parent())
        for (Transform* tb = &b->transform(); tb; tb = tb->parent())
            if (ta == tb) return &ta->gameObject();
    return nullptr;
}
}  // namespace

// Moves the hover from the old object to target and sends Exit and Enter just to the objects whose
// state changes. Going from A to B, both children of one panel, A gets Exit and B gets Enter,
// while the panel and its parents get neither.
void PointerEventSystem::HandleEnterExit(PointerEvent& d, GameObject* target) {
    GameObject* old = d.pointerEnter.get();
    if (!target || !old) {
        // With no old or no new object, everything hovered is left. This also covers an old object
        // that was destroyed, whose ancestors still need their Exit. The list is stored outermost
        // first, hence the reverse walk.
        auto hovered = d.hovered;
        d.hovered.clear();
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* go = it->get()) PointerEvents::Execute(*go, d, UIEventKind::Exit);
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (old == target) return;
    GameObject* common = CommonRoot(old, target);
    if (old) {
        // When target lies below old, common is old itself and nothing is exited.
        for (Transform* t = &old->transform(); t && &t->gameObject() != common; t = t->parent()) {
            GameObject* go = &t->gameObject();
            std::erase_if(d.hovered, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
            PointerEvents::Execute(*go, d, UIEventKind::Exit);
        }
    }
    d.pointerEnter = target;
    // Enter from the outermost new object in, as exits went from the innermost out.
    std::vector<Ref<GameObject>> entered;
    // The chain is collected before the first Enter runs, so a handler that moves objects in the
    // hierarchy does not alter who is entered.
    for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent())
        entered.emplace_back(&t->gameObject());
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        // Added before its handler runs, so the handler finds its own object in hovered. Pushing
        // from the outside in keeps the order the exit walk above relies on.
        d.hovered.push_back(*it);
        if (GameObject* go = it->get()) PointerEvents::Execute(*go, d, UIEventKind::Enter);
    }
}

void PointerEventSystem::ProcessPress(PointerEvent& d, GameObject* current) {
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    // Set before Down is sent, so a Down handler can turn the threshold off for this press.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Pressing elsewhere than the selected object clears the selection.
    if (PointerEvents::GetEventHandler(current, UIEventKind::Select) != selected_.get() && selected_.get())
        SetSelectedGameObject(nullptr, &d);
    GameObject* pressed = current ? PointerEvents::ExecuteHierarchy(*current, d, UIEventKind::Down) : nullptr;
    // An object that handles Click but not Down still becomes the pressed one, as ProcessRelease
    // clicks nothing else.
    if (!pressed) pressed = PointerEvents::GetEventHandler(current, UIEventKind::Click);
    double now = system_->now();
    // The gap is measured from the previous press, not from the first of a series: presses on one
    // object at 10.0, 10.2 and 10.4 count 1, 2 and 3, and another at 10.8 starts at 1 again.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    // These are assigned after Down was sent, so values a Down handler writes to them are
    // overwritten.
    d.pointerPress = pressed;
    d.rawPointerPress = current;
    d.pointerDrag = PointerEvents::GetEventHandler(current, UIEventKind::Drag);
}

void PointerEventSystem::ProcessRelease(PointerEvent& d, GameObject* current, bool allowClick) {
    GameObject* press = d.pointerPress.get();
    if (press) PointerEvents::Execute(*press, d, UIEventKind::Up);
    // Up goes to the pressed object wherever the pointer is now, but Click needs the release to
    // lead to that same object. Press a button and release over its label, and the label's nearest
    // Click handler is the button, so it is clicked. If a child took Down and only its parent
    // handles Click, the two differ and no click is sent.
    GameObject* clickTarget = PointerEvents::GetEventHandler(current, UIEventKind::Click);
    if (allowClick && press && press == clickTarget && d.eligibleForClick)
        PointerEvents::Execute(*press, d, UIEventKind::Click);
    if (d.dragging) {
        if (GameObject* drag = d.pointerDrag.get()) PointerEvents::Execute(*drag, d, UIEventKind::EndDrag);
    }
    d.eligibleForClick = false;
    // Kept for the click count of the next press. After a drag took the press over this is null,
    // so the count starts at 1.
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
        // Measured from the press position and compared as squares to avoid a root. With a
        // threshold of 10, a move of (6, 7) gives 85, less than 100, and waits; (6, 8) gives 100
        // and starts the drag. Once dragging, the threshold no longer applies.
        float moved = (d.position - d.pressPosition).sqrMagnitude();
        if (d.useDragThreshold && moved < dragThreshold_ * dragThreshold_) return;
        d.dragging = true;
        PointerEvents::Execute(*drag, d, UIEventKind::BeginDrag);
        // The BeginDrag handler may have cleared or replaced the drag target, or destroyed it.
        drag = d.pointerDrag.get();
        if (!drag) return;
        // A drag that another object takes over ends the press of the pressed one.
        if (d.pointerPress.get() != drag) {
            if (GameObject* press = d.pointerPress.get()) PointerEvents::Execute(*press, d, UIEventKind::Up);
            // A drag on the pressed object itself skips this, so releasing over that object still
            // clicks it.
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    PointerEvents::Execute(*drag, d, UIEventKind::Drag);
}

void PointerEventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* data) {
    // Select and Deselect handlers run inside this call, so a selection made from one of them is
    // logged and ignored.
    if (selecting_) {
        Log::Error(std::string("Cannot select '") + (object ? object->name() : std::string("nothing")) +
                   "' while another selection is being made");
        return;
    }
    if (object == selected_.get()) return;
    BaseEventData plain;
    BaseEventData& d = data ? *data : plain;
    selecting_ = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, all later
    // selections would be refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{selecting_};
    if (GameObject* old = selected_.get()) {
        d.selectedObject = old;
        PointerEvents::Execute(*old, d, UIEventKind::Deselect);
    }
    // Changed between the two events, so selected_ still names the old object during Deselect and
    // already the new one during Select. A null object ends with Deselect.
    selected_ = object;
    d.selectedObject = object;
    if (object) PointerEvents::Execute(*object, d, UIEventKind::Select);
}

}  // namespace engine
