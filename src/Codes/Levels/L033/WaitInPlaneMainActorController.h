#pragma once
// Adam's hand on the plane, the main actor of L033: moved by the player over the seat-back
// screen, the buttons below it and the cup on the tray.
//
// Its trigger collider `col` watches three kinds of area (by a component on the other
// collider's object): the bucket (BucketLocator: presses ignored while over it), the screen's
// touch area (PlaneScreenLocator: counted in hoveredItems, the pointing hand shown, handInScreen
// on; leaving: LeaveHover, then ReleaseMapDrag, then handInScreen off) and the buttons below
// the screen (BelowScreenButtonInteractable: counted, pointing hand). The open hand comes back
// once the count is 0 or less.
//
// A press (not locked, not over the bucket) touches what lies under the hand, shrinks the
// picture to clickScale over clickTime, keeps the hand's local position as the drag's anchor
// and, only when the hand is on the screen at the press, starts a map drag: every frame then
// sends PanMapCommand with the hand's local offset from the anchor; the release, or leaving
// the screen first, ends it with one FlingMapCommand of the body's velocity. Every frame the
// hand tilts with its local x: t = 1 - (x - rotXBasis.Min) / (rotXBasis.Max - rotXBasis.Min),
// clamped to 0..1, the rotation about z rotRange.Min + (rotRange.Max - rotRange.Min) * t (with
// the defaults +10 at x = -10, 0 at 0, -10 at 10). A rotXBasis without length (Min = Max) is a
// scene error: logged once, and the hand does not tilt.
//
// The cup moves the hand: MoveToTarget glides it (world position, units per second, linear,
// locked until it arrives), PunchOut grows it and hides it (locked), PunchIn shows it again at
// the scale it vanished with and settles it to 1 (unlocked at the end).
#include <functional>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033 {

class WaitInPlaneMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInPlaneMainActorController)

    // Scene data.
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::Transform> rendererTransform;
    engine::Ref<engine::SpriteRenderer> normalHandRenderer;
    engine::Ref<engine::SpriteRenderer> pointHandRenderer;
    float clickScale = 0.95f;
    float clickTime = 0.2f;
    MorvLib::Types::MinMaxFloat rotXBasis{-10.0f, 10.0f};
    MorvLib::Types::MinMaxFloat rotRange{-10.0f, 10.0f};
    // Run time.
    engine::Vector3 anchorPoint{0, 0, 0};
    bool moveMap = false;
    bool lockout = false;
    bool handInScreen = false;
    int hoveredItems = 0;
    bool hoveringBucket = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;

    void MoveToTarget(const engine::Vector3& target, float speed, std::function<void()> onComplete);
    void PunchOut(float scale, float time);
    void PunchIn(float time);
    bool HandInScreen() const { return handInScreen; }

    // The steps (public for tests).
    void OnBucketEnter() { hoveringBucket = true; }
    void OnBucketExit() { hoveringBucket = false; }
    void OnScreenEnter();
    void OnScreenExit();
    void OnButtonEnter();
    void OnButtonExit() { LeaveHover(); }
    void LeaveHover();
    void ReleaseMapDrag();
    void UpdateMapDrag();
    void UpdateTilt();
    bool IsPointing() const;

protected:
    void InitActor() override;

private:
    void ShowPointingHand(bool pointing);
    bool reportedFlatTilt_ = false;
};

}  // namespace Codes::Levels::L033
