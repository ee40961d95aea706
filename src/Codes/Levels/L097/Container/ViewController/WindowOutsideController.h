#pragma once
// The window of the wait for Julia: the season pictures outside, the ambulance that passes once
// from the second summer on, and Julia's car that drives up in the third winter and ends the level.
//
// SeasonalSpritesFade fades one season picture: its sprites by tween, its particle systems through
// a value tween that writes the start colour and the living particles' alpha bytes (ceil(v x 255):
// a fully shown picture's particles keep their full alpha).
//
// WindowOutsideController: the spring picture shows at once at the start; each season change
// cross-fades to its picture (chosen by the season's name) over 1 s. From Summer2 on it counts the
// time in which the hand is free and the photo board hangs on the wall: after 3 s the ambulance
// drives past (4 s, linear) and the photo board shakes. At Winter3 Julia's car drives in (2 s
// delay, 3 s OutCubic); on arrival the wheels stop and "End" is triggered.
#include <array>
#include <vector>

#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::TweenAnim {
class IdleRotateControl;
}

namespace Codes::Levels::L097::Container::ViewController {

class SeasonalSpritesFade : public engine::Component {
public:
    ENGINE_TYPE_NAME(SeasonalSpritesFade)
    // The alpha byte the living particles get for a shown value v is ceil(v x this).
    static constexpr float kParticleAlphaScale = 255.0f;

    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void Awake() override;
    void FadeSprites(float alpha, float duration);
    static void SetParticlesAlpha(engine::ParticleSystem& system, float v);

private:
    void ApplyParticleAlpha(engine::ParticleSystem& system, const engine::Color& c, float v);
};

class WindowOutsideController : public WaitJuliaVisitViewController {
public:
    ENGINE_TYPE_NAME(WindowOutsideController)
    static constexpr float kSeasonFade = 1.0f;
    static constexpr float kAmbulanceWait = 3.0f, kAmbulanceDrive = 4.0f;
    static constexpr float kCarDelay = 2.0f, kCarDrive = 3.0f;

    // Scene data.
    engine::Ref<SeasonalSpritesFade> springSprites;
    engine::Ref<SeasonalSpritesFade> summerSprites;
    engine::Ref<SeasonalSpritesFade> fallSprites;
    engine::Ref<SeasonalSpritesFade> winterSprites;
    engine::Ref<engine::Transform> ambulance;
    engine::Ref<engine::Transform> juliaCar;
    std::vector<engine::Ref<Common::TweenAnim::IdleRotateControl>> juliaCarWheelRotateControls;
    float juliaCarTargetX = 0.0f;
    float ambulanceTargetX = 0.0f;
    // Run time.
    std::array<engine::Ref<SeasonalSpritesFade>, 4> seasonFades;
    float ambulanceTimer = 0.0f;

    void Start() override;
    void Update() override;
    void OnSeasonChanged(ESeason season);
    void ShowSeasonSprites(SeasonalSpritesFade* target, float duration);
    void OnAmbulanceFrame();
    void TickAmbulanceTimer();
    void DriveAmbulance();
    void DriveJuliaCar();
    void OnJuliaCarArrived();

    bool AmbulanceWatching() const { return ambulanceWatch_; }
    bool AmbulanceDriven() const { return ambulanceDriven_; }

private:
    bool ambulanceWatch_ = false;
    bool ambulanceDriven_ = false;
};

}  // namespace Codes::Levels::L097::Container::ViewController
