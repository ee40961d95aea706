#pragma once
// The UI event system: which one is current, and the UI raycast that finds every graphic
// under a screen point.
//
// RaycastAll collects every graphic that is a raycast target, active and enabled, on an
// enabled canvas, whose rectangle holds the point (through its canvas's event camera), that
// its own alpha test and every Image above it accept, and that no canvas group above it (up
// to one ignoring its parents) stops from blocking raycasts. Hits come topmost first: overlay
// canvases above camera and world ones (those by camera depth, highest first), then by the
// sorting canvas's sorting layer and order, then by drawing depth (later drawn first), then
// by distance from the camera. Input modules and widgets come on top of this.
#include "engine/input/PointerEvents.h"
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

// What a pointer did; widgets and input modules fill more of it.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
};

// One hit. The pointers are valid for the frame the raycast ran in.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;      // the sorting canvas
    Camera* eventCamera = nullptr;
    float distance = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int index = 0;                 // place in the result list
    Vector3 worldPosition;
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

// While enabled, an event system also hands the UI graphics under a pointer to the input
// module's pointer events (it registers itself as a pointer raycaster).
class EventSystem : public Component, public IPointerRaycaster {
public:
    ENGINE_TYPE_NAME(EventSystem)

    // The last enabled event system, or, when it is gone or disabled, the first enabled one.
    static EventSystem* current();

    // Clears `results` and fills it with every hit at eventData.position.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The same without an event system component.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void Raycast(const PointerEvent& data, std::vector<PointerHit>& results) override;
};

}  // namespace engine
