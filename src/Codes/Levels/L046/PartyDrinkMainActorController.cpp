/*
 * Turns pouring and pressing into a repeating drink cycle. Wine raises wineAmount, a press asks
 * the model to start the drink, and the model's return to "not drinking" empties the cup and hands
 * input back after a delay. The controller does not end a drink by itself: it sends the command
 * and waits for IsAdamDrinking to change. Johnny's leaving breaks the cycle through johnnyHasLeft
 * and starts a chain of timer, throw-up, fade and the "End" trigger.
 */
#include "Codes/Levels/L046/PartyDrinkMainActorController.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L046/ThrowUpLineControl.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

const int PartyDrinkMainActorController::TintPropertyId = engine::Shader::PropertyToID("_Tint");

namespace {
void ShowL046Part(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Falls back to 2 seconds when there is no live model to ask.
float TransitionOf(Container::Model::PartyDrinkModel* model) { return model ? model->TransitionDuration : 2.0f; }
}  // namespace

void PartyDrinkMainActorController::InitActor() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SetInput(true);
    // Must be taken before IsAdamDrinking is followed: that subscription runs
    // OnDrinkingChanged(false) at once, which writes restLocalPosition back to the transform. The
    // skeleton transform is looked up early for the same reason, as the handler punches it.
    restLocalPosition = transform().localPosition();
    if (auto* bubble = thinkingBubble.get()) bubble->SetLocalScale({0, 0, 0});
    if (auto* spine = spineBaseController.get()) skeletonTransform = &spine->transform();
    if (auto* line = throwUpLineControl.get()) line->gameObject().SetActive(false);
    ShowL046Part(drunkEffects.get(), false);
    wineAmount.Subscribe(*this, [this](float amount) { OnWineAmountChanged(amount); });
    Container::PartyDrinkContainer::StartingModel()->IsAdamDrinking.Subscribe(*this, [this](bool drinking) { OnDrinkingChanged(drinking); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyJohnnyWalkAwayArgs>(
        *this, [this](const Container::Event::NotifyJohnnyWalkAwayArgs& e) { OnJohnnyWalkAway(e.walkAwayDuration); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// Keeps inputOn_ in step with the base class's switch, so that IsInputOn reports the last request
// made here.
void PartyDrinkMainActorController::SetInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void PartyDrinkMainActorController::ChangeWineAmount(float amount) {
    const float before = wineAmount.Value();
    // The limit is tested on the amount before pouring, so the last portion may carry the total
    // slightly past full.
    if (before >= fullWineAmount) return;
    wineAmount.SetValue(before + amount);
    if (before <= 0.0f && wineAmount.Value() > 0.0f) D::Info("L046: wine pours into Adam's cup");
    if (wineAmount.Value() >= fullWineAmount) D::Info(engine::Format("L046: Adam's cup is full ({0})", wineAmount.Value()));
}

void PartyDrinkMainActorController::OnWineAmountChanged(float amount) {
    // Can end a little above 1 after the last portion: 300.3 / 300 gives 1.001.
    const float percent = amount / fullWineAmount;
    if (auto* wine = wineInCup.get()) wine->SetLocalScale({1.0f, percent, 1.0f});
    SendWhileLive(Container::Command::ChangeWinePercentCommand(percent));
}

void PartyDrinkMainActorController::PerformInteraction(bool pressed) {
    // Releases are ignored, and so is a press on an empty cup.
    if (!pressed || !(wineAmount.Value() > 0.0f)) return;
    StartDrinking();
    ++numberOfDrinks;
    D::Info(engine::Format("L046: Adam drinks, drink {0}", numberOfDrinks));
    // Tests for equality, so the command goes out for one drink alone: with 2, the first drink
    // sends nothing, the second sends it and the third is silent again. ApplyRedFace compares with
    // "less than" instead and so repeats on later drinks.
    if (numberOfDrinks == redFaceDrinkNumber) {
        D::Info("L046: Adam gets drunk");
        SendWhileLive(Container::Command::AdamGetDrunkCommand());
    }
}

void PartyDrinkMainActorController::SetSkin(const std::string& skin) {
    auto* spine = spineBaseController.get();
    if (spine && spine->skeletonAnimation.get()) spine->SetSkin(skin);
}

void PartyDrinkMainActorController::PunchSkeleton() {
    auto* t = skeletonTransform.get();
    if (!t) return;
    tween::PunchScale(*t, {0.02f, 0.05f, 0.0f}, 0.2f, 10, 1.0f).SetTarget(*t);
}

// Leaves wineAmount as it is; the cup is emptied when the drink ends. The command goes last, so
// the pose is changed and input is off before the model hears of the drink.
void PartyDrinkMainActorController::StartDrinking() {
    ShowL046Part(cup.get(), false);
    SetSkin(drinkingSkin);
    ShowL046Part(drunkEffects.get(), false);
    PunchSkeleton();
    if (auto* pulse = scaleControl.get()) pulse->scaleFrequency = drinkingPulseFrequency;
    SetInput(false);
    SendWhileLive(Container::Command::ChangeAdamDrinkingCommand(true));
}

void PartyDrinkMainActorController::OnDrinkingChanged(bool drinking) {
    // The start of a drink needs nothing here, since StartDrinking has already set the pose.
    if (drinking) return;
    ShowL046Part(cup.get(), true);
    SetSkin(holdingCupSkin);
    PunchSkeleton();
    transform().SetLocalPosition(restLocalPosition);
    if (auto* pulse = scaleControl.get()) pulse->scaleFrequency = restingPulseFrequency;
    // Setting zero runs OnWineAmountChanged when wine was left, which flattens the wine and
    // reports 0 percent.
    wineAmount.SetValue(0.0f);
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { ApplyRedFace(); });
    RxTimerExtension::AttachRxTimer(*this, TransitionOf(Container::PartyDrinkContainer::LiveModel()), [this] { RestoreInputAfterDrink(); });
}

void PartyDrinkMainActorController::ApplyRedFace() {
    if (numberOfDrinks < redFaceDrinkNumber) return;
    if (auto* head = headMesh.get()) {
        auto current = head->sharedMaterial();
        // Tints a copy, because changing the shared material would colour whatever else uses it.
        // On later drinks the head already carries a copy, and that one is copied in turn. A head
        // without a material gets a new one.
        auto copy = current ? std::make_shared<engine::Material>(*current) : std::make_shared<engine::Material>();
        copy->name = "HeadReplacementMaterial";
        copy->SetColor(TintPropertyId, faceRedColor);
        headReplacementMaterial = copy;
        head->SetSharedMaterial(copy);
    }
    ShowL046Part(drunkEffects.get(), true);
    D::Info("L046: Adam's face turns red");
}

void PartyDrinkMainActorController::RestoreInputAfterDrink() {
    // Checked when the timer fires, not when it is started: Johnny may leave in between, and input
    // would otherwise come back on after OnJohnnyWalkAway had turned it off.
    if (johnnyHasLeft) return;
    SetInput(true);
    D::Info("L046: Adam holds out his cup");
}

void PartyDrinkMainActorController::OnInteractionEnter() {
    auto* bubble = thinkingBubble.get();
    if (!bubble) return;
    // The idle scaling is enabled when the growth has finished, so the two do not run together.
    // The bubble is looked up again in the callback because it may have gone during that second.
    tween::Scale(*bubble, 1.0f, 1.0f).SetEase(engine::Ease::OutBack).SetTarget(*bubble).OnComplete(*this, [this] {
        if (auto* b = thinkingBubble.get())
            if (auto* idle = b->gameObject().GetComponent<Common::IdleScaleControl>()) idle->SetEnabled(true);
    });
}

void PartyDrinkMainActorController::OnJohnnyWalkAway(float delay) {
    D::Info(engine::Format("L046: Johnny walks away; Adam throws up in {0} s", delay));
    SetInput(false);
    // Stops a RestoreInputAfterDrink timer that is already running from undoing the line above.
    johnnyHasLeft = true;
    RxTimerExtension::AttachRxTimer(*this, delay, [this] { ThrowUp(); });
}

void PartyDrinkMainActorController::ThrowUp() {
    thrownUp_ = true;
    D::Info("L046: Adam throws up");
    if (auto* head = headMesh.get()) head->gameObject().SetActive(false);
    if (auto* separator = skeletonRenderSeparator.get())
        if (auto* skeleton = separator->gameObject().GetComponent<engine::SkeletonAnimation>()) skeleton->SetEnabled(false);
    ShowL046Part(cup.get(), false);
    ShowL046Part(drunkEffects.get(), false);
    if (auto* line = throwUpLineControl.get()) {
        // Shown before the punch. The line's holder stays hidden until EndAfterThrowUp drops the
        // end point.
        line->gameObject().SetActive(true);
        tween::PunchScale(line->transform(), {0.02f, 0.02f, 0.02f}, 0.25f, 10, 1.0f).SetEase(engine::Ease::InOutSine).SetTarget(line->transform());
    }
    auto* picture = jessiInBubble.get();
    if (!picture) {
        EndAfterThrowUp();
        return;
    }
    // The tween's callbacks reach the picture through this reference and check it at each step,
    // since the picture may go before the fade is over.
    engine::Ref<engine::SpriteRenderer> ref(picture);
    tween::ToAlpha([ref] { return ref.get() ? ref->color() : engine::Color::white(); },
                   [ref](engine::Color c) {
                       if (auto* r = ref.get()) r->SetColor(c);
                   },
                   0.0f, 0.5f)
        .SetTarget(*picture)
        .OnComplete(*this, [this] { EndAfterThrowUp(); });
}

void PartyDrinkMainActorController::EndAfterThrowUp() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Without a GameManager the trigger carries a null flow.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
    if (auto* line = throwUpLineControl.get()) line->DropEndPoint();
}

// Worked through with a range of -45 to 45: a hand at 350 becomes -10 and gives 10; a hand at 60
// is clamped to 45 and gives 315; a hand at 300 becomes -60, is clamped to -45 and gives 45. Zero
// is handled apart, so the result is 0 and not 360.
float PartyDrinkMainActorController::CupAngleFor(float handAngle, const MorvLib::Types::MinMaxFloat& range) {
    float a = handAngle;
    if (a > 180.0f) a -= 360.0f;
    float c = a < range.Min ? range.Min : (a > range.Max ? range.Max : a);
    if (c > 0.0f) return 360.0f - std::fmod(c, 360.0f);
    return c == 0.0f ? 0.0f : -c;
}

void PartyDrinkMainActorController::KeepCupLevel() {
    auto* c = cup.get();
    if (!c) return;
    auto euler = c->localEulerAngles();
    // Replaces z alone; the cup's x and y angles are written back as read.
    euler.z = CupAngleFor(transform().localEulerAngles().z, cupRotationRange);
    c->SetLocalEulerAngles(euler);
}

void PartyDrinkMainActorController::Update() {
    AbstractHandMainActorController::Update();
    // Runs after the base update, so it reads the hand's angle as that update left it.
    KeepCupLevel();
}

}  // namespace Codes::Levels::L046
