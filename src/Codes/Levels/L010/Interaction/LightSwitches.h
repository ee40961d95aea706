#pragma once
// The light switches the hand presses. None of them runs the base interaction (no freeze, no
// interaction sound, no interact event).
//
// SimpleLightSwitch: a press turns the room light on and shows the switch on (with a short
// shake). HauntedLightSwitch: when the hand enters its teleport zone it draws r in [0, 1]: at
// r <= probabilityToStay it stays for stayDuration (a new stay restarts the wait) and then jumps,
// else it jumps at once (a pending stay still jumps later). A jump puts it at random places in
// its ranges until it is minDistanceToHand from the hand; the search gives up after
// maxTeleportTries places, keeps the farthest one and warns. A press catches it for good.
// ConcentrationLightSwitch: a card of the pairs game; a press while neither shuffling nor lit
// lights it and reports it to the game. Its fail look flashes (fail, default at 0.2 s, fail at
// 0.4 s, default at 0.6 s, fail at 0.8 s) and ends in the fail colours.
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L010 {
class HandSubController;
}

namespace Codes::Levels::L010::Interaction {

class SimpleLightSwitch : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                          public Container::SpookyNightContainerUser {
public:
    ENGINE_TYPE_NAME(SimpleLightSwitch)

    engine::Ref<engine::Transform> lightSwitchOn;
    engine::Ref<engine::Transform> lightSwitchOff;
    bool isOn = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void TurnOnSwitch();
    void TurnOffSwitch();

protected:
    void Shake();
};

class HauntedLightSwitch : public SimpleLightSwitch {
public:
    ENGINE_TYPE_NAME(HauntedLightSwitch)

    engine::Ref<HandSubController> handSubController;
    engine::Ref<engine::Collider2D> teleportTrigger;
    MorvLib::Types::MinMaxFloat xRange;
    MorvLib::Types::MinMaxFloat yRange;
    float stayDuration = 0.25f;
    float probabilityToStay = 0.2f;
    float minDistanceToHand = 2.0f;
    // The bound of the jump's search for a place far enough from the hand.
    int maxTeleportTries = 100;
    bool isCaught = false;
    TesskUtil::Core::FluentExt::RxTimerInfo stayTimer;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnTeleportTriggerEnter(engine::Collider2D* other);
    void Teleport();
    // How often a jump has been made (for tests and routes).
    int TeleportCount() const { return teleportCount_; }

private:
    int teleportCount_ = 0;
};

class ConcentrationLightSwitch : public SimpleLightSwitch {
public:
    ENGINE_TYPE_NAME(ConcentrationLightSwitch)

    engine::Ref<engine::SpriteRenderer> indicator;
    engine::Ref<engine::SpriteRenderer> indicatorRim;
    engine::Color indicatorColorDefault{1, 1, 1, 1};
    engine::Color indicatorRimColorDefault{1, 1, 1, 1};
    engine::Color indicatorColorFail{1, 0, 0, 1};
    engine::Color indicatorRimColorFail{1, 0, 0, 1};
    int pairID = 0;
    bool isShuffling = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ChangeIndicatorToDefault();
    void ChangeIndicatorToFail();
    void ForceTurnOffLight() { TurnOffSwitch(); }
    void TurnOffLightAutomatically() {
        if (isOn) TurnOffSwitch();
    }

private:
    void SetIndicator(bool fail);
};

}  // namespace Codes::Levels::L010::Interaction
