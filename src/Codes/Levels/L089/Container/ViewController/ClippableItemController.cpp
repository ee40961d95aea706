/*
 * Simulates a piece of food through callbacks that share the soup handle: entering the soup
 * trigger sets it, leaving clears it, and cooking and buoyancy work while it is set. The frame
 * update advances cookProgress and the colour; the physics step applies the float force and
 * shrinks soluble pieces by that same progress. The piece also acts on the pot, cooling it on
 * entry and tinting it while raw.
 */
#include "Codes/Levels/L089/Container/ViewController/ClippableItemController.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L089/Container/ViewController/FoodTowerControllers.h"
#include "Codes/Levels/L089/Container/ViewController/SoupControllers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L089::Container::ViewController {

namespace {
SoupTriggerController* SoupOf(engine::Collider2D& other) { return other.gameObject().GetComponent<SoupTriggerController>(); }
}  // namespace

void ClippableItemController::Start() {
    // The raw force applies until Cook finds the piece well cooked and swaps in floatForceMax.
    floatForce = floatForceMin;
    gameObject().AddComponent<BuildTowerSingleFoodController>();
    soundControl = engine::FindObjectOfType<Gameplay::L089SoundControl>();
}

// Force and drag meet at both edges of the band, where s is 0 and 1, so a bobbing piece feels no
// jump. With the surface at 0, radius 1, y 0.5 and the default raw force of 5, s is 0.25, the
// force 1.25 and the drag 1.125. A radius of 0 never gets to the division, since the band is then
// empty.
ClippableItemController::Buoyancy ClippableItemController::BuoyancyAt(float y, float h) const {
    const float r = itemRadius;
    if (y > h + r) return {0.0f, inAirDrag};
    if (y > h - r) {
        const float s = (h + r - y) / (2 * r);
        return {floatForce * s, inAirDrag + (inSoupDrag - inAirDrag) * s};
    }
    return {floatForce, inSoupDrag};
}

void ClippableItemController::Update() { Cook(engine::Time::deltaTime()); }

void ClippableItemController::Cook(float deltaTime) {
    auto* pot = soup.get();
    // Progress stops growing once the piece is well cooked, but the last step can carry it past 1,
    // which is why the colour blend clamps it. At cookSpeed 3 and a pot factor of 0.1 it gains 0.3
    // a second and is done after about 3.3 seconds.
    if (!isWellCooked && pot) {
        cookProgress += cookSpeed * pot->GetCookSpeedModifier() * deltaTime;
        if (cookProgress >= 1.0f) {
            isWellCooked = true;
            floatForce = floatForceMax;
        }
    }
    if (auto* sprite = spriteRenderer.get()) {
        const float t = std::clamp(cookProgress, 0.0f, 1.0f);
        const auto& a = rawColor;
        const auto& b = wellCookedColor;
        sprite->SetColor(engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t));
    }
}

void ClippableItemController::FixedUpdate() {
    if (auto* pot = soup.get()) {
        const Buoyancy b = BuoyancyAt(transform().position().y, pot->GetSoupHeight());
        if (auto* body = rigidbody2D.get()) {
            body->SetDrag(b.drag);
            if (b.force > 0.0f) body->AddForce({0.0f, b.force});
        }
    }
    if (!isSoluble) return;
    // Steps 1, 3, 5, ... of the piece's life.
    skipScaleStep = !skipScaleStep;
    if (skipScaleStep) Dissolve();
}

// The scale comes straight from cookProgress, so a piece at 0.75 is drawn at a quarter of full
// scale, and one that is well cooked has scale 0 and is destroyed.
void ClippableItemController::Dissolve() {
    const float scale = std::clamp(1.0f - cookProgress, 0.0f, 1.0f);
    transform().SetLocalScale({scale, scale, scale});
    if (scale <= kDissolvedScale) engine::Destroy(gameObject());
}

// Rising counts like falling because the sign is dropped; a piece without a body reports 0.
float ClippableItemController::FallSpeed() const {
    const auto* body = rigidbody2D.get();
    return body ? std::fabs(body->velocity().y) : 0.0f;
}

void ClippableItemController::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (!other || other == &gameObject()) return;
    if (auto* piece = other->GetComponent<ClippableItemController>()) {
        if (IsInSoup() || piece->IsInSoup()) return;
    } else if (other->GetComponent<Gameplay::GroundDetector>()) {
        if (IsInSoup()) return;
    } else {
        return;
    }
    if (auto* sound = soundControl.get()) sound->PlayFoodTouchSound(FallSpeed(), kKnockSpeedRange);
}

void ClippableItemController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* pot = SoupOf(other);
    if (!pot) return;
    if (auto* sound = soundControl.get()) sound->PlayWaterDropSound(FallSpeed(), kDropSpeedRange);
    // Every chocolate entry asks for the unlock; only the first one unlocks it.
    if (itemType == EClippableItemType::Chocolate) Kit::UnlockAchievement("L089_A0", {.logFirst = true});
    soup = pot;
    // The cooling is charged on each entry: at the default 0.05, a piece dropped in twice takes
    // off 0.1 in total, as long as the pot has that much to lose.
    pot->DecreaseTemperature(decreaseSoupTemperature);
}

void ClippableItemController::OnTriggerStay2D(engine::Collider2D& other) {
    auto* pot = SoupOf(other);
    if (!pot || isWellCooked) return;
    if (itemType == EClippableItemType::Pepper) pot->UpdatePepperColor();
    if (itemType == EClippableItemType::Chocolate) pot->UpdateChocolateColor();
}

void ClippableItemController::OnTriggerExit2D(engine::Collider2D& other) {
    // cookProgress is kept, so a piece lifted out at 0.4 goes on from 0.4 when it is dropped back
    // in.
    if (SoupOf(other)) soup = nullptr;
}

void ChocolateInJuliaHandCheck::OnTriggerStay2D(engine::Collider2D& other) {
    // The first piece seen is held, and others are passed over while it exists.
    if (first_) return;
    if (auto* item = other.gameObject().GetComponent<ClippableItemController>()) first_ = item;
}

void ChocolateInJuliaHandCheck::OnTriggerExit2D(engine::Collider2D& other) {
    if (first_ && other.gameObject().GetComponent<ClippableItemController>() == first_.get()) isFoodInHand_ = false;
}

}  // namespace Codes::Levels::L089::Container::ViewController
