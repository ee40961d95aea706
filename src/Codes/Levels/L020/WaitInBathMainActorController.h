#pragma once
// Adam in the bath, the level's main actor. Out of split mode the move input moves his right
// hand (its body's velocity: the input times the hand speed; a zero input holds the hand still,
// kinematic); in split mode the hand takes no input. Once the flow allows it (the first split
// has finished sliding in), the interaction press toggles split mode.
//
// Every reported water hit (whatever it hit: the tub and the toys count as Adam) sets his
// temperature state from the water's temperature and keeps it for a second. The bands are
// shares of the range's Max: Freeze 0 to 0.2, Cold 0.2 to 0.45, Normal 0.55 to 0.7, Warm 0.7 to
// 0.75, Hot 0.75 to 1, both ends included, tested in that order (a border goes to the first
// band); a temperature in none of them is Normal. Built from Max alone, they hold only while
// the range starts at 0, as the level's does.
//
// Each state gives a head picture, a hand speed, a body shake and a body tint. Freeze held for
// freezeTimerMax seconds freezes him (the frozen flag; the timer counts up only while not yet
// frozen, stands still while frozen and counts down in any other state); Warm or Hot held in one
// unbroken spell for more than endingTimerMax seconds sends the ending once (warm or hot, as the
// state is then), after which he takes no input and no longer reacts to the state. The water
// steps around its target, so a target on a band border makes the state flip at each hit and
// restarts the ending count each time.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L020 {

// What the water's hits reach: the current main actor, when it has this interface.
class IParticleCollisionHandler {
public:
    virtual ~IParticleCollisionHandler() = default;
    virtual void OnHitParticle() = 0;
};

class WaitInBathMainActorController : public Common::Characters::Base::LevelMainActorController,
                                      public Container::WaitInBathContainerUser,
                                      public Modules::InputSystem::Actor::Base::IInputMoveActor,
                                      public Modules::InputSystem::Actor::Base::IInputInteractionActor,
                                      public IParticleCollisionHandler {
public:
    ENGINE_TYPE_NAME(WaitInBathMainActorController)
    using ETemperatureState = Container::ETemperatureState;
    using MinMaxFloat = MorvLib::Types::MinMaxFloat;

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2dRightHand;
    engine::Ref<engine::SpriteRenderer> head;
    std::shared_ptr<engine::Sprite> headSpriteDefault;
    std::shared_ptr<engine::Sprite> headSpritePain;
    std::shared_ptr<engine::Sprite> headSpriteGettingHot;
    std::shared_ptr<engine::Sprite> headSpriteGettingWarm;
    std::shared_ptr<engine::Sprite> headSpriteCold;
    std::shared_ptr<engine::Sprite> headSpriteWarm;
    std::vector<engine::Ref<engine::SpriteRenderer>> adamSegmentsSpriteRenderers;
    engine::Ref<Common::TweenAnim::IdleShakeControl> adamBodyShakeContainer;
    engine::Color hotColor{1.0f, 0.55f, 0.5f, 1};
    engine::Color warmColor{1.0f, 0.8f, 0.7f, 1};
    engine::Color coldColor{0.75f, 0.85f, 1.0f, 1};
    engine::Color freezeColor{0.55f, 0.75f, 1.0f, 1};
    engine::Color defaultColor{1, 1, 1, 1};
    float endingTimerMax = 6.0f;
    float freezeTimerMax = 5.0f;
    float endingTimer = 0.0f;
    float freezeTimer = 0.0f;

    // Run-time state.
    MinMaxFloat freezeRange, coldRange, normalRange, warmRange, hotRange;
    float waterContactDuration = 1.0f;
    float waterContactTimer = 0.0f;
    bool isWet = false;
    float normalHandSpeed = 5.0f;
    float slowHandSpeed = 3.0f;
    float handSpeed = 5.0f;
    bool isHandIdle = false;
    bool isEndingTriggered = false;
    bool canControlTemperature = false;
    engine::ReactiveProperty<ETemperatureState> temperatureState{ETemperatureState::Normal};
    engine::ReactiveProperty<bool> isFrozenFlag{false};


    void OnPerformMove(engine::Vector2 direction) override { MoveRightHand(direction); }
    void OnCancelMove(engine::Vector2 direction) override { MoveRightHand(direction); }
    void OnStartPerformInteraction(bool isPressed) override;
    void AllowTemperatureControl() { canControlTemperature = true; }
    void OnHitParticle() override;

    // The state the model's temperature lies in (see the bands above).
    ETemperatureState GetTemperatureState();
    void SetupTemperatureBands();
    void MoveRightHand(engine::Vector2 direction);
    // The per-frame steps, in the order the frame runs them (public for tests).
    void UpdateWaterContact(float dt);
    void UpdateEndingTimer(float dt);
    void UpdateFreezeTimer(float dt);

    void Update() override;
    void FixedUpdate() override;

protected:
    void InitActor() override;

private:
    void OnTemperatureStateChanged(ETemperatureState state);
    void TintBody(const engine::Color& color, float seconds);
    void SetHead(const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace Codes::Levels::L020
