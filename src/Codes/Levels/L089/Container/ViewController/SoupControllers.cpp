/*
 * Models the pot as temperature, water level and colour weights, and picks the final bowl from the
 * result. Each frame the soup heats up, loses water in proportion to its temperature and moves its
 * surface down, while food pieces call in to cool it, tint it and read its height and cooking
 * factor. When the water runs out, the weights and whether food is left go out once as a command.
 * The end-state controller receives them as an event and chooses the sprites.
 */
#include "Codes/Levels/L089/Container/ViewController/SoupControllers.h"

#include <algorithm>

#include "Codes/Levels/L089/Container/ViewController/ClippableItemController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L089::Container::ViewController {

using MorvLib::Core::Logger::D;

namespace {
constexpr MorvLib::Types::MinMaxFloat kTemperatureRange{0.0f, 1.0f};
constexpr float kBoilTweenTime = 1.0f;
}  // namespace

void SoupTriggerController::Start() {
    currentSoupColor = defaultSoupColor;
    potItems.clear();
    if (auto* sound = soundControl.get()) sound->PlayWaterBoilSound();
}

void SoupTriggerController::Update() { Step(engine::Time::deltaTime()); }

// Heating comes before evaporation, so the water loss uses this frame's temperature. At a decrease
// speed of 0.01 and a temperature of 0.5 the level loses 0.005 a second, and at temperature 0 it
// loses nothing.
void SoupTriggerController::Step(float deltaTime) {
    if (currentSoupTemperature < 1.0f) {
        currentSoupTemperature += temperatureIncreaseSpeed * deltaTime;
        // Boiling starts on the frame that reaches 1; the temperature is then held at exactly 1,
        // and this block rests until DecreaseTemperature lowers it.
        if (currentSoupTemperature >= 1.0f) {
            D::Info("soup is boiling!");
            currentSoupTemperature = 1.0f;
            StartBoiling();
        }
    }
    if (waterLevel > 0.0f) {
        waterLevel -= waterLevelIndicatorDecreaseSpeed * deltaTime * currentSoupTemperature;
        // The level landing on exactly 0 ends the soup as surely as passing below it.
        if (waterLevel <= 0.0f && !sentEnd_) {
            waterLevel = 0.0f;
            // Set before the command goes out, so the end is sent once even if the level were
            // raised above 0 again.
            sentEnd_ = true;
            SendWhileLive(Command::EndStateCommand(engine::Vector3(defaultWeight, chocolateWeight, pepperWeight), HasFoodInPot()));
            D::Info("TO END");
        }
    }
    if (auto* sound = soundControl.get()) sound->SetWaterBoilRtpc(currentSoupTemperature, kTemperatureRange);
    auto p = transform().localPosition();
    // The clamp keeps the surface between its two heights whatever the level is. With heights of
    // -1 and 1, a level of 0.25 puts it at -0.5.
    p.y = waterLevelYMin + (waterLevelYMax - waterLevelYMin) * std::clamp(waterLevel, 0.0f, 1.0f);
    // GetSoupHeight starts from this transform, so the line at which pieces float sinks together
    // with the water.
    transform().SetLocalPosition(p);
}

float SoupTriggerController::GetSoupHeight() const {
    const auto* box = boxCollider2D.get();
    const float y = transform().position().y;
    if (!box) return y;
    return y + transform().lossyScale().y * (box->offset().y + box->size().y * 0.5f);
}

float SoupTriggerController::GetCookSpeedModifier() const {
    return cookSpeedModifierMin + (cookSpeedModifierMax - cookSpeedModifierMin) * std::clamp(currentSoupTemperature, 0.0f, 1.0f);
}

void SoupTriggerController::DecreaseTemperature(float amount) {
    currentSoupTemperature = std::max(0.0f, currentSoupTemperature - amount);
    // This runs for any result below 1, including soup that was not boiling. Once under 1, the
    // soup heats again in Step: at 0.1 a second, a loss of 0.05 from the boil is made up in half a
    // second.
    if (currentSoupTemperature < 1.0f) {
        D::Info("soup is not boiling!");
        StopBoiling();
    }
}

// Each raw chocolate piece in the soup makes its own call, so two pieces add weight twice as fast.
// The weight is never taken back when a piece leaves.
void SoupTriggerController::UpdateChocolateColor() {
    chocolateWeight += chocolateWeightIncreaseSpeed * engine::Time::deltaTime();
    ApplySoupColor();
}

void SoupTriggerController::UpdatePepperColor() {
    pepperWeight += pepperWeightIncreaseSpeed * engine::Time::deltaTime();
    ApplySoupColor();
}

void SoupTriggerController::StartBoiling() {
    TweenSurface(0.12f, 3.0f, 10.0f);
    Emit(true);
}

void SoupTriggerController::StopBoiling() {
    TweenSurface(0.08f, 1.0f, 3.0f);
    Emit(false);
}

void SoupTriggerController::TweenSurface(float scale, float wave, float speed) {
    auto* deformer = surfaceDeformer.get();
    if (!deformer) return;
    // The tweens outlive this call, so their lambdas hold a handle. If the deformer goes away
    // meanwhile, reading gives 0 and writing does nothing.
    engine::Ref<engine::deform::SineWave> d(deformer);
    engine::tween::To([d] { return d ? d->scale() : 0.0f; }, [d](float v) { if (d) d->SetScale(v); }, scale, kBoilTweenTime)
        .SetTarget(*deformer);
    engine::tween::To([d] { return d ? d->wave() : 0.0f; }, [d](float v) { if (d) d->SetWave(v); }, wave, kBoilTweenTime)
        .SetTarget(*deformer);
    engine::tween::To([d] { return d ? d->speed() : 0.0f; }, [d](float v) { if (d) d->SetSpeed(v); }, speed, kBoilTweenTime)
        .SetTarget(*deformer);
}

void SoupTriggerController::Emit(bool on) {
    for (auto* particles : {bubbleParticle.get(), vaporParticle.get()}) {
        if (!particles) continue;
        particles->emission.enabled = on;
        // A system that is already playing is not started again. Switching off disables emission
        // alone and does not stop the system.
        if (on && !particles->isPlaying()) particles->Play();
    }
}

// The colour is worked out from the three base colours each time, not from the current one, so the
// order in which food was added does not matter. With weights 1, 1 and 2 and channel values 0.8,
// 0.4 and 0.2, the channel becomes (0.8 + 0.4 + 0.4) / 4 = 0.4. The sum of the weights must not be
// 0, which a positive defaultWeight ensures as long as the other two are not negative.
void SoupTriggerController::ApplySoupColor() {
    const float total = defaultWeight + chocolateWeight + pepperWeight;
    const auto mix = [&](float d, float c, float p) { return (d * defaultWeight + c * chocolateWeight + p * pepperWeight) / total; };
    const auto& a = defaultSoupColor;
    const auto& c = chocolateSoupColor;
    const auto& p = pepperSoupColor;
    currentSoupColor = engine::Color(mix(a.r, c.r, p.r), mix(a.g, c.g, p.g), mix(a.b, c.b, p.b), mix(a.a, c.a, p.a));
    for (auto& r : soupMeshRendererList) {
        auto* renderer = r.get();
        if (!renderer) continue;
        if (auto material = renderer->material()) material->SetColor(kTintProperty, currentSoupColor);
    }
}

// The list can still hold handles of destroyed pieces, so its size alone would not tell.
bool SoupTriggerController::HasFoodInPot() const {
    return std::any_of(potItems.begin(), potItems.end(), [](const auto& item) { return item.get() != nullptr; });
}

void SoupTriggerController::UpdatePotList(engine::Collider2D& collider, bool leaving) {
    std::erase_if(potItems, [](const auto& item) { return item.get() == nullptr; });
    auto* item = collider.gameObject().GetComponent<ClippableItemController>();
    // Soluble pieces and pepper are never listed, so a pot holding nothing else counts as having
    // no food.
    if (!item || !item->CanBeAddedIntoPotList()) return;
    auto it = std::find_if(potItems.begin(), potItems.end(), [item](const auto& held) { return held.get() == item; });
    if (leaving) {
        if (it != potItems.end()) potItems.erase(it);
    } else if (it == potItems.end()) {
        potItems.push_back(item);
    }
}

// Pepper is measured against a fixed threshold, not against the amount of chocolate, and reaching
// it exactly gives the pepper bowl. Without chocolate, any pepper above 0 is enough.
EndStateSoupColorController::EBowl EndStateSoupColorController::ChooseBowl(float c, float p) {
    if (c > 0.0f) return p < kPepperOverChocolate ? EBowl::Chocolate : EBowl::Pepper;
    return p > 0.0f ? EBowl::Pepper : EBowl::Default;
}

void EndStateSoupColorController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyEndStateArgs>(*this, [this](const Event::NotifyEndStateArgs& e) { OnEndState(e); });
    if (auto* holder = spritesHolder.get()) holder->gameObject().SetActive(false);
}

void EndStateSoupColorController::OnEndState(const Event::NotifyEndStateArgs& e) {
    if (auto* holder = spritesHolder.get()) holder->gameObject().SetActive(true);
    // The default pair is set first, so the Default case has nothing to do.
    std::shared_ptr<engine::Sprite> soup = defaultSoupSprite, food = defaultFoodSprite;
    switch (ChooseBowl(e.SoupWeights.y, e.SoupWeights.z)) {
        case EBowl::Chocolate:
            soup = chocolateSoupSprite;
            food = chocolateFoodSprite;
            break;
        case EBowl::Pepper:
            soup = pepperSoupSprite;
            food = pepperFoodSprite;
            Kit::UnlockAchievement("L089_A1", {.logFirst = true});
            break;
        case EBowl::Default:
            break;
    }
    if (auto* r = soupSpriteRenderer.get()) r->SetSprite(soup);
    if (auto* r = foodSpriteRenderer.get()) {
        r->SetSprite(food);
        // Just the food sprite's object is hidden for an empty pot; the soup in the bowl still
        // shows.
        if (!e.HasFoodInPot) r->gameObject().SetActive(false);
    }
}

}  // namespace Codes::Levels::L089::Container::ViewController
