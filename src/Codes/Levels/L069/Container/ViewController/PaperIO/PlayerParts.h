#pragma once
// The polygon form of the meeting's territory game, its player parts: the view base through which
// every object of the game finds its manager, the registry of live players, the crossing rules
// (a step across an open trail kills the trail's owner; a capture takes its ground from every other
// zone), the trail line, the runner that samples its moves into the trail and captures when it
// comes home, the runner's and the zone's views, the player's facade, the world rectangle, and the
// move handler with its two heading sources.
//
// A runner's move is sampled once it has gone further than unitPerPoint from the last sample. A
// sample tests the step against the zone's boundary (leaving inserts the crossing point into the
// zone and starts the trail there; coming back ends the trail there and captures), then against
// every open trail. A death respawns the player at once at its start point; the sample of a death
// ends there, and a respawned runner samples its next step from the start point, so neither the
// death point nor the jump back to the start is ever taken as a step of the trail.
#include <memory>
#include <vector>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIO/Helper/Geometry.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerZone.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L069::Container::ViewController {
class PaperIOGameManager;
}

namespace Codes::Levels::L069::Container::ViewController::PaperIO {

// The (x, y) of a point of the field.
inline engine::Vector2 Flat(const engine::Vector3& p) { return {p.x, p.y}; }

class PlayerFacade;
class PlayerLine;
class PlayerRunner;
class PlayerZoneView;

// The bot's numbers, all from the scene (no defaults of their own).
struct AISettings {
    float aiCalculationsDeltaTime = 0.0f;
    float aiCalculationsMaxTime = 0.0f;
    float minimumDistanceToTravel = 0.0f;
    float maximumDistanceToTravel = 0.0f;
    float aiStartAngle = 0.0f;
};

// Every object of the polygon territory game: its creation hook finds the game's manager on the
// object or its nearest parent that has one.
class PaperIOViewController : public DailyMeetingViewController {
public:
    engine::Ref<PaperIOGameManager> gameManager;
    void Awake() override;
};

// The live players, their zones and trail lines; the entries at one index belong to one player.
class PlayersRegistry {
public:
    const std::vector<PlayerLine*>& Lines() const { return lines_; }
    const std::vector<PlayerFacade*>& Players() const { return players_; }
    const std::vector<PlayerZone*>& Zones() const { return zones_; }
    void Register(PlayerFacade& player);
    // Removes the first entry of the player, its zone and its line; absent ones are left alone.
    void Unregister(PlayerFacade& player);

private:
    std::vector<PlayerLine*> lines_;
    std::vector<PlayerFacade*> players_;
    std::vector<PlayerZone*> zones_;
};

class CrossingController {
public:
    explicit CrossingController(PlayersRegistry* registry) : registry(registry) {}
    PlayersRegistry* registry = nullptr;

    void CheckMove(const engine::Vector2& from, const engine::Vector2& to, PlayerFacade& mover);
    // Every open trail (its owner out of its zone) the step crosses kills its owner, the mover's
    // own trail included; the walk runs over a copy of the lines, since a death changes them.
    void CheckLineCrossings(const engine::Vector2& from, const engine::Vector2& to, PlayerFacade& mover);
    void KillLineOwner(PlayerFacade& killer, PlayerLine& line);
    void ResolveZoneOverlaps(PlayerZone& zone);
    void SubtractZone(PlayerZone& capturing, PlayerZone& other);
    std::vector<std::vector<engine::Vector2>> ClipDifference(const PlayerZone& capturing, const PlayerZone& other) const;

private:
    std::vector<PlayerLine*> linesCopy_;
};

class PlayerLine {
public:
    struct Settings {
        float destroySpeed = 0.0f;
        float height = 0.0f;
        std::shared_ptr<engine::Material> lineMaterial;
        float width = 0.0f;
    };

    engine::Ref<engine::LineRenderer> lineRenderer;
    PlayerRunner* runner = nullptr;
    const Settings* settings = nullptr;

    PlayerFacade* Owner() const { return owner_; }
    const Helper::Rect& Bounds() const { return bounds_; }
    const std::vector<engine::Vector2>& Points() const { return points_; }

    void Setup(PlayerRunner& runner, const Settings& settings, PlayerFacade& facade);
    void Prepare();
    void Tick() { UpdateRenderer(); }
    void AddPoint(const engine::Vector3& p);
    void Clear();
    // The trail and then the runner, at the line's height.
    void UpdateRenderer();

private:
    PlayerFacade* owner_ = nullptr;
    Helper::Rect bounds_;
    std::vector<engine::Vector2> points_;
};

class PlayerRunnerView;

class PlayerRunner {
public:
    struct Settings {
        float unitPerPoint = 0.0f;
    };

    CrossingController* crossingController = nullptr;
    PlayerFacade* facade = nullptr;
    PlayerLine* line = nullptr;
    bool wasInsideHome = true;
    engine::Vector3 lastSamplePosition;
    engine::Vector3 position;
    float rotation = 0.0f;
    const Settings* settings = nullptr;
    PlayerRunnerView* view = nullptr;
    PlayerZone* zone = nullptr;
    PlayerZoneService* zoneService = nullptr;
    PlayerZoneView* zoneView = nullptr;
    engine::Vector2 LastHomePosition;

    void Setup(PlayerLine& line, PlayerRunnerView* view, PlayerZone& zone, PlayerZoneView* zoneView, PlayerZoneService& zoneService,
               CrossingController& crossingController, PlayerFacade& facade, const Settings& settings);
    void Prepare() { TakeHomeAtPosition(); }
    void Spawn();
    // Inside its zone, last sampled and last at home where it stands now.
    void TakeHomeAtPosition();
    void Tick() { Sample(); }
    void SetPosition(const engine::Vector3& p);
    void SetRotation(float degrees);
    engine::Vector3 GetLookDir() const;
    bool IsInsideHome() const;
    void Sample();
    // False when the step killed the runner (the sample ends then).
    bool UpdateHome();
    void CheckCrossings();
    // Whether the step from the last sample crosses the runner's own open trail.
    bool CrossesOwnTrail() const;
    void CaptureTerritory();

private:
    std::vector<int> crossedEdge_;
};

class PlayerRunnerView : public PaperIOViewController {
public:
    ENGINE_TYPE_NAME(PlayerRunnerView)
    engine::Ref<engine::Transform> cachedContainer;
    engine::Ref<engine::Transform> playerRunnerViewContainer;

    // Only stores the container; the view needs no manager.
    void Awake() override { cachedContainer = playerRunnerViewContainer.get(); }
    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& p);
    float Rotation() const;
    void SetRotation(float degrees);
    engine::Vector3 LookDir() const;
    void SetLookDir(const engine::Vector3& right);
};

class PlayerZoneView : public PaperIOViewController {
public:
    ENGINE_TYPE_NAME(PlayerZoneView)
    struct Settings {
        float height = 0.0f;
        std::shared_ptr<engine::Material> zoneMaterial;
        engine::Color adamColor{1, 0, 0, 1};
        engine::Color bossColor{0, 1, 0, 1};
    };

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    PlayerFacade* owner = nullptr;
    const Settings* settings = nullptr;
    engine::Ref<engine::PolygonCollider2D> polygonCollider;
    engine::Ref<engine::GameObject> playerZoneViewContainer;

    void Awake() override;
    void Bind(PlayerFacade& facade) { owner = &facade; }
    // The zone's polygon as the collider's one path and the mesh built from it, tinted in the
    // owner's colour; nothing for fewer than 3 vertices.
    void Redraw();
};

class PlayerFacade : public PaperIOViewController {
public:
    ENGINE_TYPE_NAME(PlayerFacade)
    PlayersRegistry* registry = nullptr;
    PlayerRunner* runner = nullptr;
    engine::Ref<engine::GameObject> crownContainer;
    engine::Ref<engine::Transform> startPoint;
    bool IsBot = false;

    const engine::Color& MainColor() const { return mainColor_; }
    PlayerZone* Zone() const { return zone_; }
    PlayerLine* Line() const { return line_; }
    int Kills() const { return kills_; }
    engine::Vector3 StartPosition() const;
    engine::Vector3 Position() const;
    float Rotation() const;
    engine::Vector3 LookDir() const;
    engine::Vector2 LastHomePosition() const;
    bool InsideHome() const;

    void Bind(PlayerRunner& runner, PlayersRegistry& registry, PlayerLine& line, PlayerZone& zone);
    void OnSpawned();
    void OnDespawned();
    void Die();
    void OnKill() { ++kills_; }
    void SetCrown(bool shown);
    void Spawn(const engine::Vector3& at);
    void ResetToStart();

private:
    engine::Color mainColor_;
    PlayerZone* zone_ = nullptr;
    PlayerLine* line_ = nullptr;
    int kills_ = 0;
};

class WorldView;

class World {
public:
    struct Settings {
        engine::Vector2 center;
        float weight = 0.0f;
        float height = 0.0f;
        float levelTimeLimit = 30.0f;
        float resultShowDuration = 3.0f;
        float fadeBackDuration = 2.0f;
    };
    World(const Settings& settings, WorldView* view) : settings(settings), view(view), Center(settings.center) {}
    Settings settings;
    WorldView* view = nullptr;
    engine::Vector2 Center;
};

// The field's object; its mesh is made empty and stays so.
class WorldView : public PaperIOViewController {
public:
    ENGINE_TYPE_NAME(WorldView)
    std::vector<engine::Vector2> outline;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshFilter> meshFilter;
    void Awake() override;
};

class ITargetAngleState {
public:
    virtual ~ITargetAngleState() = default;
    virtual float GetTargetAngle() const = 0;
};

// A heading from a direction no operation writes: 0.
class AngleState : public ITargetAngleState {
public:
    engine::Vector2 direction;
    float GetTargetAngle() const override;
};

class TargetAngleState : public ITargetAngleState {
public:
    float TargetAngle = 0.0f;
    float GetTargetAngle() const override { return TargetAngle; }
};

class PlayerMoveHandler {
public:
    struct Settings {
        float moveSpeed = 0.0f;
        float rotationEpslon = 0.0f;
        float turnSpeed = 0.0f;
    };
    PlayerMoveHandler(const Settings& settings, PlayerRunner& runner, ITargetAngleState& angleState, const World::Settings& worldSettings,
                      engine::Transform* followPoint)
        : angleState(&angleState), runner(&runner), settings(&settings), worldSettings(&worldSettings), followPoint(followPoint) {}

    ITargetAngleState* angleState = nullptr;
    PlayerRunner* runner = nullptr;
    const Settings* settings = nullptr;
    const World::Settings* worldSettings = nullptr;
    float targetAngle = 0.0f;
    bool isPaused = false;
    engine::Ref<engine::Transform> followPoint;

    void Tick() {
        if (!isPaused) Move();
    }
    void Move();
    // The shortest way from `heading` toward `target`, a fraction t of it.
    static float TurnToward(float heading, float target, float t);
};

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO
