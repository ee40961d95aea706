/*
 * Places crack pictures on a screen, drawing them from a pool filled at start. HitAtRandomPos
 * picks a point and passes it to HitAtPosition, which chooses a template, gets a copy from
 * TakeCrack, fades it in and updates the count that drives the long crack lines.
 */
#include "Codes/Levels/L054/Gameplay/HitScreenControl.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L054::Gameplay {

void HitScreenControl::Start() {
    waitingCracks_.resize(crackPrefabs.size());
    for (size_t i = 0; i < crackPrefabs.size(); ++i) {
        // A missing template keeps an empty list at its index, so waitingCracks_ and crackPrefabs
        // stay aligned.
        if (!crackPrefabs[i] || preparedCracks <= 0) continue;
        waitingCracks_[i].reserve(static_cast<size_t>(preparedCracks));
        for (int n = 0; n < preparedCracks; ++n) {
            engine::GameObject& copy = engine::Instantiate(*crackPrefabs[i], &transform(), false);
            // Its own material now, not on the hit.
            if (auto* picture = copy.GetComponentInChildren<engine::SpriteRenderer>()) picture->material();
            copy.SetActive(false);
            waitingCracks_[i].emplace_back(&copy.transform());
        }
    }
}

// The index must name a non-null template, which HitAtPosition checks first, because the fallback
// dereferences it. Before Start has run there are no lists, and a new copy is made.
engine::GameObject& HitScreenControl::TakeCrack(int index) {
    if (static_cast<size_t>(index) < waitingCracks_.size()) {
        auto& waiting = waitingCracks_[static_cast<size_t>(index)];
        while (!waiting.empty()) {
            engine::Transform* copy = waiting.back().get();
            waiting.pop_back();
            // An empty reference is dropped and the next waiting copy is tried.
            if (!copy) continue;
            copy->SetAsLastSibling();
            copy->gameObject().SetActive(true);
            return copy->gameObject();
        }
    }
    return engine::Instantiate(*crackPrefabs[static_cast<size_t>(index)], &transform(), false);
}

void HitScreenControl::HitAtPosition(const engine::Vector2& position) {
    const int count = static_cast<int>(crackPrefabs.size());
    const int index = engine::Random::Range(0, count);
    // With an empty list count is 0, so the bounds test fails and the vector is not read.
    const engine::Prefab* prefab = index < count ? crackPrefabs[static_cast<size_t>(index)].get() : nullptr;
    if (!prefab) {
        MorvLib::Core::Logger::D::Err(name() + " : HitScreenControl has no crack template to copy, the hit is dropped");
        return;
    }
    engine::GameObject& crack = TakeCrack(index);
    crack.transform().SetLocalPosition({position.x, position.y, 0.0f});
    crack.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)));
    auto* picture = crack.GetComponentInChildren<engine::SpriteRenderer>();
    // A copy without a sprite renderer or material skips the fade but still counts as a hit.
    if (auto material = picture ? picture->material() : nullptr) {
        // Set to 0 first so the tween to 1 starts from dark whatever value the material came with.
        material->SetFloat(kIntensity, 0.0f);
        engine::tween::MaterialFloat(*picture, kIntensity, 1.0f, kIntensityTime);
    }
    ++hitCount;
    if (hitCount >= 5)
        if (auto* group = crackLineGroupControl.get()) group->ShowLine(hitCount);
}

void HitScreenControl::HitAtRandomPos() {
    // With the default bounds, a draw of x = 3 and y = -2 puts the crack at local (3, -2, 0).
    const float x = engine::Random::Range(leftBoundary, rightBoundary);
    const float y = engine::Random::Range(downBoundary, topBoundary);
    HitAtPosition({x, y});
    if (auto* vcam = vcamInteraction.get())
        engine::tween::ShakePosition(vcam->transform(), kShakeDuration, kShakeStrength,
                                     {.vibrato = kShakeVibrato, .randomness = kShakeRandomness, .snapping = false, .fadeOut = true,
                                      .mode = engine::ShakeRandomness::Full});
}

}  // namespace Codes::Levels::L054::Gameplay
