#pragma once
// The flow of the restroom queue. Its set-up (on "Entry"): the level's music, the intro camera
// shown and the restroom camera hidden, the map rebuilt on NotifyRefreshPolyNavMapArgs, the area
// cameras following CurrentArea, and the man's finish heard.
//
// "Interaction" (sent by the hero after his walk-in, never by the graph) shows the restroom
// camera. When the man has finished with Adam in the restroom the man's camera shows, and 3 s
// later the freed cell's; with Adam in the janitor closet the freed cell's camera waits for his
// idle moment back in the restroom (each one after). "End" (sent by the freed cell on Adam's arrival)
// leads to "Exit" by the graph, 2 s later: the cell door closes behind him after 1.5 s and the
// page is whole again after 2 s.
//
// The page: during the introduction one panel shows the whole view; on "Interaction" the frame
// splits to 0.3 in 2 s while the second cutscene panel slides to its place in play
// (cutscene2Positions), and on "End" both go back in 2 s; each slide rebuilds the map when it
// ends. The camera rig blends in and out over 2 s (ease in-out) until 3 s into "Interaction",
// then cuts (area changes happen behind the black mask); the man's and the freed cell's cameras
// blend in over 1 s.
//
// The volume: faded in on "Introduction", the music faded out on "End", the sounds on "Exit".
// The black mask over the view hides each area change (to black in 0.5 s, 0.5 s held while the
// cameras change, back in 0.5 s) and dims the restroom to half during Adam's accident (in 0.5 s,
// back after the accident's 18 s).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L060 {

class L060LevelFlow : public FlowMachine::LevelFlow<WaitRestroomMainActorController>, public Container::WaitForPoopContainerUser {
public:
    ENGINE_TYPE_NAME(L060LevelFlow)
    static constexpr int kLevelId = 10060;
    static constexpr float kEndToExit = 2.0f;

    // The second cutscene panel's local x, in the introduction and in play.
    struct CutscenePositionsX {
        float onIntroduction = 0.0f;
        float onRestroomArea = 0.0f;
    };

    // Scene data.
    engine::Ref<::FrameOutlineGroupControl> frameOutlineControl;
    engine::Ref<engine::NavMap2D> restroomPolyNavMap;
    engine::Ref<engine::CameraBrain> cinemachineBrain;
    engine::Ref<engine::VirtualCamera> introCamera, leftCamera, rightCamera, poopManCamera, endCamera;
    engine::Ref<engine::SpriteRenderer> blackTransitionMask;
    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;
    CutscenePositionsX cutscene2Positions;
    // Run time.
    Container::EArea lastArea = Container::EArea::Restroom;
    bool isEndCameraPending = false;

    L060LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void OnAreaChanged(Container::EArea area);
    void OnAdamStateChanged(Container::EAdamState state);
    void OnSpamStateChanged(Container::ESpamState state);
    void OnManFinishPooping();
    void FadeMask(float alpha, float duration);
    void ShowCamera(engine::VirtualCamera* camera, bool on);
    void SetDefaultBlend(engine::CameraBlendStyle style, float seconds);
    // The second cutscene panel to `x` over 2 s and the frame split to `split` over 2 s; the map is
    // rebuilt when the slide ends.
    void SlideCutscene(float x, float split);
    void RebuildNavMap();
};

}  // namespace Codes::Levels::L060
