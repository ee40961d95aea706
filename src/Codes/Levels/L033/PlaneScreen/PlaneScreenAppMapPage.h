#pragma once
// The flight map of the seat-back screen (the Map page) and the plane that crosses it.
//
// PlaneScreenAppMapPage: the hand's drags move the map (PanMapCommand: the map at its place at
// the drag's start plus the hand's offset, x, y and z) and its flings push it
// (FlingMapCommand: the force flingForceMult × velocity once, in the body's force mode; its
// damping slows it). Pans and flings are dropped while the page is closed and for
// moveLockoutOnOpen after each opening. Every opening puts the map back at its start, at rest,
// and the next pan (also the first after a fling) stops the body and takes the map's place as
// its root. After each pan and every physics step the map's local x and y are clamped into
// xBounds and yBounds (the velocity is left alone). Each map spot reports its first touch; the
// touch that makes the count equal mapInteractionsForAchievement unlocks "L033_A2".
//
// MapPlaneController: from its start the plane icon flies at constant speed to planeTarget's
// local place (read once) over moveTime; when it arrives the level goes to "End" at once, or,
// with canEndLevelInBattleship off, as soon as GameState is Inactive (at once when no game is
// under way). It sends "End" once: the game state is no longer watched after that.
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::PlaneScreen {

class PlaneScreenAppMapPage : public PlaneScreenAppPage {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppMapPage)
    static constexpr const char* kAchievement = "L033_A2";

    // Scene data.
    engine::Ref<engine::Transform> mapTransform;
    engine::Ref<engine::Rigidbody2D> mapRigidbody;
    float flingForceMult = 100.0f;
    MorvLib::Types::MinMaxFloat xBounds;
    MorvLib::Types::MinMaxFloat yBounds;
    float moveLockoutOnOpen = 0.2f;
    int mapInteractionsForAchievement = 4;
    // Run time.
    bool updateRootPos = false;
    engine::Vector3 rootPos{0, 0, 0};
    bool moveLockout = false;
    int mapInteractions = 0;
    engine::Vector3 mapStartPosition{0, 0, 0};

    PlaneScreenAppMapPage() { planeScreenPageType = Container::EPlaneScreenPageType::Map; }
    void Start() override;
    void OpenPage(bool closeCurrent = true) override;
    void OnPanMap(const engine::Vector3& offset);
    void OnFlingMap(const engine::Vector2& velocity);
    void ClampMapToBounds();
    void OnFirstInteractionWithMapInteractable();
    void EndMoveLockout() { moveLockout = false; }
};

class MapPlaneController : public Container::WaitInPlaneViewController {
public:
    ENGINE_TYPE_NAME(MapPlaneController)

    // Scene data.
    engine::Ref<engine::Transform> planeIcon;
    engine::Ref<engine::Transform> planeTarget;
    float moveTime = 140.0f;
    bool canEndLevelInBattleship = true;
    // Run time.
    bool endSent = false;

    void Start() override;
    void OnFlightFinished();
    void OnGameStateChanged(Container::EGameState state);

private:
    void SendEnd();
    engine::Disposable gameStateSubscription_;
};

}  // namespace Codes::Levels::L033::PlaneScreen
