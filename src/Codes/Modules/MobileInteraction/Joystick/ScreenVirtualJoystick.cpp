/*
 * Turns a touch on a UI knob into a two-axis value for an on-screen control. Presses arrive either
 * as UI pointer events or, with isolated input, from the stick's own input actions plus a raycast;
 * both routes meet in PressStick, DragStick and ReleaseStick. These work in the local space of the
 * nearest RectTransform above, move the knob and send a value that passes the dead zone,
 * normalising and direction snapping. Start must run first, since it records the rest position
 * that the knob returns to.
 */
#include "Codes/Modules/MobileInteraction/Joystick/ScreenVirtualJoystick.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "Codes/Modules/MobileInteraction/Configs/ScreenVirtualJoystickConfig.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::MobileInteraction::Joystick {

using engine::Vector2;
using engine::Vector3;
using MorvLib::Core::Logger::D;

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Nearest whole number, halves to the even neighbour.
float RoundHalfEven(float v) {
    // nearbyint follows the current floating-point rounding mode, and the default mode is the one
    // that sends halves to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(v)));
}
}  // namespace

void ScreenVirtualJoystick::SetDynamicOriginRange(float v) {
    if (v == m_DynamicOriginRange) return;
    m_DynamicOriginRange = v;
    ResizeDynamicOriginClickable();
}

// The direction table depends on the angle threshold, so it is rebuilt after the new threshold is
// stored.
void ScreenVirtualJoystick::ApplyConfig(const Configs::ScreenVirtualJoystickConfig& config) {
    m_MoveThreshold = config.moveThreshold;
    m_AngleThreshold = config.angleThreshold;
    m_IsSendNormalizedValue = config.isMoveNormalizedValue;
    BuildDirectionTable();
}

engine::RectTransform* ScreenVirtualJoystick::KnobRect() const {
    return dynamic_cast<engine::RectTransform*>(&const_cast<ScreenVirtualJoystick*>(this)->transform());
}

// The search starts at the parent, because the knob's anchored position is set from points in the
// space of the rectangle around it. The nearest RectTransform wins; without one the error is
// logged, and press and drag do nothing.
engine::RectTransform* ScreenVirtualJoystick::ReferenceRect() const {
    for (engine::Transform* t = const_cast<ScreenVirtualJoystick*>(this)->transform().parent(); t; t = t->parent()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) return rect;
    }
    D::Err("The ScreenVirtualJoystick needs to be placed as a child of a UI canvas (no RectTransform above " +
           gameObject().name() + ")");
    return nullptr;
}

void ScreenVirtualJoystick::Start() {
    BuildDirectionTable();
    if (auto* knob = KnobRect()) {
        Vector2 p = knob->anchoredPosition();
        m_RestPosition = Vector3(p.x, p.y, 0.0f);
    }
    // Only this behaviour needs a touch area larger than the knob: an extra child that takes
    // presses around it. Its side is twice the range, so a range of 50 gives a 100 by 100 square.
    if (m_Behaviour == Behaviour::ExactPositionWithDynamicOrigin) {
        m_PressOrigin = Vector2(m_RestPosition.x, m_RestPosition.y);
        auto& child = engine::GameObject::CreateWith<engine::RectTransform>(std::string(DynamicOriginClickableName),
                                                                             &transform());
        auto& image = child.AddComponent<engine::Image>();
        // The tint has alpha 0, so the area is not seen. The sprite's own pixels are opaque inside
        // the disc and clear outside, and the hit threshold of 0.5 set below uses them to leave
        // the corners of the square out.
        image.SetColor(engine::Color(1, 1, 1, 0));
        auto* rect = dynamic_cast<engine::RectTransform*>(&child.transform());
        rect->SetSizeDelta(Vector2(2 * m_DynamicOriginRange, 2 * m_DynamicOriginRange));
        rect->SetLocalScale(Vector3(1, 1, 0));
        rect->SetAnchoredPosition3D(Vector3(0, 0, 0));
        image.SetSprite(CreateCircleSprite(16, engine::Color(1, 1, 1, 1)));
        image.SetAlphaHitTestMinimumThreshold(0.5f);
    }
}

void ScreenVirtualJoystick::OnEnable() {
    OnScreenControl::OnEnable();
    if (m_UseIsolatedInputActions) EnableIsolatedActions();
}

// The isolated actions go first: ending a held press sends a zero through the control, which
// should happen before the base class handles its own disabling.
void ScreenVirtualJoystick::OnDisable() {
    DisableIsolatedActions();
    OnScreenControl::OnDisable();
}

void ScreenVirtualJoystick::EnableIsolatedActions() {
    if (!isolatedActions_) {
        // Built once per stick and enabled only while the stick is; the asset dies with it.
        isolatedActions_ = engine::InputActionAsset::Create(gameObject().name() + " pointer");
        auto& map = isolatedActions_->AddActionMap("Pointer");
        pointerDown_ = &map.AddAction("PointerDown", engine::InputActionType::Button, "Button", "Press");
        pointerDown_->AddBinding(m_PointerDownBinding);
        pointerMove_ = &map.AddAction("PointerMove", engine::InputActionType::Value, "Vector2");
        pointerMove_->AddBinding(m_PointerMoveBinding);
        using Handler = engine::LiveHandler<void(engine::InputAction::CallbackContext&)>;
        // Wraps a member function in a LiveHandler bound to this stick and adapts it to the
        // signature of the action's events. The three events then differ only in the method given.
        auto bind = [this](void (ScreenVirtualJoystick::*method)(engine::InputAction::CallbackContext&)) {
            return [h = Handler::Bind(this, method)](engine::InputAction::CallbackContext& c) { h(c); };
        };
        pointerDown_->started += bind(&ScreenVirtualJoystick::OnIsolatedPointerDown);
        pointerDown_->canceled += bind(&ScreenVirtualJoystick::OnIsolatedPointerUp);
        pointerMove_->performed += bind(&ScreenVirtualJoystick::OnIsolatedPointerMove);
        raycastResults_.reserve(16);
    }
    isolatedActions_->Enable();
}

// Ends isolated input and, when a press is held, releases the stick as well, so the control is not
// left with its last deflection.
void ScreenVirtualJoystick::DisableIsolatedActions() {
    if (!isolatedActions_) return;
    const bool pressed = isolatedPressed_;
    // Cleared before Disable: if disabling raises the canceled event, OnIsolatedPointerUp finds no
    // press and the release runs only once, below.
    isolatedPressed_ = false;
    isolatedActions_->Disable();
    if (pressed) ReleaseStick();
}

// Looks through the whole hit list, not just the first hit, so another object in front of the
// stick does not block the press.
bool ScreenVirtualJoystick::PressHitsStick() const {
    const engine::GameObject* self = &const_cast<ScreenVirtualJoystick*>(this)->gameObject();
    for (const engine::PointerHit& hit : raycastResults_) {
        const engine::GameObject* go = hit.gameObject.get();
        if (!go) continue;
        if (go == self) return true;
        // The name alone is not enough, since another stick has a child of the same name; the
        // parent must be this stick.
        if (m_Behaviour == Behaviour::ExactPositionWithDynamicOrigin && go->name() == DynamicOriginClickableName &&
            go->transform().parent() == &const_cast<ScreenVirtualJoystick*>(this)->transform())
            return true;
    }
    return false;
}

// The action fires for a press anywhere on the screen, so a raycast decides whether it belongs to
// the stick. A second press during a held one is ignored.
void ScreenVirtualJoystick::OnIsolatedPointerDown(engine::InputAction::CallbackContext& context) {
    if (!m_UseIsolatedInputActions || isolatedPressed_) return;
    // Where the pointer that pressed is: its device's position control.
    Vector2 position;
    if (auto* control = context.control()) {
        if (auto* pointer = dynamic_cast<engine::Pointer*>(&control->device())) position = pointer->position().ReadVector2();
    } else if (pointerMove_) {
        position = pointerMove_->ReadValue<Vector2>();
    }
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    pointerProbe_.position = position;
    events->RaycastAll(pointerProbe_, raycastResults_);
    const bool hit = PressHitsStick();
    // The list is a reused member. Clearing it drops the hits but keeps its capacity for the next
    // press.
    raycastResults_.clear();
    if (!hit) return;
    isolatedPressed_ = true;
    PressStick(position, GetCanvasCamera());
}

// Pointer moves arrive whether or not the stick is held; only those after a press that hit it
// count.
void ScreenVirtualJoystick::OnIsolatedPointerMove(engine::InputAction::CallbackContext& context) {
    if (!isolatedPressed_) return;
    DragStick(context.ReadValue<Vector2>(), GetCanvasCamera());
}

void ScreenVirtualJoystick::OnIsolatedPointerUp(engine::InputAction::CallbackContext&) {
    if (!isolatedPressed_) return;
    isolatedPressed_ = false;
    ReleaseStick();
}

// An overlay canvas is drawn straight in screen space, so its points are converted with no camera,
// which null stands for. Other modes use the root canvas's camera and fall back to the main one.
engine::Camera* ScreenVirtualJoystick::GetCanvasCamera() const {
    auto* canvas = const_cast<ScreenVirtualJoystick*>(this)->gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return nullptr;
    if (canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    if (engine::Camera* camera = canvas->rootCanvas() ? canvas->rootCanvas()->worldCamera() : canvas->worldCamera())
        return camera;
    return engine::Camera::main();
}

void ScreenVirtualJoystick::OnPointerDown(engine::PointerEvent& eventData) { OnPointerDown(&eventData); }
void ScreenVirtualJoystick::OnDrag(engine::PointerEvent& eventData) { OnDrag(&eventData); }

void ScreenVirtualJoystick::OnPointerDown(engine::PointerEvent* eventData) {
    // With isolated input the actions handle the touch, so the UI event is dropped here, in OnDrag
    // and in OnPointerUp; otherwise one touch would drive the stick twice.
    if (m_UseIsolatedInputActions) return;
    if (!eventData) throw std::invalid_argument("eventData");
    PressStick(eventData->position, eventData->pressEventCameraAs<engine::Camera>());
}

void ScreenVirtualJoystick::OnDrag(engine::PointerEvent* eventData) {
    if (m_UseIsolatedInputActions) return;
    if (!eventData) throw std::invalid_argument("eventData");
    DragStick(eventData->position, eventData->pressEventCameraAs<engine::Camera>());
}

void ScreenVirtualJoystick::OnPointerUp(engine::PointerEvent&) {
    if (m_UseIsolatedInputActions) return;
    ReleaseStick();
}

// Records where the press began, in the reference rectangle's space, for DragStick to measure
// from. What else happens depends on the behaviour: the knob jumps to the finger, a first drag
// runs at once, or nothing moves until the finger does.
void ScreenVirtualJoystick::PressStick(const Vector2& screenPoint, const engine::Camera* camera) {
    engine::RectTransform* reference = ReferenceRect();
    if (!reference) return;
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*reference, screenPoint, camera, local);
    switch (m_Behaviour) {
        case Behaviour::ExactPositionWithDynamicOrigin:
            if (auto* knob = KnobRect()) knob->SetAnchoredPosition(local);
            m_PressOrigin = local;
            break;
        case Behaviour::ExactPositionWithStaticOrigin:
            m_PressOrigin = local;
            // Here the distance from the rest position counts, so a press away from it already
            // deflects the stick and must send a value without waiting for a move.
            DragStick(screenPoint, camera);
            break;
        case Behaviour::RelativePositionWithStaticOrigin:
            m_PressOrigin = local;
            break;
    }
}

// Measures the finger's offset from the origin of the current behaviour, limits it to a circle of
// m_MovementRange, places the knob there and sends the offset as a fraction of the range. With a
// range of 100, an offset of (300, 400) has length 500, becomes (60, 80) and sends (0.6, 0.8) on
// to SendStickValue.
void ScreenVirtualJoystick::DragStick(const Vector2& screenPoint, const engine::Camera* camera) {
    engine::RectTransform* reference = ReferenceRect();
    if (!reference) return;
    Vector2 p;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*reference, screenPoint, camera, p);
    Vector2 delta = p - m_PressOrigin;
    auto clamp = [this](Vector2 d) {
        float sq = d.x * d.x + d.y * d.y;
        // Comparing squares avoids the root for offsets inside the circle. Scaling both parts by
        // the same factor keeps the direction.
        if (sq > m_MovementRange * m_MovementRange) {
            float len = std::sqrt(sq);
            d = Vector2(d.x / len * m_MovementRange, d.y / len * m_MovementRange);
        }
        return d;
    };
    Vector2 rest(m_RestPosition.x, m_RestPosition.y);
    Vector2 knobAt;
    switch (m_Behaviour) {
        case Behaviour::RelativePositionWithStaticOrigin:
            delta = clamp(delta);
            knobAt = rest + delta;
            break;
        case Behaviour::ExactPositionWithStaticOrigin:
            // Measured from the rest position, not from the press origin as in the other two
            // cases.
            delta = clamp(p - rest);
            knobAt = rest + delta;
            break;
        case Behaviour::ExactPositionWithDynamicOrigin:
            delta = clamp(delta);
            knobAt = m_PressOrigin + delta;
            break;
    }
    if (auto* knob = KnobRect()) knob->SetAnchoredPosition(knobAt);
    SendStickValue(delta.x / m_MovementRange, delta.y / m_MovementRange);
}

// Puts the origin and the knob back at rest. For the dynamic origin this also undoes the jump made
// at the press.
void ScreenVirtualJoystick::ReleaseStick() {
    m_PressOrigin = Vector2(m_RestPosition.x, m_RestPosition.y);
    if (auto* knob = KnobRect()) knob->SetAnchoredPosition(m_PressOrigin);
    SendZeroValue();
}

// The dead zone is tested on the length before normalising, as every normalised value has length
// 1. With a threshold of 0.3, (0.12, 0.16) has length 0.2 and sends zero, while (0.3, 0.4) has
// length 0.5 and normalises to (0.6, 0.8).
void ScreenVirtualJoystick::SendStickValue(float x, float y) {
    float m = std::sqrt(x * x + y * y);
    if (m < m_MoveThreshold) {
        SendZeroValue();
        return;
    }
    if (m_IsSendNormalizedValue) {
        if (m > 0.00001f) {
            x /= m;
            y /= m;
        } else {
            x = 0.0f;
            y = 0.0f;
        }
    }
    Send(SnapToDirection(m_AngleThreshold, x, y));
}

void ScreenVirtualJoystick::SendZeroValue() { Send(Vector2(0.0f, 0.0f)); }

void ScreenVirtualJoystick::Send(Vector2 value) {
    // Kept even when there is no control to receive it.
    lastSent_ = value;
    if (control()) SendValueToControl(value);
}

// Rounds the angle to the nearest multiple of the step and returns that direction with length 1,
// so a snapped value loses its magnitude even when normalising is off. With a step of 45, (0.9,
// 0.3) lies at about 18.4 degrees and becomes (1, 0). A threshold outside 1..359 or a near-zero
// vector is returned unchanged.
Vector2 ScreenVirtualJoystick::SnapToDirection(int threshold, float x, float y) {
    if (threshold < 1 || threshold > 359 || x * x + y * y < 1e-10f) return Vector2(x, y);
    // Snapping needs a step built for a threshold in range; a stick whose table was never built
    // (threshold set by hand after the start) builds it now rather than divide by zero.
    if (!(m_AngleStep > 0.0f)) {
        // BuildDirectionTable reads the member, so the requested threshold is put there for the
        // call and the old one restored afterwards.
        int kept = m_AngleThreshold;
        m_AngleThreshold = threshold;
        BuildDirectionTable();
        m_AngleThreshold = kept;
    }
    float a = std::atan2(y, x) / kDegToRad;
    float key = RoundHalfEven(a / m_AngleStep) * m_AngleStep;
    // atan2 gives -180 to 180 while the built keys start at 0 and stay below 360. Straight down is
    // -90, not 270, so it is missing at first; it is computed once and stored under its own key.
    auto it = m_DirectionTable.find(key);
    if (it != m_DirectionTable.end()) return it->second;
    Vector2 dir(std::cos(key * kDegToRad), std::sin(key * kDegToRad));
    m_DirectionTable.emplace(key, dir);
    return dir;
}

// Fits a whole number of equal steps into the circle, so the real step can differ from the
// threshold: 50 gives 7.2, rounded to 7 steps of about 51.4 degrees, and 100 gives 4 steps of 90.
void ScreenVirtualJoystick::BuildDirectionTable() {
    // The old step and table stay as they are, which does no harm because SnapToDirection does not
    // use them for a threshold below 1.
    if (m_AngleThreshold < 1) return;
    float n = RoundHalfEven(360.0f / static_cast<float>(m_AngleThreshold));
    m_AngleStep = 360.0f / n;
    m_DirectionTable.clear();
    for (int i = 0; i < static_cast<int>(n); ++i) {
        // The key is a float built by multiplying step and index, the same form SnapToDirection
        // uses to look it up.
        float key = m_AngleStep * static_cast<float>(i);
        m_DirectionTable.emplace(key, Vector2(std::cos(key * kDegToRad), std::sin(key * kDegToRad)));
    }
}

void ScreenVirtualJoystick::Reset() {
    m_Behaviour = Behaviour::RelativePositionWithStaticOrigin;
    m_UseIsolatedInputActions = false;
    m_MovementRange = 100.0f;
    m_MoveThreshold = 0.3f;
    m_AngleThreshold = 0;
    m_IsSendNormalizedValue = true;
    BuildDirectionTable();
}

// Draws a filled disc row by row on a clear square. For radius 16 the texture is 32 by 32; the row
// at i = 8 has half-width 13, from the root of 192 cut to a whole number, and fills x from 3 to
// 28.
std::shared_ptr<engine::Sprite> ScreenVirtualJoystick::CreateCircleSprite(int radius, const engine::Color& colour) {
    int r = radius;
    auto texture = std::make_shared<engine::Texture2D>(2 * r, 2 * r);
    for (int y = 0; y < 2 * r; ++y)
        for (int x = 0; x < 2 * r; ++x) texture->SetPixel(x, y, engine::Color(0, 0, 0, 0));
    for (int i = -r; i < r; ++i) {
        int w = static_cast<int>(std::sqrt(static_cast<float>(r * r - i * i)));
        for (int x = r - w; x < r + w; ++x) texture->SetPixel(x, r + i, colour);
    }
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 2.0f * r, 2.0f * r));
}

// Finds the child by the name Start gave it. Before Start, or with another behaviour, there is
// none and nothing happens; Start then reads the range itself.
void ScreenVirtualJoystick::ResizeDynamicOriginClickable() {
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name() != DynamicOriginClickableName) continue;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child))
            rect->SetSizeDelta(Vector2(2 * m_DynamicOriginRange, 2 * m_DynamicOriginRange));
        return;
    }
}

}  // namespace Codes::Modules::MobileInteraction::Joystick
