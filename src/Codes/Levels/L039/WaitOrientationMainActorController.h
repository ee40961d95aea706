#pragma once
// Adam on foot on the orientation lawn, the level's main actor. The play begins with Adam seated
// (the seated figure has the input): the walking figure has no input from its set-up on and is
// hidden 1 s later. Every sit result hides it again (input off, its x taken from the seated
// figure); a get-up shows it with its input back 0.2 s later; the level end switches the input
// off.
//
// Every frame, also while hidden: the body temperature (0 to 3) goes down 1 a second in the shade
// and up 1 a second in the sun, and Adam sweats above 2 (exactly 2 does not). While he sweats a
// held ice cream warms: below 1 s Good, from 1 s Melting, from 3 s unchanged, from 5 s Melted; a
// new ice cream starts again at 0. A camera area met sets the wanted view.
//
// The tint of the sun and the shade is written on the material the skeleton really draws with:
// the copy made on creation that the material override puts in place of the shared one. Sun and
// shade tween only its colour; its alpha stays 1, since this engine's tint multiplies alpha too.
//
// The sit-result, stand-up and level-end listeners are bound to this component and removed when
// it is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L039 {

namespace Container::ViewController {
class AdamBenchController;
}

class WaitOrientationMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                           public Container::WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(WaitOrientationMainActorController)

    // Scene data.
    engine::Ref<engine::Renderer> spineMesh;
    engine::Ref<engine::ParticleSystem> sweatParticle;
    engine::Ref<engine::ParticleSystem> meltingParticle;
    engine::Ref<engine::SpriteRenderer> iceCream;
    std::shared_ptr<engine::Sprite> iceCreamMeltingSprite;
    std::shared_ptr<engine::Sprite> iceCreamMeltedSprite;
    engine::Ref<Container::ViewController::AdamBenchController> adamBenchController;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    std::vector<engine::Ref<engine::Transform>> visualReferences;
    engine::Color inShadeColor = engine::Color::white();
    float bodyTemperature = 0.0f;
    float iceCreamTemperature = 0.0f;
    // Run time.
    float iceCreamRestY = 0.0f;
    std::string defaultSkin = "Adam_Teen_Default";
    std::string holdingIceCreamSkin = "Adam_Teen_Default_OneHandUp";
    std::shared_ptr<engine::Sprite> freshIceCreamSprite;
    std::shared_ptr<engine::Material> replacementMaterial;
    // The shader property id of "_Tint".
    static const int TintPropertyId;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void PerformInteraction() override;

    // The steps (public for tests).
    void UpdateBodyTemperature(float deltaTime);
    void UpdateIceCreamTemperature(float deltaTime);
    // The material the skeleton draws with: the replacement once made, else the shared one.
    std::shared_ptr<engine::Material> DrawnMaterial() const;

protected:
    void InitActor() override;

private:
    using Sender = MorvLib::Module::SimpleEvent::Sender;
    void OnSitResult(Sender sender, const Container::Event::NotifySitResultArgs& args);
    void OnStandUp(Sender sender, const Container::Event::NotifyStandUpArgs& args);
    void OnLevelEnd(Sender sender, const Container::Event::NotifyLevelEndArgs& args);
    void OnSweatingChanged(bool sweating);
    void OnIceCreamStateChanged(Container::EIceCreamState state);
    void OnShadingStateChanged(Container::EShadingState state);
    void SetWalkingVisualsVisible(bool visible);
    void HideWalkingVisuals();
    void StandUp();
    void EnableInput();
    void SetHoldingIceCream(bool holding);
    void PunchIceCream();
    void HideIceCream();
    void RestoreTintOnDestroy();
    void TakeSeatedX();
};

// The ice-cream state that `temperature` seconds of warming call for (the temperature clamped
// into 0..5 on the way), given the current state.
Container::EIceCreamState IceCreamStateFor(float& temperature, Container::EIceCreamState current);

}  // namespace Codes::Levels::L039
