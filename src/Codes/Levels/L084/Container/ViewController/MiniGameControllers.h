#pragma once
// The minigames' thought bubbles and Adam's face over the bed.
//
// MiniGameManagerController mirrors each minigame's state onto its bubble (On opens, anything
// else closes; each bubble hears the Off of the start) and answers a start message by switching
// on the first of tightrope, snail and baby that is Off (the tightrope unlocks "L084_A0", each
// time it is switched on); with all three running it does nothing.
//
// AdamHeadController: the face starts Asleep; the first sheep game On wakes it; the tightrope,
// snail and baby all On make it Stressed (a pending unlock cancelled); one of them stopping calms
// it (Awake) and starts the timer of "L084_A1", timeUntilAchievement later; "End" puts it to
// sleep and leaves the timer running. Each change punches the face's scale; the picture follows
// the state at the punch's peak.
//
// NoteSpawnerController: active exactly while the baby game runs; every noteSpawnDelay (counted
// only while active) a ring of noteBurst notes about its place, each a parentless copy of a random
// template turned by base + i / count x 360 degrees.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "Codes/Levels/L084/Gameplay/MiniGameBubble.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L084::Container::ViewController {

class MiniGameManagerController : public MidlifeCrisisViewController {
public:
    ENGINE_TYPE_NAME(MiniGameManagerController)

    // Scene data.
    engine::Ref<Gameplay::MiniGameBubble> sheepBubble;
    engine::Ref<Gameplay::MiniGameBubble> tightropeBubble;
    engine::Ref<Gameplay::MiniGameBubble> snailBubble;
    engine::Ref<Gameplay::MiniGameBubble> babyBubble;

    void Start() override;
    void ToggleBubble(EMiniGameState state, Gameplay::MiniGameBubble* bubble);
    void OnStartMiniGame();
};

class AdamHeadController : public MidlifeCrisisViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AdamHeadController)
    enum class EHeadState { Awake = 0, Stressed = 1, Asleep = 2 };

    // Scene data.
    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::Transform> awakeHead;
    engine::Ref<engine::Transform> stressedHead;
    engine::Ref<engine::Transform> asleepHead;
    float punchScale = 1.1f;
    float punchTime = 0.2f;
    float timeUntilAchievement = 5.0f;
    // Run time.
    EHeadState headState = EHeadState::Asleep;
    bool initialWake = false;
    bool tightropeGameActive = false;
    bool snailGameActive = false;
    bool babyGameActive = false;
    TesskUtil::Core::FluentExt::RxTimerInfo achievementTimer;

    void Start() override;
    void OnSheepStateChanged(EMiniGameState state);
    void OnTightropeStateChanged(EMiniGameState state);
    void OnSnailStateChanged(EMiniGameState state);
    void OnBabyStateChanged(EMiniGameState state);
    void OnEndEnter() override;
    void UpdateHeadState();
    void PunchHead();
    void ApplyHeadVisual();
};

class NoteSpawnerController : public MidlifeCrisisViewController {
public:
    ENGINE_TYPE_NAME(NoteSpawnerController)

    // Scene data.
    std::vector<std::shared_ptr<engine::Prefab>> notes;
    float noteSpawnDelay = 5.0f;
    MorvLib::Types::MinMaxInt noteBurst{3, 3};
    // Run time.
    float noteSpawnTimer = 0.0f;

    void Start() override;
    void Update() override { TickNoteSpawn(); }
    void OnBabyStateChanged(EMiniGameState state);
    void TickNoteSpawn();
    void SpawnNoteBurst();

private:
    // The copies made so far, each with its template: a copy whose end has come (its object
    // switched off) is sent out again in place of a new one, so steady play makes no objects.
    struct MadeNote {
        const engine::Prefab* from = nullptr;
        engine::Ref<engine::GameObject> copy;
    };
    std::vector<MadeNote> madeNotes_;
    engine::GameObject& SendNote(const engine::Prefab& from, const engine::Vector3& at, const engine::Quaternion& turn);
};

}  // namespace Codes::Levels::L084::Container::ViewController
