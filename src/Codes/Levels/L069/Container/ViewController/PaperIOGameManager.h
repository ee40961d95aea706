#pragma once
// The polygon form of the meeting's territory game: Adam and the boss each own a zone (a polygon),
// leave it laying a trail and grow it when they come home; a step across an open trail kills its
// owner, who respawns at once. The manager holds every setting of the game (the scene sets them
// all; the records have no defaults but the world's durations), owns the registry of live players
// and the crossing rules, starts a match when the model's IsPaperGameActive turns true, counts it
// down, shows Adam's share of the owned ground and, at the time-out only, names the winner by zone
// area (Adam at a share of 0.5 or more, unlocking "L069_A3"); resultShowDuration later it fades
// the field out, fadeBackDuration after that it forces the next slide and shows the start mark.
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/PaperGameUIController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PaperIOPlayerController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerParts.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L069::Container::ViewController {

// A singleton component of the scene (nobody reaches it through the instance: the game's objects
// find it on themselves or their parents) and a view of the level's container.
class PaperIOGameManager : public MorvLib::Core::Singleton::MonoSingleton<PaperIOGameManager>,
                           public Kit::LevelContainerUser<DailyMeetingContainer> {
public:
    ENGINE_TYPE_NAME(PaperIOGameManager)
    using AISettings = PaperIO::AISettings;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> maskSprite;
    engine::Ref<PaperGameUIController> paperGameUIController;
    engine::Ref<PaperGameStartTriggerDetector> startTrigger;
    engine::Ref<engine::EdgeCollider2D> paperGameEdge;
    AISettings bossAISettings;
    PaperIO::PlayerLine::Settings playerLineSettings;
    PaperIO::PlayerMoveHandler::Settings playerMoveHandlerSettings;
    PaperIO::PlayerRunner::Settings playerRunnerSettings;
    PaperIO::PlayerZone::Settings playerZoneSettings;
    PaperIO::PlayerZoneView::Settings playerZoneViewSettings;
    PaperIO::World::Settings worldSettings;
    // Found among the children when the manager starts.
    engine::Ref<PaperIO::PaperIOPlayerController> playerController;
    engine::Ref<PaperIO::PaperIOBotController> botController;
    float timeLeft = 0.0f;
    float lastTerritoryShare = 0.0f;
    bool isRunning = false;

    PaperIOGameManager() : crossingController_(&playersRegistry_) {}

    const AISettings& BossAISettings() const { return bossAISettings; }
    const PaperIO::PlayerLine::Settings& PlayerLineSettings() const { return playerLineSettings; }
    const PaperIO::PlayerMoveHandler::Settings& PlayerMoveHandlerSettings() const { return playerMoveHandlerSettings; }
    const PaperIO::PlayerRunner::Settings& PlayerRunnerSettings() const { return playerRunnerSettings; }
    const PaperIO::PlayerZone::Settings& PlayerZoneSettings() const { return playerZoneSettings; }
    const PaperIO::PlayerZoneView::Settings& PlayerZoneViewSettings() const { return playerZoneViewSettings; }
    const PaperIO::World::Settings& WorldSettings() const { return worldSettings; }
    PaperIO::PlayersRegistry& PlayersRegistry() { return playersRegistry_; }
    PaperIO::CrossingController& CrossingController() { return crossingController_; }

    void Start() override;
    void Update() override;

    float GetTerritoryShare();
    void OnPaperGameToggled(bool value);
    void StartGame();
    void StopGame();
    void HideGameField();
    void FinishGameOver();
    Model::DailyMeetingModel* GetMeetingModel() { return Model(); }

private:
    PaperIO::PlayersRegistry playersRegistry_;
    PaperIO::CrossingController crossingController_;
};

}  // namespace Codes::Levels::L069::Container::ViewController
