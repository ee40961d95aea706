#pragma once
// The main actor of the cup-noodle level: the left hand over the cup, pressing with one finger.
// While the player controls the left hand it moves and presses (a press goes to the lid's rim
// segment or tab under it); when the control passes to the fork hand it takes the lid's tab
// (parented to the tab, so it follows the lid) and peels the lid open; when the control comes
// back it lets the lid close, lets go of the tab at the end and takes input again. While busy
// (the closing, and the first 1.5 s: the set-up's close of the shut lid) moves and presses are
// ignored.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L043/Container/ViewController/CupNoodleControllers.h"
#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L043 {

class WaitForCupNoodleMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                            public Container::WaitForCupNoodleContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForCupNoodleMainActorController)
    // Scene data.
    engine::Ref<engine::Transform> emptyHand;
    engine::Ref<engine::Transform> handWithTab;
    engine::Ref<engine::Transform> finger;
    engine::Ref<engine::Transform> tabLocator;
    engine::Ref<engine::SpriteRenderer> tabSpriteRenderer;
    engine::Ref<engine::Transform> cutscene1;
    engine::Ref<Container::ViewController::SealLidController> sealLidController;
    float fingerRotOri = 3.5f;
    float fingerRotPressed = 7.0f;
    float fingerTransitionTime = 0.2f;
    // State.
    bool isBusy = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;
    void OnPlayerControlTypeChanged(Container::EPlayerControlType type);
    void ForceOpenLid();
    void GrabTab();
    void OnTabGrabbed();
    void ReleaseTab();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    bool inputOn_ = true;
};

}  // namespace Codes::Levels::L043
