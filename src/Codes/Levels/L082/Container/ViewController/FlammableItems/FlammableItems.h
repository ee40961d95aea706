#pragma once
// The flammable family: candles and firewood (counted burns), the cat's tail, the fuse ends
// (plain and the maze goal's), the maze bomb, the two fireworks and the missile.
//
// A firework listens to no flame: only its fuse lights it. Lit, it leaves its holder, shakes
// (0.5 s), then flies 120 units along its own up in 2 s with its detector on, and is destroyed at
// the flight's end or at the first shield it meets ("Hit shield!"). The regenerating firework's
// shield hit takes its whole group (the parent it moved into) with it, unless that parent is the
// story world's panner or the world itself, which hold far more than the firework: then only the
// firework goes. The missile shakes, flies 3 s, then ruins the city and unlocks "L082_A3".
#include "Codes/Levels/L082/Container/ViewController/BombFuseController.h"
#include "Codes/Levels/L082/Container/ViewController/FlammableBaseController.h"
#include "Codes/Levels/L082/Gameplay/StoryDetectors.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L082::Container::ViewController::FlammableItems {

class FlammableCandleController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableCandleController)
    void DoBurnAction() override;
};

class FlammableFirewoodController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableFirewoodController)
    engine::Ref<engine::SpriteRenderer> roastDuck;
    void DoBurnAction() override;
};

class FlammableCatTailController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableCatTailController)
    void DoBurnAction() override;
};

class FlammableFuseEndController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableFuseEndController)
    engine::Ref<BombFuseController> connectedFuseController;
    void DoBurnAction() override;
};

class FlammableFuseEndForMazeBombController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableFuseEndForMazeBombController)
    engine::Ref<BombFuseController> connectedFuseController;
    void DoBurnAction() override;
};

class FlammableMazeBombController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableMazeBombController)
    engine::Ref<engine::SpriteRenderer> bombCracked;
    float delayToCrack = 0.1f;
    void DoBurnAction() override;
    void Crack();
};

// What the two fireworks share; each says what a shield hit destroys.
class FlammableFireworkBase : public FlammableBaseController {
public:
    engine::Ref<Gameplay::FireworkDetector> fireworkDetector;
    engine::Ref<engine::Collider2D> detectorCollider;

    void DoBurnAction() override;
    void Launch();
    void OnFlightEnd();
    virtual void OnHitShield() = 0;

protected:
    void StartUp() override;
};

class FlammableFireworkController : public FlammableFireworkBase {
public:
    ENGINE_TYPE_NAME(FlammableFireworkController)
    void OnHitShield() override;
};

class FlammableRegenerateFireworkController : public FlammableFireworkBase {
public:
    ENGINE_TYPE_NAME(FlammableRegenerateFireworkController)
    void OnHitShield() override;
};

class FlammableMissileController : public FlammableBaseController {
public:
    ENGINE_TYPE_NAME(FlammableMissileController)
    void DoBurnAction() override;
    void Launch();
    void OnFlightEnd();
};

}  // namespace Codes::Levels::L082::Container::ViewController::FlammableItems
