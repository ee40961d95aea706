#pragma once
// The small things around the carousel: the soda can's kick and fall sounds
// (Audio::SodaCanSoundController), the inside of the rubbish bin (TrashCanInsideDetector) and
// the carts of the ferris wheel in the background (FerrisWheelCartControl).
//
// The can, when a contact begins: with a foot (FootDetector) it plays its kick unit, the unit's
// parameter set first to the contact's relative speed mapped from 0..30 onto 0..100; with the
// ground (GroundDetector) its fall unit, the parameter from its body's vertical speed mapped from
// 0..50; with anything else nothing. Speeds past the range give 100.
//
// The bin counts scaled time while a can is inside (entered: any CanDetector; left: the object
// named like targetCan, which resets the count); at stayTimeLimit it unlocks "L018_A0" and
// switches its own object off for the rest of the level.
//
// The ferris wheel's carts (the wheel's direct children, taken at start) turn against the wheel
// every frame so they hang as they do with the wheel at 0 degrees.
#include <vector>

#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L018 {

namespace Audio {

class SodaCanSoundController : public engine::Component {
public:
    ENGINE_TYPE_NAME(SodaCanSoundController)
    static constexpr MorvLib::Types::MinMaxFloat kKickSpeedRange{0, 30};
    static constexpr MorvLib::Types::MinMaxFloat kFallSpeedRange{0, 50};
    static constexpr MorvLib::Types::MinMaxFloat kParameterRange{0, 100};

    // Scene data.
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> kickSoundPlayableUnit;
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> fallSoundPlayableUnit;

    // to.Min + (value - from.Min) / (from.Max - from.Min) x (to.Max - to.Min).
    static float Remap(float value, MorvLib::Types::MinMaxFloat from, MorvLib::Types::MinMaxFloat to);
    // The parameter of a blow at `speed`: 100 past the range's maximum, else the remapped speed.
    static float BlowParameter(float speed, MorvLib::Types::MinMaxFloat speedRange);

    void Start() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

private:
    static void Play(Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit* unit, float parameter);
    engine::Ref<engine::Rigidbody2D> canRigidbody_;
};

}  // namespace Audio

namespace GamePlay {

class TrashCanInsideDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(TrashCanInsideDetector)

    // Scene data.
    engine::Ref<engine::Transform> targetCan;
    float stayTimeLimit = 2.0f;

    bool isCanInside() const { return isCanInside_; }
    float stayTime() const { return stayTime_; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // One frame's count of `deltaTime` seconds while a can is inside.
    void CountStayTime(float deltaTime);

private:
    bool isCanInside_ = false;
    float stayTime_ = 0.0f;
};

class FerrisWheelCartControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(FerrisWheelCartControl)

    // Scene data.
    engine::Ref<engine::Transform> wheel;

    void Start() override;
    void Update() override;
    void KeepCartsUpright();

private:
    std::vector<engine::Ref<engine::Transform>> carts_;
};

}  // namespace GamePlay

}  // namespace Codes::Levels::L018
