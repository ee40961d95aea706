#pragma once
// The ghost, a passenger of the ride without colleagues, drawn as three flat pictures (from the
// front, from the back, squeezed). On its floor it waits outside, glides to the panel when the
// doors open (the Close button works on the way, and its collider is on, so the closing doors
// can catch it), presses its floor (1 s) and floats to its place; on its floor of departure it
// glides out to the leave point and stays there. Caught by the doors while it enters, it is
// squeezed to the doors' middle and stretched, then vanishes (the car drops to hell). Should the
// fireman come while it waits outside, it flees 10 units sideways.
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"
#include "engine/render/Renderer.h"
#include "engine/render/deform/Modifiers.h"

namespace Codes::Levels::L066 {

class GhostController : public ElevatorNpcController {
public:
    ENGINE_TYPE_NAME(GhostController)

    // Scene data (the base's figure is the ghost's object that is shown and hidden).
    engine::Ref<engine::Transform> ghostFront;
    engine::Ref<engine::Transform> ghostBack;
    engine::Ref<engine::Transform> ghostClamp;
    engine::Ref<engine::deform::Stretch> ghostClampStretch;
    float targetStretchOnClamp = 1.0f;
    float doorMiddleX = 0.0f;

    bool IsGhost() const override { return true; }
    void OnClamp(bool isGhost) override;
    int SortingOrder() const;

protected:
    void DoShow() override;
    void DoEnter() override;
    void DoLeave() override;
    void DoHide() override;
    void DoLeaveOnFire() override;

private:
    void ShowPictures(bool front, bool back, bool clamp);
    engine::Ref<engine::SortingGroup> sortingGroup;
};

}  // namespace Codes::Levels::L066
