#pragma once
// The office drawn as manga panels. The main panel shows the office; when the level state moves
// to a side scene the frame pair splits and a side panel opens beside it: Adam's computer on the
// right (AdamComputer), Taylor's on the left (TaylorComputer), the fencing close-up (Fencing) or
// the rooftop (Rooftop, the whole frame). Main closes the panel of the state handled last;
// ChairGame changes nothing.
//
// Opening: the stencil is put the panel's way round (unflipped for a right-hand panel, flipped
// for a left-hand one, clip inverted), the split animates to the panel's clip value, the main
// panel's content slides to its x for that panel and the panel's content is shown. The rooftop
// splits to 0 and the main panel stays where it is.
//
// Closing (Main): the split animates to 1, or to 0 when Taylor's panel closes (its stencil is
// flipped), the main panel slides to its middle x, and the closed panel's content is hidden
// transitionDuration later. That hide is cancelled when the same panel opens again first, so a
// chair that rolls out of a zone and straight back in finds its panel filled.
//
// Every split and slide takes transitionDuration (in-out cubic); coming back to Taylor's panel
// from the fencing one slides the left content back over fencingCutsceneTweenTime (out-quad)
// and leaves the stencil and the fencing content as they are. Entering "Interaction" hides all
// four side contents.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L067::Container::ViewController {

class OfficeCutsceneController : public WaitInOfficeViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(OfficeCutsceneController)

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineGroupControl;
    engine::Ref<engine::Transform> mainCutscene;
    engine::Ref<engine::Transform> rightCutscene;
    engine::Ref<engine::Transform> leftCutscene;
    engine::Ref<engine::Transform> roofCutscene;
    engine::Ref<engine::Transform> fencingCutscene;
    engine::Ref<engine::Transform> leftCutsceneWhileFencingTarget;
    float clipValueLeft = 0.4f;
    float clipValueFencing = 0.6f;
    float clipValueRight = 0.6f;
    float transitionDuration = 0.5f;
    float mainCutsceneMiddleX = 0.0f;
    float mainCutsceneLeftX = 0.0f;
    float mainCutsceneRightX = 0.0f;
    float mainCutsceneFencingX = 0.0f;
    float fencingCutsceneTweenTime = 2.0f;

    engine::Vector3 leftCutsceneStartPosition;
    engine::Vector3 fencingCutsceneStartPosition;
    ELevelState lastLevelState = ELevelState::Main;

    void Start() override;
    void OnInteractionEnter() override;
    void OnLevelStateChanged(ELevelState state);

    // The operations (public for tests).
    void ShowMainPanel();
    void OpenRightPanel();
    void OpenLeftPanel();
    void OpenFencingPanel();
    void OpenRoofPanel();

private:
    enum Panel { kRight = 0, kLeft = 1, kFencing = 2, kRoof = 3, kPanelCount = 4 };
    engine::Transform* Content(Panel panel) const;
    void ShowContent(Panel panel);
    void SlideMainPanel(float x);
    void Split(float value);
    void FlipStencil(bool flipped);
    engine::Disposable pendingHide_[kPanelCount];
};

}  // namespace Codes::Levels::L067::Container::ViewController
