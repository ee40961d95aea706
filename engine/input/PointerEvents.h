#pragma once
// UI events on top of the pointer devices: pointer down, up, drag (begin, drag, end), enter, over,
// exit and click, and the selection's select, deselect, move, submit and cancel, sent to
// components that implement the handler interfaces below.
//
// What lies under a pointer is asked of the registered raycasters (the UI canvases, a 2D collider
// raycaster on a camera): each appends its hits, topmost first, and the hits of all of them are
// merged into one list (see PointerHit for the order). The first hit is the pointer's current
// target. Events bubble: a
// down goes to the nearest object at or above the hit that has a down handler (or, without one, a
// click handler) and that object becomes the press target; up goes to the press target; click
// goes to it when the pointer is released over the same click target; drag goes to the nearest
// drag handler above the pressed hit once the pointer has moved the drag threshold from the press
// position (when that is another object than the press target, the press target gets its up then
// and no click follows). Enter and exit follow the hovered objects (the hit and its ancestors;
// enters go from the outermost new one in, exits from the innermost old one out): the mouse
// hovers all the time, a finger from its press to its release. Over is sent to the hovered
// objects whenever the pointer moves.
//
// The mouse's left button is pointer id -1 (Mouse::kPointerId); a finger uses its touch id. The
// press camera is the camera of the raycaster that reported the press hit (none for a
// screen-space overlay). Events are dispatched inside the input update, one device event at a time.
//
// Selection: one selected object per input system. A press first clears the selection unless the
// nearest select handler at or above the pressed hit is the selected object (a selectable then
// selects itself in its down handler). Selecting sends deselect to the old object, then select to
// the new one; selecting from inside those handlers is refused with an error.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputDevice.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class IPointerRaycaster;

enum class PointerButton { Left, Right, Middle };
enum class UIEventKind { Down, Up, Drag, Enter, Over, Exit, Click, BeginDrag, EndDrag, Select, Deselect, Move, Submit, Cancel };
enum class MoveDirection { Left, Up, Right, Down, None };

// One thing under a pointer. The combined list of every raycaster is ordered topmost first by:
// the raycaster's sortOrderPriority (higher first); hits without a camera (screen-space overlay)
// before the others; a higher camera depth; a higher sorting layer (its place in the table); a
// higher sorting order; a smaller distance; a higher group (the UI's sorting canvas); a higher
// drawing depth; then the raycasters' registration order and each one's own order.
struct PointerHit {
    Ref<GameObject> gameObject;
    Ref<Component> component;    // what was hit: the UI graphic, the 2D collider
    IPointerRaycaster* module = nullptr;
    Ref<Component> eventCamera;  // the camera the hit was seen through; empty for an overlay
    float cameraDepth = 0.0f;
    float distance = 0.0f;       // from the camera along its view
    int sortingLayer = 0;        // the layer's id
    int sortingLayerValue = 0;   // the layer's place in the table
    int sortingOrder = 0;
    int group = 0;
    int depth = 0;
    int index = 0;  // place in the combined hit list
    Vector2 screenPosition;
    Vector3 worldPosition;
    Vector3 worldNormal;
    bool isValid() const { return gameObject.alive(); }
};

// True when `a` lies above `b` by the hit fields (camera, sorting, distance, group, depth); hits
// equal on all of them keep their order.
bool PointerHitIsAbove(const PointerHit& a, const PointerHit& b);

// What every UI event carries.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
    // The input system's selected object when the event was made.
    Ref<GameObject> selectedObject;
};

// A navigation move (arrow keys, a stick).
class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEvent : public BaseEventData {
public:
    int pointerId = 0;
    int deviceId = 0;
    bool isTouch = false;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    PointerHit pointerCurrentRaycast;
    PointerHit pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object the pointer entered last
    Ref<GameObject> pointerPress;     // the press target
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the drag target
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    // The camera of the press hit and of the current hit (null for an overlay canvas). Cast to
    // the camera type where it is known: pressEventCameraAs<Camera>().
    Component* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
    Component* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
    template <class C>
    C* pressEventCameraAs() const {
        return dynamic_cast<C*>(pressEventCamera());
    }
};

// Something that can say what lies under a screen point.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    // Appends the hits at data.position, topmost first.
    virtual void Raycast(const PointerEvent& data, std::vector<PointerHit>& results) = 0;
    virtual int sortOrderPriority() const { return 0; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& eventData) = 0;
};
class IPointerOverHandler {
public:
    virtual ~IPointerOverHandler() = default;
    virtual void OnPointerOver(PointerEvent& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

class InputSystem;

class PointerEventSystem {
public:
    explicit PointerEventSystem(InputSystem& system) : system_(&system) {}
    // The pointer events of Engine::Current()'s input system.
    static PointerEventSystem& Current();

    // Raycasters remove themselves before they go (a raycaster that is an engine object is also
    // dropped once destroyed).
    void AddRaycaster(IPointerRaycaster& raycaster);
    void RemoveRaycaster(IPointerRaycaster& raycaster);
    // Every hit at data.position, in order.
    void RaycastAll(const PointerEvent& data, std::vector<PointerHit>& results);

    // While disabled no events are dispatched (pointer state still follows the devices).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The event data kept for a pointer (null when it has not been seen).
    PointerEvent* FindPointer(int pointerId);
    // Whether the pointer is over any hit of the raycasters.
    bool IsPointerOverGameObject(int pointerId = Mouse::kPointerId);

    // The selected object (null when none, or when it was destroyed).
    GameObject* selectedObject() const { return selected_.get(); }
    // Deselects the old object and selects `object` (null: none), telling their handlers with
    // `data` (a plain event when null). Refused with an error while a selection is being made.
    void SetSelectedGameObject(GameObject* object, BaseEventData* data = nullptr);
    bool alreadySelecting() const { return selecting_; }

    // Engine input internals.
    void OnPointerEvent(Pointer& device, const InputEvent& event);
    void OnDeviceRemoved(InputDevice& device);

private:
    struct PointerState {
        PointerEvent data;
        bool pressed = false;
        bool seen = false;
    };
    PointerState& StateFor(int pointerId, const InputDevice& device);
    void Process(PointerState& state, bool pressedNow, Vector2 position);
    void HandleEnterExit(PointerEvent& data, GameObject* target);
    void ProcessPress(PointerEvent& data, GameObject* current);
    void ProcessRelease(PointerEvent& data, GameObject* current, bool allowClick);
    void ProcessDrag(PointerEvent& data);

    InputSystem* system_;
    struct Entry {
        IPointerRaycaster* raycaster;
        Ref<Object> object;  // set when the raycaster is an engine object
        bool isObject;
    };
    std::vector<Entry> raycasters_;
    std::vector<std::unique_ptr<PointerState>> pointers_;
    bool enabled_ = true;
    float dragThreshold_ = 10.0f;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

// Running handlers on objects, for the UI and for code that forwards an event to another object.
// Pointer kinds (down to end-drag) take a PointerEvent, Move an AxisEventData, the others any
// event; the wrong type throws std::invalid_argument. A handler that throws is logged (Exception)
// and the others still run.
namespace PointerEvents {
// Runs every handler of that kind on the active, enabled components of `target`; true when one ran.
bool Execute(GameObject& target, BaseEventData& data, UIEventKind kind);
// Runs the handlers on the nearest object at or above `start` that has one; returns that object.
GameObject* ExecuteHierarchy(GameObject& start, BaseEventData& data, UIEventKind kind);
// The nearest object at or above `start` with a handler of that kind, or null.
GameObject* GetEventHandler(GameObject* start, UIEventKind kind);
bool CanHandle(const GameObject& object, UIEventKind kind);
}  // namespace PointerEvents

}  // namespace engine
