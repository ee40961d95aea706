/*
 * Runs the walking Adam: his body heat, his tint, his ice cream and the hand-over with the seated
 * figure. Update turns time and the shading state into temperatures and sends a command when the
 * resulting state differs from the model's; the model then notifies the subscriptions made in
 * InitActor, whose handlers change sprites, particles, skin and colour. A sit result hides this
 * figure and stops its input, and the stand-up event brings both back. Awake has to prepare the
 * material before the shading subscription reports its first value, because the tint is written to
 * it.
 */
#include "Codes/Levels/L039/WaitOrientationMainActorController.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L039/Container/Interaction/LawnInteractables.h"
#include "Codes/Levels/L039/Container/ViewController/BenchControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L039 {

using Container::EIceCreamState;
using Container::EShadingState;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr float kHideDelay = 1.0f;
constexpr float kInputBackDelay = 0.2f;
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

const int WaitOrientationMainActorController::TintPropertyId = engine::Shader::PropertyToID("_Tint");

// Derives the state and also corrects the temperature, which the caller keeps. Below 1 gives Good,
// from 1 up to 3 Melting, from 3 up to 5 the current state stays, and from 5 on it is Melted with
// the value held at 5. So 2.0 gives Melting, 4.0 leaves Melting as it is, and 5.2 becomes 5.0 and
// Melted.
EIceCreamState IceCreamStateFor(float& temperature, EIceCreamState current) {
    if (temperature < 0.0f) {
        temperature = 0.0f;
        return EIceCreamState::Good;
    }
    if (temperature < 1.0f) return EIceCreamState::Good;
    if (temperature < 3.0f) return EIceCreamState::Melting;
    if (temperature < 5.0f) return current;
    temperature = 5.0f;
    return EIceCreamState::Melted;
}

void WaitOrientationMainActorController::Awake() {
    BaseAdamMainActorController::Awake();
    auto* mesh = spineMesh.get();
    if (mesh && mesh->sharedMaterial()) {
        // A copy of its own keeps the tint off the shared material, which other renderers may draw
        // with too.
        replacementMaterial = std::make_shared<engine::Material>(*mesh->sharedMaterial());
        replacementMaterial->name = "ReplacementMaterial";
        if (auto* over = overrideSpineMaterial.get()) {
            over->originalMaterial = mesh->sharedMaterial();
            over->replacementMaterial = replacementMaterial;
            over->ToggleMaterial(true);
        }
    }
    auto* model = Container::WaitOrientationContainer::StartingModel();
    // Sets the sun's tint without a tween, so the figure does not start in another colour and fade
    // into it.
    if (auto material = DrawnMaterial(); material && model->ShadingState.Value() != EShadingState::InShading)
        material->SetColor(TintPropertyId, model->NoShadingColor);
}

std::shared_ptr<engine::Material> WaitOrientationMainActorController::DrawnMaterial() const {
    // The skeleton draws with the replacement once the override is on; the tint goes there, or
    // it would never reach the screen.
    if (replacementMaterial) return replacementMaterial;
    auto* mesh = spineMesh.get();
    return mesh ? mesh->sharedMaterial() : nullptr;
}

void WaitOrientationMainActorController::OnDestroy() { RestoreTintOnDestroy(); }

// This matters most when no replacement was made: the tint then went into the mesh's shared
// material, which can outlive this figure.
void WaitOrientationMainActorController::RestoreTintOnDestroy() {
    // The tint goes back to the shade's colour with the figure.
    if (auto material = DrawnMaterial()) material->SetColor(TintPropertyId, inShadeColor);
}

void WaitOrientationMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    // Adam begins on the bench, so input stays off until StandUp gives it back.
    SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, kHideDelay, [this] { HideWalkingVisuals(); });
    TakeSeatedX();
    if (auto* ice = iceCream.get()) {
        // The rest height and the fresh sprite must be taken before the subscriptions below:
        // subscribing to IceCreamState calls its handler at once, and that handler already moves
        // the ice cream relative to the rest height.
        iceCreamRestY = ice->transform().localPosition().y;
        freshIceCreamSprite = ice->sprite();
        ice->gameObject().SetActive(false);
    }
    auto* model = Container::WaitOrientationContainer::StartingModel();
    model->IsSweating.Subscribe(*this, [this](bool v) { OnSweatingChanged(v); });
    model->IceCreamState.Subscribe(*this, [this](EIceCreamState s) { OnIceCreamStateChanged(s); });
    model->ShadingState.Subscribe(*this, [this](EShadingState s) { OnShadingStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifySitResultArgs>::Create(
                   this, [this](Sender s, const Container::Event::NotifySitResultArgs& e) { OnSitResult(s, e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyStandUpArgs>::Create(
                   this, [this](Sender s, const Container::Event::NotifyStandUpArgs& e) { OnStandUp(s, e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyLevelEndArgs>::Create(
                   this, [this](Sender s, const Container::Event::NotifyLevelEndArgs& e) { OnLevelEnd(s, e); }));
}

// Only x follows the seated figure, so Adam gets up at the slot he sat on while his own y and z
// stay as they were.
void WaitOrientationMainActorController::TakeSeatedX() {
    if (auto* seated = adamBenchController.get()) {
        engine::Vector3 p = transform().position();
        p.x = seated->transform().position().x;
        transform().SetPosition(p);
    }
}

// Switches the mesh and the listed objects rather than the actor as a whole, so Update goes on
// counting both temperatures while Adam is seated.
void WaitOrientationMainActorController::SetWalkingVisualsVisible(bool visible) {
    if (auto* mesh = spineMesh.get()) mesh->SetEnabled(visible);
    for (auto& r : visualReferences)
        if (auto* t = r.get()) t->gameObject().SetActive(visible);
}

void WaitOrientationMainActorController::HideWalkingVisuals() { SetWalkingVisualsVisible(false); }

// The answer itself is not read: whatever the result, the walking figure is hidden and its input
// stays off until a stand-up event arrives.
void WaitOrientationMainActorController::OnSitResult(Sender, const Container::Event::NotifySitResultArgs&) {
    SetWalkingVisualsVisible(false);
    SwitchInputEnabled(false);
    TakeSeatedX();
}

void WaitOrientationMainActorController::OnStandUp(Sender, const Container::Event::NotifyStandUpArgs&) { StandUp(); }

void WaitOrientationMainActorController::OnLevelEnd(Sender, const Container::Event::NotifyLevelEndArgs&) { SwitchInputEnabled(false); }

// The figure shows at once, but input returns 0.2 s later, so a press in between does not move
// him.
void WaitOrientationMainActorController::StandUp() {
    SetWalkingVisualsVisible(true);
    RxTimerExtension::AttachRxTimer(*this, kInputBackDelay, [this] { EnableInput(); });
}

void WaitOrientationMainActorController::EnableInput() { SwitchInputEnabled(true); }

void WaitOrientationMainActorController::PerformInteraction() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void WaitOrientationMainActorController::Update() {
    const float dt = engine::Time::deltaTime();
    // The body goes first, because the ice cream warms only while the model says Adam sweats, and
    // this call may change that.
    UpdateBodyTemperature(dt);
    UpdateIceCreamTemperature(dt);
}

// Heat rises by 1 per second in the sun, falls by 1 per second in the shade and stays within 0 to
// 3. From 0, sweating starts just after 2 s of sun; from the full 3, it stops after 1 s of shade,
// since exactly 2.0 no longer counts as sweating.
void WaitOrientationMainActorController::UpdateBodyTemperature(float deltaTime) {
    auto* model = Container::WaitOrientationContainer::LiveModel();
    if (!model) return;
    const float rate = model->ShadingState.Value() == EShadingState::InShading ? -1.0f : 1.0f;
    bodyTemperature = std::clamp(bodyTemperature + rate * deltaTime, 0.0f, 3.0f);
    const bool sweating = bodyTemperature > 2.0f;
    if (sweating != model->IsSweating.Value()) SendWhileLive(Container::Command::ChangeSweatingCommand(sweating));
}

void WaitOrientationMainActorController::UpdateIceCreamTemperature(float deltaTime) {
    auto* model = Container::WaitOrientationContainer::LiveModel();
    // When Adam stops sweating the melting only pauses: the ice cream keeps its temperature and
    // goes on from there the next time he sweats.
    if (!model || !model->IsSweating.Value() || model->IceCreamState.Value() == EIceCreamState::None) return;
    iceCreamTemperature += deltaTime;
    const EIceCreamState wanted = IceCreamStateFor(iceCreamTemperature, model->IceCreamState.Value());
    if (wanted != model->IceCreamState.Value()) SendWhileLive(Container::Command::ChangeIceCreamStateCommand(wanted));
}

void WaitOrientationMainActorController::OnIceCreamStateChanged(EIceCreamState state) {
    auto* ice = iceCream.get();
    switch (state) {
        case EIceCreamState::Good:
            // Good is the one state that puts an ice cream in his hand and resets its temperature;
            // Melting and Melted only change the look of the one he holds.
            SetHoldingIceCream(true);
            if (ice) ice->SetSprite(freshIceCreamSprite);
            SetActive(meltingParticle.get(), false);
            break;
        case EIceCreamState::None: SetHoldingIceCream(false); break;
        case EIceCreamState::Melting:
            PunchIceCream();
            if (ice) ice->SetSprite(iceCreamMeltingSprite);
            SetActive(meltingParticle.get(), true);
            break;
        case EIceCreamState::Melted:
            PunchIceCream();
            if (ice) ice->SetSprite(iceCreamMeltedSprite);
            SetActive(meltingParticle.get(), false);
            break;
    }
}

void WaitOrientationMainActorController::SetHoldingIceCream(bool holding) {
    tween::PunchScale(transform(), {0, 0.06f, 0}, 0.3f, 2, 0.0f).SetEase(engine::Ease::InOutSine);
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(holding ? holdingIceCreamSkin : defaultSkin);
    auto* ice = iceCream.get();
    if (!ice) return;
    auto& t = ice->transform();
    if (holding) {
        // Without the reset, a new ice cream would inherit the heat of the last one: starting from
        // 5, it would turn Melted at the next update in which Adam sweats.
        iceCreamTemperature = 0.0f;
        ice->gameObject().SetActive(true);
        engine::Vector3 p = t.localPosition();
        // It starts 0.5 above its rest height and transparent, then drops and fades in over 0.15
        // s. Both ends are measured from the stored rest height, not from the present position, so
        // repeated hand-overs do not make it drift.
        p.y = iceCreamRestY + 0.5f;
        t.SetLocalPosition(p);
        engine::Color c = ice->color();
        c.a = 0.0f;
        ice->SetColor(c);
        tween::LocalMoveY(t, iceCreamRestY, 0.15f).SetEase(engine::Ease::OutSine);
        tween::Fade(*ice, 1.0f, 0.15f);
    } else {
        tween::LocalMoveY(t, iceCreamRestY + 0.5f, 0.15f).SetEase(engine::Ease::InSine);
        // The object is switched off only once the fade is through, or the upward move and the
        // fade would not be seen.
        tween::Fade(*ice, 0.0f, 0.15f).OnComplete(*this, [this] { HideIceCream(); });
    }
}

void WaitOrientationMainActorController::HideIceCream() {
    if (auto* ice = iceCream.get()) ice->gameObject().SetActive(false);
}

void WaitOrientationMainActorController::PunchIceCream() {
    if (auto* ice = iceCream.get()) tween::PunchScale(ice->transform(), {0.15f, 0.15f, 0}, 0.2f, 10, 1.0f);
}

void WaitOrientationMainActorController::OnShadingStateChanged(EShadingState state) {
    auto material = DrawnMaterial();
    if (!material) return;
    // The id holds the instance id, so the kill below stops this figure's running tint change
    // only. When Adam crosses the edge of the shade within the second a change takes, the old
    // tween would otherwise keep writing the same colour against the new one.
    const std::string id = "L039Tint" + std::to_string(GetInstanceID());
    tween::Kill(id);
    engine::Color to = state == EShadingState::NoShading ? Container::NoShadingColor() : inShadeColor;
    // The shade and the sun change only the figure's colour: this engine's tint multiplies the
    // alpha too, so the target keeps full alpha (a fourth component of 0 would hide Adam).
    to.a = 1.0f;
    tween::MaterialColor(material, "_Tint", to, 1.0f).SetId(id).SetTarget(*this);
}

void WaitOrientationMainActorController::OnSweatingChanged(bool sweating) { SetActive(sweatParticle.get(), sweating); }

void WaitOrientationMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Colliders without the area component are ignored, and entering an area for the view already
    // shown changes nothing, as the command drops an equal value.
    if (auto* area = other.gameObject().GetComponent<Container::Interaction::VirtualCameraAreaDetector>())
        SendWhileLive(Container::Command::ChangeCurrentCameraCommand(area->targetCamera));
}

}  // namespace Codes::Levels::L039
