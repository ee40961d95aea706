#pragma once
// The two infections of the phone's mail app (in-game fiction: nothing is downloaded).
//
// The puzzle virus: the first spawn request (SpawnPuzzleVirusCommand, from the download button)
// schedules the windows spawnDelay (10 s) later; then every window opens and "L031_A1" unlocks.
// The windows must be closed in their order, 0 upward: a close out of turn resets the order and,
// 0.5 s after that close, opens every closed window again (each close out of turn has its own
// reset, so a later one does not put off an earlier one); the close of the last in turn sends
// SpawnActionVirusCommand. Resets still pending when the order is completed are cancelled, so a
// solved puzzle stays solved (the close in turn that completes it disposes them).
//
// The action virus: the first SpawnActionVirusCommand schedules its windows spawnDelay (5 s)
// later; then every window opens and "L031_A2" unlocks. A closed window opens again after
// respawnTime (10 s) closed; a close after which no window of the set is open stops every
// window's respawn and unlocks "L031_A3".
//
// A window opens at its place (its object shown, its collider on), drifts along one of the four
// diagonals at initSpeed (drawn again at each opening) and grows in over fadeDuration (out-back);
// it closes by stopping, taking its collider off and reporting its close (the panel's check runs
// at once, with this window already closed), then shrinks away (in-back), its object staying
// active. Entering "End" disposes a spawn still pending, so no window opens after the level ends.
// Later spawn requests are ignored.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L031::Container::ViewController::Virus {

// What both kinds of window share: the opening, the drift and the closing looks.
class VirusWindowBase : public WaitForAdmissionNoticeViewController {
public:
    // Scene data.
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::Transform> windowContainer;
    float initSpeed = 1.0f;
    float fadeDuration = 0.5f;
    // Run time.
    bool isShowing = false;
    engine::Ref<engine::Collider2D> windowCollider;

    bool IsShowing() const { return isShowing; }
    void Awake() override;
    void OpenWindow();
    void CloseWindow();

protected:
    // Reports the close to the window's panel (runs before the shrink).
    virtual void ReportClosed() = 0;
};

class ActionVirusWindowController : public VirusWindowBase {
public:
    ENGINE_TYPE_NAME(ActionVirusWindowController)

    // Scene data.
    float respawnTime = 10.0f;
    // Run time.
    float respawnTimer = 0.0f;
    bool isRespawnStopped = false;

    void Update() override;
    void StopRespawn() { isRespawnStopped = true; }

protected:
    void ReportClosed() override;
};

class PuzzleVirusWindowController : public VirusWindowBase {
public:
    ENGINE_TYPE_NAME(PuzzleVirusWindowController)

    // Scene data.
    int order = 0;

protected:
    void ReportClosed() override;
};

class ActionVirusPanelController : public WaitForAdmissionNoticeViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ActionVirusPanelController)
    static constexpr const char* kAchievementSpawned = "L031_A2";
    static constexpr const char* kAchievementCleared = "L031_A3";

    // Scene data.
    float spawnDelay = 5.0f;
    std::vector<engine::Ref<ActionVirusWindowController>> windowList;
    // Run time.
    TesskUtil::Core::FluentExt::RxTimerInfo spawnTimer;
    bool hasSpawnStarted = false;

    void Start() override;
    void OnEndEnter() override;
    void SpawnVirusImmediately();
    void OnSpawnActionVirus();
    void OnCheckActionVirusClearState();

private:
    void ScheduleSpawn();
    void OnSpawnDelayElapsed();
};

class PuzzleVirusPanelController : public WaitForAdmissionNoticeViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(PuzzleVirusPanelController)
    static constexpr const char* kAchievement = "L031_A1";
    static constexpr float kResetDelay = 0.5f;

    // Scene data.
    float spawnDelay = 10.0f;
    std::vector<engine::Ref<PuzzleVirusWindowController>> windowList;
    // Run time.
    TesskUtil::Core::FluentExt::RxTimerInfo spawnTimer;
    bool hasSpawnStarted = false;
    int nextOrder = 0;

    void Start() override;
    void OnEndEnter() override;
    void SpawnVirusImmediately();
    void OnSpawnPuzzleVirus();
    void OnCheckPuzzleVirusClearState(int order);

private:
    void ScheduleSpawn();
    void OnSpawnDelayElapsed();
    // A close out of turn's reset: every closed window opens again.
    void RespawnAll();
    // The resets not yet due, one for each close out of turn.
    std::vector<TesskUtil::Core::FluentExt::RxTimerInfo> pendingResets_;
};

// The close button of a window.
class ActionVirusCloseButton : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                               public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(ActionVirusCloseButton)
    engine::Ref<ActionVirusWindowController> actionVirusWindow;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class PuzzleVirusCloseButton : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                               public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(PuzzleVirusCloseButton)
    engine::Ref<PuzzleVirusWindowController> puzzleVirusWindow;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// The download button in a mail: a press sinks its body and sends SpawnPuzzleVirusCommand (every
// press sends it; the puzzle virus takes the first).
class VirusDownloadButton : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                            public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(VirusDownloadButton)
    engine::Ref<engine::Transform> buttonBody;
    engine::Vector3 restLocalPosition;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// The star of a mail: each press bounces it and flips it between starred (starredColor) and plain
// (white). Its state lives only in the button.
class StarButton : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                   public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(StarButton)
    engine::Color starredColor{1.0f, 0.8f, 0.1f, 1.0f};
    engine::Ref<engine::SpriteRenderer> starRenderer;
    bool isStarred = false;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L031::Container::ViewController::Virus
