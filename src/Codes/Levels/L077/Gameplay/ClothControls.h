#pragma once
// The laundry over the fire: the fire's nested rings, each piece of clothing drying and heating by
// the ring it hangs in, and the group that ends the level once every piece is dry.
//
// A piece (ClothUnitControl) each frame first dries and heats by its ring's pair of rates (nothing
// while it burns), then shows it: its sprites' materials get "_Wetness", "_Temperature" and
// "_Scorch", its droplets fade from the lowest up as it dries, and it smokes above half heat. A
// piece whose temperature passes 1 catches fire: its water is gone within half a second, it is
// scorched one step more and burns. A fire burns out after burnOutDuration: the flames stop, the
// piece is cold again and, its water gone, counts as dry; nothing is left to burn, so it does not
// catch fire again until it is soaked. A piece lowered into the fire thus costs the player a
// scorch but never the level. Soak (wet and cold again) stays for the scene to bind.
#include <string>
#include <vector>

#include "Codes/Levels/L077/Container/WaitClothDryContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L077::Gameplay {

class FireRingTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(FireRingTrigger)
    enum class FireRingType { Out = 0, Safe = 1, Dangerous = 2, Burn = 3 };
    FireRingType type = FireRingType::Out;
};

class ClothUnitControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClothUnitControl)
    using FireRingType = FireRingTrigger::FireRingType;

    // Scene data.
    engine::Ref<engine::Transform> clothTrigger;
    std::vector<engine::Ref<engine::SpriteRenderer>> clothBody;
    std::vector<engine::Ref<engine::SpriteRenderer>> droplets;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::Ref<engine::ParticleSystem> fireCoreParticle;
    float temperatureChangeWhenOut = -0.1f;
    float temperatureChangeWhenSafe = -0.2f;
    float temperatureChangeWhenDangerous = 0.15f;
    float temperatureChangeWhenBurn = 0.4f;
    float wetnessChangeWhenOut = -0.003f;
    float wetnessChangeWhenSafe = -0.008f;
    float wetnessChangeWhenDangerous = -0.03f;
    float wetnessChangeWhenBurn = -0.12f;
    float scorchStep = 0.25f;
    // How long a fire burns before it goes out (below 0: it burns until soaked).
    float burnOutDuration = 4.0f;
    engine::Color clothWetColor{0.3f, 0.4f, 0.6f, 1};
    engine::Color clothBurnColor{0.15f, 0.1f, 0.08f, 1};
    engine::Color dropletColor{0.55f, 0.75f, 1.0f, 1};
    engine::Color scorchDropletColor{0.35f, 0.3f, 0.28f, 1};

    // State.
    float temperature = 0.0f;
    float wetness = 0.6f;
    float scorch = 0.0f;
    float targetScorch = 0.0f;
    engine::Color currentDropletColor;
    bool isOnFire = false;
    bool isBurntOut = false;
    FireRingType currentRange = FireRingType::Out;

    bool IsDry() const { return !isOnFire && wetness == 0.0f; }
    void Soak();
    void OnFireRingEnter(engine::Collider2D* collider);
    void OnFireRingExit(engine::Collider2D* collider);
    // One frame's steps (public for tests).
    void UpdateHeatAndWetness(float dt);
    void UpdateVisuals();
    void CatchFire();
    void BurnOut();
    float DropletAlpha(size_t sortedIndex) const;
    float SmokeRate() const;
    const std::vector<float>& DropletBaseY() const { return dropletBaseY; }

    void Start() override;
    void Update() override;

private:
    static constexpr float dropletFadeRange = 2.0f;
    static constexpr float smokeTemperatureThreshold = 0.5f;
    static constexpr float smokeRateFactor = 6.0f;
    std::vector<float> dropletBaseY;
    float dropletBottomY = 0.0f;
    float dropletTopY = 0.0f;
    int fireCount = 0;
    std::vector<engine::Material*> materials;
};

class ClothGroupControl : public Container::WaitClothDryViewController {
public:
    ENGINE_TYPE_NAME(ClothGroupControl)

    void Start() override;
    void Update() override { CheckAllDry(); }
    void CheckAllDry();
    bool HasFinished() const { return hasFinished; }
    size_t ClothUnitCount() const { return clothUnits.size(); }

private:
    std::vector<engine::Ref<ClothUnitControl>> clothUnits;
    bool hasFinished = false;
};

}  // namespace Codes::Levels::L077::Gameplay
