#pragma once
// The flow of the restroom queue. Its set-up (on "Entry"): the level's music, the intro camera
// shown and the restroom camera hidden, the map rebuilt on NotifyRefreshPolyNavMapArgs, the area
// cameras following CurrentArea, and the man's finish heard.
//
// "Interaction" (sent by the hero after his walk-in, never by the graph) shows the restroom
// camera. When the man has finished with Adam in the restroom the man's camera shows, and 3 s
// later the freed cell's; with Adam in the janitor closet the freed cell's camera waits for his
// idle moment back in the restroom (each one after). "End" (sent by the freed cell on Adam's arrival)
// leads to "Exit" by the graph, 1.5 s later, while the cell door closes behind him.
//
// The volume: faded in on "Introduction", the music faded out on "End", the sounds on "Exit".
// The black mask over the view hides each area change (to black in 0.5 s, 0.5 s held while the
// cameras change, back in 0.5 s) and dims the restroom to half during Adam's accident (in 0.5 s,
// back after the accident's 18 s).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L060 {

class L060LevelFlow : public FlowMachine::LevelFlow<WaitRestroomMainActorController>, public Container::WaitForPoopContainerUser {
public:
    ENGINE_TYPE_NAME(L060LevelFlow)
    static constexpr int kLevelId = 10060;
    static constexpr float kEndToExit = 1.5f;

    // Scene data.
    engine::Ref<engine::NavMap2D> restroomPolyNavMap;
    engine::Ref<engine::VirtualCamera> introCamera, leftCamera, rightCamera, poopManCamera, endCamera;
    engine::Ref<engine::SpriteRenderer> blackTransitionMask;
    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;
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
};

}  // namespace Codes::Levels::L060
