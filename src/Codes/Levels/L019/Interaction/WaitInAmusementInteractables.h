#pragma once
// The touchable things of the park. Each runs the base interaction first, stops there without
// an actor, sets its walk-to target's completion (replacing any earlier one) and walks Adam there
// with his input held; the arrival does the rest:
//   DadInteractable        TalkToDadCommand(giveCoins); giveCoins is true only for the first talk
//   BenchInteractable      Adam sits down (SwitchAdamStateCommand(Sitting))
//   FloorCoinInteractable  Adam picks the coin up; hideDelay later the coin hides and the purse
//                          gets one more than it holds at that moment
//   MoneyBagInteractable   shown only once the link "L003" is unlocked; reaching it pays nothing
//                          (numCoinsPerInteraction and cooldown are not read)
//   HotDogVendorInteractable  RequestItemCommand(HotDog)
//   PugInteractable        PetPugCommand(petDuration)
//   BalloonVendorInteractable  RequestItemCommand(Balloon)
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"

namespace Codes::Levels::L019 {
class AmusementParkMainActorController;
}

namespace Codes::Levels::L019::Interaction {

class DadInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(DadInteractable)
    bool giveCoins = false;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnReachedDad();
};

class BenchInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(BenchInteractable)
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class FloorCoinInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(FloorCoinInteractable)
    float hideDelay = 1.0f;
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnReachCoin();
    void AddFloorCoin();
};

class MoneyBagInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(MoneyBagInteractable)
    int numCoinsPerInteraction = 10;
    float cooldown = 2.0f;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class HotDogVendorInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(HotDogVendorInteractable)
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class PugInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(PugInteractable)
    float petDuration = 1.0f;
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class BalloonVendorInteractable : public Container::WaitInAmusementInteractable {
public:
    ENGINE_TYPE_NAME(BalloonVendorInteractable)
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L019::Interaction
