#pragma once
// The crowd of "L044": a spawner per car, the passenger figures and the door areas.
//
// CrowdSpawnerController fills its car when the car becomes the active car (every zone, each
// point with spawnChance) and, once per opening of the doors, adds figures at the far end when
// Adam moves to one end of the car (Right: the left points, Left: the right points, Center:
// nothing, the extra spawn spent). Draws per point, in order: the chance, the look kind, the
// direction (centre zone only), then the figure's speed and look.
//
// FigureController: a passenger. It stands still until the doors open, then walks walkDist
// along the car at its own speed walkDelay s later; the train's pushes reach its force-point
// body. A figure led out onto the platform (FinishExit) is left behind when the train starts and
// removed destroyDelay s later; one still in the car stops where it is and walks again at the
// next station.
//
// FigureWalkTriggerController: a door area, open only between OpenDoors and CloseDoors. A
// figure entering it has its walk ended at its end point and is led to a random platform
// target at its own speed; reaching it marks it departed.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L044::Gameplay {

using Container::EActiveCar;
using Container::EAdamStandingPlace;
using Container::EDir;
using Container::EFigureType;

class FigureController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(FigureController)

    std::vector<std::shared_ptr<engine::Prefab>> normalFigureRenderers;
    std::vector<std::shared_ptr<engine::Prefab>> strangeFigureRenderers;
    engine::Ref<engine::Transform> rendererContainer;
    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<engine::Rigidbody2D> forcePointRigidbody;
    float walkDelay = 0.5f;
    float forceMult = 1.0f;
    float walkDist = 10.0f;
    MorvLib::Types::MinMaxFloat walkSpeedRange{1.5f, 2.5f};
    float destroyDelay = 3.0f;
    // Run time.
    EDir walkDir = EDir::Left;
    float walkSpeed = 0.0f;
    engine::Ref<engine::Transform> rendererTransform;
    bool finishedExit = false;

    void InitFigure(EFigureType type, EDir dir, engine::Rigidbody2D* body);
    void FlipRenderer(bool flip);
    float GetWalkSpeed() const { return walkSpeed; }
    void FinishExit();

    void Start() override;
    void OnSubwayStateChanged(Container::ESubwayState state);
    void StartWalk();
    void OnAddSubwayForce(const Container::Event::NotifyAddSubwayForceArgs& args);
    void OnRemoveFigures(const Container::Event::NotifyRemoveFiguresArgs& args);

private:
    void CreateLook(EFigureType type);
};

class CrowdSpawnerController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(CrowdSpawnerController)

    std::shared_ptr<engine::Prefab> figurePrefab;
    engine::Ref<engine::Transform> figureContainer;
    engine::Ref<engine::Rigidbody2D> figureContainerRigidbody;
    std::vector<engine::Ref<engine::Transform>> leftSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> centerSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> rightSpawnPoints;
    EActiveCar car = EActiveCar::None;
    float spawnChance = 0.5f;
    float strangeFigureChance = 0.1f;
    // Run time.
    bool active = false;
    bool figuresAlreadySpawned = false;
    // The figures this spawner has made, for the log.
    int spawnedCount = 0;

    void Start() override;
    void OnActiveCarChanged(EActiveCar v);
    void OnAdamStandingPlaceChanged(EAdamStandingPlace p);
    void OnSubwayStateChanged(Container::ESubwayState s);
    void SpawnFigures(const std::vector<engine::Ref<engine::Transform>>& points, EAdamStandingPlace zone);
};

class FigureWalkTriggerController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(FigureWalkTriggerController)

    engine::Ref<engine::BoxCollider2D> trigger;
    std::vector<engine::Ref<engine::Transform>> targets;

    // A door area with no platform target cannot lead anyone out: reported once here.
    void Start() override;
    void OnSubwayStateChanged(Container::ESubwayState state);
    void OnFigureEntered(engine::Collider2D* other);
};

}  // namespace Codes::Levels::L044::Gameplay
