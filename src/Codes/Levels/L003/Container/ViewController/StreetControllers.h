#pragma once
// The street of the bus-stop level: the four virtual cameras and the zones that pan between
// them (CameraSwitchController, PanTriggerController), the pug (InteractablePug, with PugLocator
// on its pin spot in the close-up), the money bag (InteractableMoneyBag and MoneyBagController,
// which shows the bag on the ground and plays its fall), the vehicles' engine sound
// (BusStopMovingUnitAudioController) and the zone that reveals an item when the flying carpet
// passes (FlyingCarpetDropItemTrigger).
#include <cstdint>

#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L003::Container::ViewController {

class CameraSwitchController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(CameraSwitchController)

    engine::Ref<engine::VirtualCamera> vcamRight;
    engine::Ref<engine::VirtualCamera> vcamLeft;
    engine::Ref<engine::VirtualCamera> vcamCloseUp;
    engine::Ref<engine::VirtualCamera> vcamCloseUpPug;
    ECameraState curState = ECameraState::Right;

    void Start() override;
    void OnPanCamera(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyPanCameraArgs& args);

private:
    void HideAllCameras();
};

class PanTriggerController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(PanTriggerController)

    bool isHandTrigger = false;
    ECameraState cameraTo = ECameraState::Right;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Marks the pug's pin spot in the board close-up.
class PugLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PugLocator)
};

class InteractablePug : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                        public WaitInBusStopContainerUser {
public:
    ENGINE_TYPE_NAME(InteractablePug)

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // Hidden while Adam's hands are full; a value outside the three is std::out_of_range
    // ("holdingState").
    void OnHoldingStateChanged(EHoldingState state);

private:
    void OnArrivedAtPug();
    WaitInBusStopModel* model_ = nullptr;
};

class InteractableMoneyBag : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                             public WaitInBusStopContainerUser {
public:
    ENGINE_TYPE_NAME(InteractableMoneyBag)

    bool falling = false;
    void SetFalling(bool value) { falling = value; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class MoneyBagController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(MoneyBagController)

    engine::Ref<engine::Transform> moneyBag;
    engine::Ref<engine::SpriteRenderer> moneyBagRenderer;
    engine::Ref<InteractableMoneyBag> interactableMoneyBag;
    engine::Ref<engine::Rigidbody2D> moneyBagRigidBody;
    engine::Ref<engine::SortingGroup> moneyBagSortingGroup;
    float fallTime = 0.8f;
    float squashIntensity = 0.1f;
    float squashTime = 0.1f;

    void Start() override;
    void OnHoldingStateChanged(EHoldingState state);
    void OnMoveMoneyBag(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyMoveMoneyBagArgs& args);

private:
    engine::Routine FallRoutine();
    void Squash();
    void Unsquash();
    void OnLanded();
};

class BusStopMovingUnitAudioController : public engine::Component {
public:
    ENGINE_TYPE_NAME(BusStopMovingUnitAudioController)
    static constexpr float kMaxDistance = 20.0f;

    engine::Ref<engine::Transform> locator;
    std::uint32_t playingId = 0;

    void Start() override;
    void Update() override { UpdateMovingSound(); }
    void UpdateMovingSound();
    // The last value given to the parameter (negative before the first).
    float lastRtpcValue() const { return lastRtpcValue_; }

private:
    engine::Ref<engine::Transform> adam_;
    engine::Ref<Modules::AudioSystem::Units::AudioRTPCSetter> rtpc_;
    engine::Ref<Modules::AudioSystem::Units::AudioSoundHubSetter> sound_;
    engine::Ref<Common::MiscItem::MovingCarItem> car_;
    float lastRtpcValue_ = -1.0f;
    // Set once a play found no row for the unit's sound: the warning is not repeated each frame.
    bool missingRow_ = false;
};

class FlyingCarpetDropItemTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlyingCarpetDropItemTrigger)

    engine::Ref<engine::Transform> connectedItem;
    bool hasDropped = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L003::Container::ViewController
