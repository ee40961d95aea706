#pragma once
// The soup and the finished bowl.
//
// SoupTriggerController, on the soup's object (its box trigger fills the soup, its top edge is
// the surface), runs from the moment its object is active. It starts at 0.9 and heats by
// temperatureIncreaseSpeed a second; at 1 it logs "soup is boiling!" and boils (the surface
// ripples, bubbles and steam). Its water falls by waterLevelIndicatorDecreaseSpeed x dt x the
// temperature; the frame it reaches 0 or less it is held at 0 and the soup sends EndStateCommand
// (the three weights, whether food lies in it) and logs "TO END", once. Each frame the boil
// sound's parameter follows the temperature and the object's local y follows the water level.
//
// Food falling in cools it (DecreaseTemperature): below 1 it logs "soup is not boiling!" and
// calms. Raw chocolate or pepper cooking in it adds to its weight each physics step and recolours
// the soup's renderers ("_Tint") with the weighted mean of the three colours (the plain weight
// stays 1). potItems are the pieces lying in it that neither dissolve nor are pepper.
//
// EndStateSoupColorController, the bowl, hidden until the end: then it shows the chocolate bowl
// (chocolate above 0 with pepper below 1.5), the pepper bowl ("L089_A1") with pepper but no
// chocolate or pepper of 1.5 or more, else the plain bowl; without food in the pot the food
// sprite is hidden.
#include <memory>
#include <vector>

#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "Codes/Levels/L089/Gameplay/L089SoundControl.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L089::Container::ViewController {

class ClippableItemController;

class SoupTriggerController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(SoupTriggerController)
    static constexpr const char* kTintProperty = "_Tint";
    static constexpr float kStartTemperature = 0.9f;

    // Scene data.
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::ParticleSystem> bubbleParticle;
    engine::Ref<engine::ParticleSystem> vaporParticle;
    std::vector<engine::Ref<engine::Renderer>> soupMeshRendererList;
    engine::Ref<engine::deform::SineWave> surfaceDeformer;
    engine::Ref<Gameplay::L089SoundControl> soundControl;
    float temperatureIncreaseSpeed = 0.1f;
    float cookSpeedModifierMin = 0.4f;
    float cookSpeedModifierMax = 1.0f;
    engine::Color defaultSoupColor{1, 1, 1, 1};
    engine::Color chocolateSoupColor{1, 1, 1, 1};
    engine::Color pepperSoupColor{1, 1, 1, 1};
    float chocolateWeightIncreaseSpeed = 1.0f;
    float pepperWeightIncreaseSpeed = 1.0f;
    float waterLevelIndicatorDecreaseSpeed = 0.1f;
    float waterLevelYMax = -3.89f;
    float waterLevelYMin = -7.25f;

    // Own state.
    float currentSoupTemperature = kStartTemperature;
    engine::Color currentSoupColor;
    float defaultWeight = 1.0f;
    float chocolateWeight = 0.0f;
    float pepperWeight = 0.0f;
    float waterLevel = 1.0f;
    std::vector<engine::Ref<ClippableItemController>> potItems;

    float GetSoupHeight() const;
    float CurrentSoupTemperature() const { return currentSoupTemperature; }
    bool IsBoiling() const { return currentSoupTemperature >= 1.0f; }
    float GetCookSpeedModifier() const;
    void DecreaseTemperature(float amount);
    void UpdateChocolateColor();
    void UpdatePepperColor();
    void StartBoiling();
    void StopBoiling();
    void ApplySoupColor();
    bool HasFoodInPot() const;
    void UpdatePotList(engine::Collider2D& collider, bool leaving);

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override { UpdatePotList(other, false); }
    void OnTriggerExit2D(engine::Collider2D& other) override { UpdatePotList(other, true); }

    // One frame of the soup (what Update runs with the frame's time; public for tests).
    void Step(float deltaTime);
    bool HasSentEnd() const { return sentEnd_; }

private:
    void TweenSurface(float scale, float wave, float speed);
    void Emit(bool on);
    bool sentEnd_ = false;
};

class EndStateSoupColorController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(EndStateSoupColorController)
    static constexpr float kPepperOverChocolate = 1.5f;
    enum class EBowl { Default, Chocolate, Pepper };

    // Scene data.
    engine::Ref<engine::Transform> spritesHolder;
    std::shared_ptr<engine::Sprite> defaultSoupSprite, chocolateSoupSprite, pepperSoupSprite;
    engine::Ref<engine::SpriteRenderer> soupSpriteRenderer;
    std::shared_ptr<engine::Sprite> defaultFoodSprite, chocolateFoodSprite, pepperFoodSprite;
    engine::Ref<engine::SpriteRenderer> foodSpriteRenderer;

    // The bowl of a chocolate weight c and a pepper weight p.
    static EBowl ChooseBowl(float c, float p);

    void Start() override;
    void OnEndState(const Event::NotifyEndStateArgs& e);
};

}  // namespace Codes::Levels::L089::Container::ViewController
