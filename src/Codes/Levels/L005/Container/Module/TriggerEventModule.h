#pragma once
// TriggerEventModule: the module of the rain level's container. It turns contacts with the
// level's trigger areas into wetness: the rain soaks Adam (+0.9 a second, unless he is sheltered
// or holds something over his head), the heater dries him (0.5 a second), the awning, the kappa's
// leaf and the shop dry him very slowly (0.0003 a second), the force-wet area soaks him at once;
// the shop area tells whether he is inside; a car driving into the puddle splashes the splash
// area (NotifyPourWaterEventArgs, sound 500006); the edge areas call IOnReachEdge on what enters.
//
// Only the main actor counts (WaitRainStopMainActorController on the other collider's own object)
// for the Adam areas, only a car (CarLocator on its own object) for the puddle. Rates use the
// frame time read inside the physics step (the fixed step).
//
// The flow hands over its areas once per visit. The subscriptions end with the areas' objects,
// and with the module (the container is cleared when the level's flow goes).
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/Disposable.h"

namespace Codes::Levels::L005::Container::Model {
class WaitRainAdamModel;
}

namespace Codes::Levels::L005::Container::Module {

class TriggerEventModule : public MorvLib::MVCContainer::AbstractModule {
public:
    ~TriggerEventModule() override { subscriptions_.Dispose(); }

    Model::WaitRainAdamModel* AdamModel();

    // Each subscribes, in the order stay, enter, exit where it has several.
    void WatchRainArea(engine::BoxCollider2D& area);
    void WatchHeaterArea(engine::BoxCollider2D& area);
    void WatchPuddleArea(engine::BoxCollider2D& puddleArea, engine::BoxCollider2D& carSplashArea);
    void WatchShelterArea(engine::Collider2D& area);
    void WatchShopArea(engine::Collider2D& area);
    void WatchEdgeArea(engine::Collider2D& area);
    void WatchForceWetArea(engine::Collider2D& area);

    // The handlers (public for tests); `dt` is the physics step length.
    void WetInRain(float dt);
    void DryAtHeater(float dt);
    void DryUnderShelter(float dt);
    void DryInShop(float dt);
    void OnExitShop();
    void OnCarInPuddle(engine::BoxCollider2D* carSplashArea);
    void NotifyReachEdge(engine::Collider2D* other);
    void OnForceWet();

protected:
    void OnInit() override {}

private:
    void Dry(float dt, float rate);
    static bool IsMainActor(const engine::Collider2D* other);
    Model::WaitRainAdamModel* adamModel_ = nullptr;
    engine::CompositeDisposable subscriptions_;
};

}  // namespace Codes::Levels::L005::Container::Module
