/*
 * Simulates each piece of laundry as wetness, temperature and scorch, driven by the fire ring it
 * is in, and turns these values into shader, droplet and smoke settings every frame. Trigger
 * events only record the current ring; Update integrates the rates and then refreshes the visuals.
 * Overheating starts a fire, which suspends the integration until it burns out or a soak
 * completes. The group control gathers the pieces at start and sends the flow to "End" once when
 * CheckAllDry finds none still wet.
 */
#include "Codes/Levels/L077/Gameplay/ClothControls.h"

#include <algorithm>
#include <memory>

#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L077::Gameplay {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {

int WetnessId() {
    // The static keeps the id, so the name is looked up once and not every frame for every
    // material.
    static const int id = engine::Shader::PropertyToID("_Wetness");
    return id;
}
int TemperatureId() {
    static const int id = engine::Shader::PropertyToID("_Temperature");
    return id;
}
int ScorchId() {
    static const int id = engine::Shader::PropertyToID("_Scorch");
    return id;
}
engine::Vector4 AsVector(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

FireRingTrigger* RingOf(engine::Collider2D* collider) {
    return collider ? collider->gameObject().GetComponent<FireRingTrigger>() : nullptr;
}

}  // namespace

void ClothUnitControl::Start() {
    // Sorting by height puts the lowest droplet first and the highest last, which the bottom and
    // top below rely on. An empty reference sorts as height 0.
    std::stable_sort(droplets.begin(), droplets.end(), [](const auto& a, const auto& b) {
        const float ya = a.get() ? a->transform().localPosition().y : 0.0f;
        const float yb = b.get() ? b->transform().localPosition().y : 0.0f;
        return ya < yb;
    });
    dropletBaseY.clear();
    // Null droplets get an entry too, so that index i means the same droplet in both lists.
    for (auto& d : droplets) dropletBaseY.push_back(d.get() ? d->transform().localPosition().y : 0.0f);
    if (dropletBaseY.empty()) {
        D::Warning(gameObject().name() + ": a piece of clothing without droplets shows no water");
    } else {
        dropletBottomY = dropletBaseY.front();
        dropletTopY = dropletBaseY.back();
    }
    materials.clear();
    for (auto& sprite : clothBody) {
        auto* r = sprite.get();
        if (!r) continue;
        auto material = r->material();
        if (!material) {
            // A sprite drawn with the default material gets one of its own.
            material = std::make_shared<engine::Material>();
            r->SetMaterial(material);
        }
        material->SetVector("_BurnColor", AsVector(clothBurnColor));
        material->SetVector("_WetColor", AsVector(clothWetColor));
        // A separate seed for each material lets pieces that share a shader differ.
        material->SetFloat("_RandomSeed", engine::Random::Range(0.0f, 10.0f));
        // The list holds plain pointers and owns nothing; an entry is valid only as long as its
        // material is kept alive elsewhere, so replacing a sprite's material later would leave it
        // stale.
        materials.push_back(material.get());
    }
    if (auto* t = clothTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (RingOf(other)) OnFireRingEnter(other);
        });
        engine::OnTriggerExit2DAsObservable(t->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (RingOf(other)) OnFireRingExit(other);
        });
    }
    if (auto* fire = fireCoreParticle.get()) fire->gameObject().SetActive(true);
}

void ClothUnitControl::Update() {
    UpdateHeatAndWetness(engine::Time::deltaTime());
    UpdateVisuals();
}

void ClothUnitControl::OnFireRingEnter(engine::Collider2D* collider) {
    if (auto* ring = RingOf(collider)) currentRange = ring->type;
}

void ClothUnitControl::OnFireRingExit(engine::Collider2D* collider) {
    auto* ring = RingOf(collider);
    if (!ring) return;
    // Leaving a ring is taken as stepping into the next one out, which relies on nested rings
    // whose values rise by one inwards: leaving a ring of value 2 sets range 1. The floor at Out
    // stops the value from falling below the enum.
    const int outer = std::max(static_cast<int>(ring->type) - 1, static_cast<int>(FireRingType::Out));
    currentRange = static_cast<FireRingType>(outer);
}

void ClothUnitControl::UpdateHeatAndWetness(float dt) {
    // During a fire the tweens of CatchFire or Soak own the wetness, and the ring's rates would
    // work against them.
    if (isOnFire) return;
    float wetRate = wetnessChangeWhenOut, heatRate = temperatureChangeWhenOut;
    switch (currentRange) {
        case FireRingType::Out: break;
        case FireRingType::Safe:
            wetRate = wetnessChangeWhenSafe;
            heatRate = temperatureChangeWhenSafe;
            break;
        case FireRingType::Dangerous:
            wetRate = wetnessChangeWhenDangerous;
            heatRate = temperatureChangeWhenDangerous;
            break;
        case FireRingType::Burn:
            wetRate = wetnessChangeWhenBurn;
            heatRate = temperatureChangeWhenBurn;
            break;
    }
    wetness += dt * wetRate;
    temperature += dt * heatRate;
    if (temperature > 1.0f) {
        temperature = 1.0f;
        // Burnt-out clothing still heats up to the cap but cannot catch fire again until Soak
        // clears the flag.
        if (!isBurntOut) CatchFire();
    }
    if (temperature < 0.0f) temperature = 0.0f;
    if (wetness < 0.0f) wetness = 0.0f;
}

void ClothUnitControl::CatchFire() {
    if (isOnFire) return;
    isOnFire = true;
    ++fireCount;
    D::Log("L077: " + gameObject().name() + " catches fire");
    tween::To([this] { return wetness; }, [this](float v) { wetness = v; }, 0.0f, 0.5f).SetTarget(*this);
    // The goal is kept apart from the animated scorch so that fires add up in full steps: with a
    // step of 0.3, two fires aim at 0.3 and 0.6, even if the first tween is unfinished.
    targetScorch = std::min(targetScorch + scorchStep, 1.0f);
    tween::To([this] { return scorch; }, [this](float v) { scorch = v; }, targetScorch, 0.5f).SetTarget(*this);
    if (auto* fire = fireCoreParticle.get()) fire->Play();
    // A negative duration means that the fire has no time limit and lasts until a soak ends it.
    if (burnOutDuration >= 0.0f) {
        // The number is captured by value: if fire 1 is soaked and fire 2 starts, the timer of
        // fire 1 compares 1 with 2 and does nothing.
        const int fire = fireCount;
        RxTimerExtension::AttachRxTimer(*this, burnOutDuration, [this, fire] {
            // A soak in between ended this fire; a later one has its own timer.
            if (isOnFire && fire == fireCount) BurnOut();
        });
    }
}

void ClothUnitControl::BurnOut() {
    if (!isOnFire) return;
    isOnFire = false;
    isBurntOut = true;
    wetness = 0.0f;
    temperature = 0.0f;
    if (auto* fire = fireCoreParticle.get()) fire->Stop();
    D::Log("L077: " + gameObject().name() + " burns out");
}

// Brings wetness to 1 and temperature to 0 over half a second. The scorch is left alone, so burn
// marks outlast a soak.
void ClothUnitControl::Soak() {
    tween::To([this] { return wetness; }, [this](float v) { wetness = v; }, 1.0f, 0.5f)
        .SetTarget(*this)
        .OnComplete(*this, [this] {
            // The flags fall only when the wetness has arrived; until then a burning piece stays
            // out of the ring heating and a burnt-out one still cannot ignite.
            isOnFire = false;
            isBurntOut = false;
        });
    tween::To([this] { return temperature; }, [this](float v) { temperature = v; }, 0.0f, 0.5f).SetTarget(*this);
    if (auto* fire = fireCoreParticle.get()) fire->Stop();
}

float ClothUnitControl::DropletAlpha(size_t i) const {
    if (i >= dropletBaseY.size()) return 0.0f;
    // A drying line climbs from the lowest droplet to one fade range above the highest as wetness
    // goes from 1 to 0. With bottom 0, top 1 and fade range 0.5, wetness 0.5 puts it at 0.75: the
    // droplet at 0 is gone, the one at 0.5 has alpha 0.5 and the one at 1 is still full. The fade
    // range must not be 0, as the next line divides by it.
    const float line = dropletBottomY + (dropletTopY + dropletFadeRange - dropletBottomY) * (1.0f - wetness);
    const float t = (line - dropletBaseY[i]) / dropletFadeRange;
    return t < 0.0f ? 1.0f : 1.0f - std::min(t, 1.0f);
}

// Smoke starts only above the threshold: with threshold 0.5 and factor 10, temperature 0.7 gives a
// rate of 2.
float ClothUnitControl::SmokeRate() const { return smokeRateFactor * std::max(temperature - smokeTemperatureThreshold, 0.0f); }

void ClothUnitControl::UpdateVisuals() {
    for (auto* m : materials) {
        m->SetFloat(WetnessId(), wetness);
        m->SetFloat(TemperatureId(), temperature);
        m->SetFloat(ScorchId(), scorch);
    }
    // Scorch is the blend weight between the two droplet colours. The blended alpha does not reach
    // the droplets, since DropletAlpha replaces it below.
    const float k = std::clamp(scorch, 0.0f, 1.0f);
    currentDropletColor = engine::Color(dropletColor.r + (scorchDropletColor.r - dropletColor.r) * k,
                                        dropletColor.g + (scorchDropletColor.g - dropletColor.g) * k,
                                        dropletColor.b + (scorchDropletColor.b - dropletColor.b) * k,
                                        dropletColor.a + (scorchDropletColor.a - dropletColor.a) * k);
    for (size_t i = 0; i < droplets.size(); ++i) {
        if (auto* d = droplets[i].get())
            d->SetColor(engine::Color(currentDropletColor.r, currentDropletColor.g, currentDropletColor.b, DropletAlpha(i)));
    }
    if (auto* smoke = smokeParticle.get()) smoke->emission.rateOverTime = SmokeRate();
}

void ClothGroupControl::Start() {
    // Clearing first keeps a repeated start from listing a piece twice.
    clothUnits.clear();
    for (auto* child : transform().children()) {
        // Inactive children are left out for good, so a piece switched on later does not count
        // towards the finish.
        if (!child || !child->gameObject().activeSelf()) continue;
        for (auto* unit : child->gameObject().GetComponentsInChildren<ClothUnitControl>(false)) clothUnits.emplace_back(unit);
    }
}

void ClothGroupControl::CheckAllDry() {
    if (hasFinished) return;
    for (auto& unit : clothUnits) {
        auto* u = unit.get();
        // One wet piece ends the check. Empty references are passed over, and a group without
        // pieces counts as dry.
        if (u && !u->IsDry()) return;
    }
    // Set before the command goes out, so any further call returns at the top and "End" is
    // triggered once.
    hasFinished = true;
    D::Log("L077: all the laundry is dry");
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L077::Gameplay
