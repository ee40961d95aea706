#pragma once
// The main actor of the drive: Adam's hand in the car layout (ToLeft). It starts parked (input
// off); each change of the layout to ToLeft gives it the input back 1 s later plus a 1 s glide
// to where it started. Its trigger meeting the suitcase marker (TransitionToSuitcaseDetector),
// while the layout is not ToMiddle and the tunnel is not reached, sends ToMiddle and glides the
// actor and its right hand to their split places over SplitScreenDuration; 0.7 s in, Adam turns
// to the suitcase (the side mesh).
//
// A press sends ChangeIsMainActorInteractedCommand first (which lets a held window button up),
// then, over something, interacts and leaves the touch point where it is; the hand dips 0.2 in
// 0.1 s and, over something, is held there (its ranges collapse to its place) until the
// release, else it comes back up in 0.1 s. A release lifts it by 0.2 when it touches something,
// puts the touch point back and gives the hand back the ranges the scene set (kept at set-up,
// so the first release does not let the hand leave the car).
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L032 {

class DriveToAirportMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                          public Container::DriveToAirportContainerUser {
public:
    ENGINE_TYPE_NAME(DriveToAirportMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Renderer> spineMesh;
    engine::Ref<engine::Renderer> suitcaseSideSpineMesh;
    engine::Vector3 splitPosition;
    engine::Vector3 rightHandSplitPosition;
    // Run time.
    engine::Vector3 initialPosition;
    engine::Vector3 rightHandInitialPosition;
    bool hasReachedTunnel = false;

    void PerformInteraction(bool pressed) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // The steps (public for tests).
    void OnSplitScreenChanged(Container::ESplitScreen value);
    void ReturnFromSplit();
    void SwitchSpineMesh(bool showFront);
    void OnReachedTunnel();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    MorvLib::Types::MinMaxFloat sceneXRange_;
    MorvLib::Types::MinMaxFloat sceneYRange_;
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L032
