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

void HitScreenControl::HitAtPosition(const engine::Vector2& position) {
    const int count = static_cast<int>(crackPrefabs.size());
    const int index = engine::Random::Range(0, count);
    const engine::Prefab* prefab = index < count ? crackPrefabs[static_cast<size_t>(index)].get() : nullptr;
    if (!prefab) {
        MorvLib::Core::Logger::D::Err(name() + " : HitScreenControl has no crack template to copy, the hit is dropped");
        return;
    }
    engine::GameObject& crack = engine::Instantiate(*prefab, &transform(), false);
    crack.transform().SetLocalPosition({position.x, position.y, 0.0f});
    crack.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)));
    auto* picture = crack.GetComponentInChildren<engine::SpriteRenderer>();
    if (auto material = picture ? picture->material() : nullptr) {
        material->SetFloat(kIntensity, 0.0f);
        engine::tween::MaterialFloat(*picture, kIntensity, 1.0f, kIntensityTime);
    }
    ++hitCount;
    if (hitCount >= 5)
        if (auto* group = crackLineGroupControl.get()) group->ShowLine(hitCount);
}

void HitScreenControl::HitAtRandomPos() {
    const float x = engine::Random::Range(leftBoundary, rightBoundary);
    const float y = engine::Random::Range(downBoundary, topBoundary);
    HitAtPosition({x, y});
    if (auto* vcam = vcamInteraction.get())
        engine::tween::ShakePosition(vcam->transform(), kShakeDuration, kShakeStrength,
                                     {.vibrato = kShakeVibrato, .randomness = kShakeRandomness, .snapping = false, .fadeOut = true,
                                      .mode = engine::ShakeRandomness::Full});
}

}  // namespace Codes::Levels::L054::Gameplay
