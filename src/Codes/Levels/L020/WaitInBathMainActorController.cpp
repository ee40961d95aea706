/*
 * Turns water hits and time into the actor's condition. A hit samples the model's temperature into
 * a reactive state, whose handler changes the head, hand speed, shake and tint, while the frame
 * update runs the contact, ending and freeze timers on that state. Results leave through commands
 * to the shared model, which the level's flow and view controllers follow. The hand moves
 * separately, through its physics body.
 */
#include "Codes/Levels/L020/WaitInBathMainActorController.h"

#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L020 {

using Container::ETemperatureState;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Types::MinMaxExtensions;
namespace tween = engine::tween;

void WaitInBathMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = inputController.get()) {
        input->RegisterCommand(this);
        input->SwitchInputEnabled(true);
    }
    SetupTemperatureBands();
    // Subscribing runs the handler at once with Normal, which gives the actor his default head,
    // speed and tint before the first hit.
    temperatureState.Subscribe(*this, [this](ETemperatureState s) { OnTemperatureStateChanged(s); });
    isFrozenFlag.Subscribe(*this, [this](bool frozen) {
        ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeFrozenCommand(frozen));
    });
    if (auto* model = Model()) {
        model->IsSplitMode.Subscribe(*this, [this](bool split) {
            if (auto* h = head.get()) h->SetFlipX(split);
        });
    }
}

void WaitInBathMainActorController::SetupTemperatureBands() {
    const float max = Model() ? Model()->TemperatureRange.Max : 50.0f;
    const float min = Model() ? Model()->TemperatureRange.Min : 0.0f;
    freezeRange = {min, 0.2f * max};
    coldRange = {0.2f * max, 0.45f * max};
    normalRange = {0.55f * max, 0.7f * max};
    warmRange = {0.7f * max, 0.75f * max};
    hotRange = {0.75f * max, max};
}

ETemperatureState WaitInBathMainActorController::GetTemperatureState() {
    const float t = Model() ? Model()->Temperature.Value() : 0.0f;
    if (MinMaxExtensions::IsInRange(freezeRange, t)) return ETemperatureState::Freeze;
    if (MinMaxExtensions::IsInRange(coldRange, t)) return ETemperatureState::Cold;
    if (MinMaxExtensions::IsInRange(normalRange, t)) return ETemperatureState::Normal;
    if (MinMaxExtensions::IsInRange(warmRange, t)) return ETemperatureState::Warm;
    if (MinMaxExtensions::IsInRange(hotRange, t)) return ETemperatureState::Hot;
    // Reached in the gap between Cold and Normal, for example at 25.
    return ETemperatureState::Normal;
}

void WaitInBathMainActorController::OnStartPerformInteraction(bool isPressed) {
    if (!canControlTemperature || !isPressed) return;
    auto* model = Model();
    if (!model) return;
    ModelViewControllerExtension::SendCommand(*this, Container::Command::EnterSplitModeCommand(!model->IsSplitMode.Value()));
}

void WaitInBathMainActorController::OnHitParticle() {
    // The state is sampled only on a hit, so a change of the water's temperature has no effect on
    // him until water lands again.
    temperatureState.SetValue(GetTemperatureState());
    waterContactTimer = waterContactDuration;
    isWet = true;
}

void WaitInBathMainActorController::MoveRightHand(engine::Vector2 direction) {
    if (auto* model = Model(); model && model->IsSplitMode.Value()) return;
    auto* hand = rb2dRightHand.get();
    // The length is compared squared, so an input shorter than 0.00001 counts as none.
    isHandIdle = direction.sqrMagnitude() < 1e-10f;
    if (!hand) return;
    hand->SetVelocity(isHandIdle ? engine::Vector2(0, 0) : direction * handSpeed);
    // A kinematic body isn't pushed by forces or contacts, so an idle hand stays put; it becomes
    // dynamic again as soon as there is input.
    hand->SetIsKinematic(isHandIdle);
}

void WaitInBathMainActorController::FixedUpdate() {
    auto* hand = rb2dRightHand.get();
    if (isHandIdle && hand && hand->velocity().sqrMagnitude() > 0.0f) hand->SetVelocity({0, 0});
}

void WaitInBathMainActorController::Update() {
    const float dt = engine::Time::deltaTime();
    // Contact runs first, so when the water has stopped for long enough both timers below already
    // see Normal in the same frame.
    UpdateWaterContact(dt);
    UpdateEndingTimer(dt);
    UpdateFreezeTimer(dt);
}

void WaitInBathMainActorController::UpdateWaterContact(float dt) {
    waterContactTimer -= dt;
    // isWet makes the return to Normal happen once per wet spell. The timer keeps falling while he
    // is dry, which does no harm because the next hit overwrites it.
    if (waterContactTimer <= 0.0f && isWet) {
        temperatureState.SetValue(ETemperatureState::Normal);
        isWet = false;
        waterContactTimer = 0.0f;
    }
}

void WaitInBathMainActorController::UpdateEndingTimer(float dt) {
    if (isEndingTriggered) return;
    const ETemperatureState state = temperatureState.Value();
    if (state != ETemperatureState::Warm && state != ETemperatureState::Hot) {
        endingTimer = 0.0f;
        return;
    }
    endingTimer += dt;
    // The count must pass the limit, not just reach it. Any frame outside Warm and Hot has already
    // set it back to 0 above.
    if (endingTimer <= endingTimerMax) return;
    const bool warm = state == ETemperatureState::Warm;
    SetHead(warm ? headSpriteWarm : headSpritePain);
    ModelViewControllerExtension::SendCommand(*this, Container::Command::EndingExecutionsCommand(warm));
    SwitchInputEnabled(false);
    // From here on state changes no longer touch the head, so the picture set above stays for the
    // ending.
    isEndingTriggered = true;
}

void WaitInBathMainActorController::UpdateFreezeTimer(float dt) {
    if (temperatureState.Value() != ETemperatureState::Freeze) {
        // Time spent freezing is lost gradually, not at once: 3 seconds in Freeze followed by 1
        // second elsewhere leaves about 2, so roughly 3 more seconds freeze him at the default
        // limit of 5. The frozen flag itself drops at once.
        if (freezeTimer > 0.0f) freezeTimer -= dt;
        isFrozenFlag.SetValue(false);
        return;
    }
    if (isFrozenFlag.Value()) return;
    freezeTimer += dt;
    if (freezeTimer > freezeTimerMax) isFrozenFlag.SetValue(true);
}

void WaitInBathMainActorController::OnTemperatureStateChanged(ETemperatureState state) {
    if (isEndingTriggered) return;
    auto* shake = adamBodyShakeContainer.get();
    // Applies one state's whole look together, so no part of the previous state's look is left
    // over.
    auto settle = [&](const std::shared_ptr<engine::Sprite>& sprite, float speed, bool shaking, const engine::Color& tint,
                      float tintTime) {
        SetHead(sprite);
        handSpeed = speed;
        if (shake) {
            if (shaking)
                shake->FadeIn(5.0f, 0.0f);
            else
                shake->FadeOut(1.0f, 0.0f);
        }
        TintBody(tint, tintTime);
    };
    switch (state) {
        case ETemperatureState::Normal: settle(headSpriteDefault, normalHandSpeed, false, defaultColor, 0.5f); break;
        case ETemperatureState::Warm:
            settle(headSpriteGettingWarm, normalHandSpeed, false, warmColor, 3.0f);
            // A direct change between Warm and Hot never reaches the reset in UpdateEndingTimer,
            // so both cases restart the count here. After 4 seconds of Warm, Hot still needs its
            // own full spell.
            endingTimer = 0.0f;
            break;
        case ETemperatureState::Cold: settle(headSpriteCold, normalHandSpeed, true, coldColor, 5.0f); break;
        case ETemperatureState::Freeze: settle(headSpritePain, slowHandSpeed, true, freezeColor, 5.0f); break;
        case ETemperatureState::Hot:
            settle(headSpriteGettingHot, slowHandSpeed, true, hotColor, 5.0f);
            endingTimer = 0.0f;
            break;
    }
}

void WaitInBathMainActorController::SetHead(const std::shared_ptr<engine::Sprite>& sprite) {
    // A picture left unset in the scene keeps the current head.
    if (auto* h = head.get(); h && sprite) h->SetSprite(sprite);
}

void WaitInBathMainActorController::TintBody(const engine::Color& color, float seconds) {
    for (auto& segment : adamSegmentsSpriteRenderers) {
        auto* r = segment.get();
        if (!r) continue;
        // Ends the previous tint, found by its renderer target, so that two tweens don't write the
        // same colour.
        tween::Kill(*r);
        engine::Ref<engine::SpriteRenderer> ref(r);
        // The tween starts from the colour the segment has now, so an interrupted tint goes on
        // without a jump. The reference is checked at each read and write in case the renderer is
        // gone by then.
        tween::To<engine::Color>([ref] { return ref ? ref->color() : engine::Color(); },
                                 [ref](engine::Color c) {
                                     if (ref) ref->SetColor(c);
                                 },
                                 color, seconds)
            .SetTarget(*r);
    }
}

}  // namespace Codes::Levels::L020
