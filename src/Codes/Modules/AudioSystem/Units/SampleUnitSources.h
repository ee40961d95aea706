#pragma once
// What a sample unit reads of the scene, as the levels' pieces offer it: the moving car on the
// unit's object (a level's car item implements it) and the tag of the hero the unit's distance
// is measured to (a level's main actor carries it).
namespace Codes::Modules::AudioSystem::Units {

class ISampleMovingCar {
public:
    virtual ~ISampleMovingCar() = default;
    virtual bool IsMoving() const = 0;
};

// A tag: the first component carrying it at the unit's start is the hero.
class SampleDistanceHero {
public:
    virtual ~SampleDistanceHero() = default;
};

}  // namespace Codes::Modules::AudioSystem::Units
