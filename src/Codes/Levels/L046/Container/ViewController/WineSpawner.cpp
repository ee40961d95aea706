#include "Codes/Levels/L046/Container/ViewController/WineSpawner.h"

#include <cmath>
#include <stdexcept>

#include "Codes/Levels/L046/PartyDrinkMainActorController.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L046::Container::ViewController {

void WineSpawner::Start() {
    const auto p = transform().position();
    startX = currentX = p.x;
    startY = currentY = p.y;
    ApplyDropSettings();
}

void WineSpawner::ApplyDropSettings() {
    shakePhase = 0.0f;
    spawnedCount = 0;
    spawnTimer = 0.0f;
    isSpawning = false;
    if (auto* quad = renderQuad.get())
        if (auto* r = quad->gameObject().GetComponent<engine::Renderer>())
            if (auto m = r->sharedMaterial()) m->SetFloat("_Opacity", opacity);
    template_.drag = dropDrag;
    template_.gravityScale = dropGravityScale;
    material_->friction = dropFriction;
    material_->bounciness = dropBounciness;
    template_.lifetime = destroyAfterSeconds;
    template_.minX = BoundMinX;
    template_.maxX = BoundMaxX;
    template_.minY = BoundMinY;
    template_.maxY = BoundMaxY;
    template_.destroyOutsideBounds = destroyOutsideBound;
}

void WineSpawner::StartSpawning() {
    if (!DropsParent.get()) DropsParent = &engine::GameObject::Create("Drops");
    isSpawning = true;
}

void WineSpawner::StopSpawning() {
    isSpawning = false;
    ApplyDropSettings();
}

void WineSpawner::Reset() {
    isSpawning = false;
    ApplyDropSettings();
    if (auto* parent = DropsParent.get()) {
        auto& t = parent->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) engine::Destroy(&t.GetChild(i)->gameObject());
    }
}

void WineSpawner::Update() {
    if (!isSpawning) return;
    if (shakingX || shakingY) ShakeSpawnPoint();
    if (spawnTimer < timeBetweenSpawning / 1000.0f) {
        spawnTimer += engine::Time::deltaTime();
        return;
    }
    // A batch ends where the spawner stops itself, at dropsCount.
    for (int i = 0; i < dropNumberEachSpawn && isSpawning; ++i) SpawnDrop();
    spawnTimer = 0.0f;
}

void WineSpawner::ShakeSpawnPoint() {
    shakePhase += engine::Time::deltaTime() * shakingSpeed;
    const float offset = shakingRange * std::fabs(std::sin(shakePhase));
    currentX = shakingX ? startX + offset : startX;
    currentY = shakingY ? startY + offset : startY;
    const auto p = transform().position();
    transform().SetPosition({currentX, currentY, p.z});
}

void WineSpawner::SpawnDrop() {
    if (spawnedCount >= dropsCount) {
        isSpawning = false;
        ApplyDropSettings();
        return;
    }
    const auto p = transform().position();
    const float x = p.x + engine::Random::Range(-randomSpawnRange, randomSpawnRange);
    const float y = p.y + engine::Random::Range(-randomSpawnRange, randomSpawnRange);
    engine::GameObject* drop = nullptr;
    if (waterDropTemplate) {
        drop = &engine::Instantiate(*waterDropTemplate, engine::Vector3{x, y, 0.0f}, engine::Quaternion::identity());
    } else {
        drop = &engine::GameObject::Create("Drop");
        drop->transform().SetPosition({x, y, 0.0f});
    }
    if (auto* r = drop->GetComponent<engine::Renderer>(); r && dropMaterial) r->SetSharedMaterial(dropMaterial);
    if (auto* parent = DropsParent.get()) drop->transform().SetParent(&parent->transform(), true);
    drop->SetName(engine::Format("Drop {0}", spawnedCount + 1));
    const float size = engine::Random::Range(minDropSize, maxDropSize);
    drop->transform().SetLocalScale({size, size, size});
    auto* body = drop->GetComponent<engine::Rigidbody2D>();
    if (body) {
        body->SetDrag(template_.drag);
        body->SetAngularDrag(template_.drag);
        body->SetGravityScale(template_.gravityScale);
        body->SetSharedMaterial(material_);
        if (useForce) body->AddForce({forcePower * forceDirectionX, forcePower * forceDirectionY}, engine::ForceMode2D::Impulse);
    }
    if (auto* life = drop->GetComponent<engine::DropSelfDestroy2D>()) {
        life->lifetime = template_.lifetime;
        life->SetBounds(template_.minX, template_.maxX, template_.minY, template_.maxY);
        life->destroyOutsideBounds = template_.destroyOutsideBounds;
    }
    ++spawnedCount;
}

void WineSpawner::RequireDrainingDrops(const WineSpawner& spawner, const engine::Transform* dropsHolder) {
    if (!spawner.destroyOutsideBound || !(spawner.BoundMinX < spawner.BoundMaxX) || !(spawner.BoundMinY < spawner.BoundMaxY))
        throw std::invalid_argument("WineSpawner: the drops need bounds outside which they are destroyed");
    if (!dropsHolder || !spawner.DropsParent.get() || &spawner.DropsParent->transform() != dropsHolder)
        throw std::invalid_argument("WineSpawner: the drops must live under the glass's drops holder");
}

void WineParticleTrigger::OnParticleCollision(engine::GameObject& other) {
    if (auto* adam = other.GetComponent<PartyDrinkMainActorController>()) adam->ChangeWineAmount(kWinePerHit);
}

}  // namespace Codes::Levels::L046::Container::ViewController
