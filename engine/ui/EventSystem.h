#pragma once
// The UI event system: which one is current, the selected object, and the raycasts that find
// what lies under a screen point. The UI takes the input module's events (PointerEvent,
// PointerEvents.h): one raycast path serves UI graphics and 2D colliders.
//
// RaycastGraphics collects every graphic that is a raycast target, active and enabled, on an
// enabled canvas, whose rectangle holds the point (through its canvas's event camera), that its
// own alpha test and every Image above it accept, that every RectMask2D above it contains, and
// that no canvas group above it (up to one ignoring its parents) stops from blocking raycasts.
// Hits come topmost first: overlay canvases above camera and world ones (those by camera depth,
// highest first), then by the sorting canvas's sorting layer and order, then by the distance of
// the canvas's plane, then the sorting canvas (the later made first), then by drawing depth
// (later drawn first).
//
// While enabled, an event system is the input module's raycaster of UI graphics, so UI graphics
// receive pointer events; Physics2DRaycaster components on cameras add the 2D colliders.
// RaycastAll asks every registered raycaster and merges their hits (order: PointerHit).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

// One hit: `component` is the graphic or collider, `group` the UI's sorting canvas id. The
// references read empty once their targets are gone.
using RaycastResult = PointerHit;

class EventSystem : public Component, public IPointerRaycaster {
public:
    ENGINE_TYPE_NAME(EventSystem)

    // The last enabled event system, or, when it is gone or disabled, the first enabled one.
    static EventSystem* current();

    // Clears `results` and fills it with every hit of every raycaster at eventData.position.
    void RaycastAll(const PointerEvent& eventData, std::vector<RaycastResult>& results) const;
    // The UI graphics alone at a screen point (no event system component needed).
    static std::vector<RaycastResult> RaycastGraphics(const Vector2& screenPoint);

    // The selection (kept by the input system, so it is one per engine).
    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object, BaseEventData* data = nullptr);
    bool alreadySelecting() const;
    // Selected by the first navigation move when nothing is selected.
    Ref<GameObject> firstSelectedGameObject;
    // Whether the UI input module sends move, submit and cancel.
    bool sendNavigationEvents = true;

    // Whether the pointer is over a hit of any raycaster.
    bool IsPointerOverGameObject(int pointerId = Mouse::kPointerId) const;
    // Pixels a pressed pointer moves before dragging starts.
    float pixelDragThreshold() const;
    void SetPixelDragThreshold(float pixels);

    void OnEnable() override;
    void OnDisable() override;
    void Raycast(const PointerEvent& data, std::vector<PointerHit>& results) override;
};

}  // namespace engine
