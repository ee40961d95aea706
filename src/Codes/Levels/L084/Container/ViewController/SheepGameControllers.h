#pragma once
// The sheep-counting minigame: sheep run across the bubble one after another and jump a fence
// that the player raises and lowers with the vertical move input. A sheep that clears the fence
// is counted, and the 25th ends the level; a sheep that runs into it vanishes, and every fifth
// such sheep (while one of the other three minigames is off) starts the next minigame. The
// counter label shows how many blocks are still wanted; at 0 it ticks back up.
//
// SheepGameManagerController sends a sheep every sheepInterval while the game is On (none while
// Off; the index and the count kept) and counts the sheep that enter passedFenceTrigger, On or Off;
// exactly the sheepToEndLevel-th asks the level to end.
//
// FenceActorController: every frame its height moves by inputY x speed within heightRange, the
// hit area taking the height with its bottom edge fixed; a sheep in the hit area is blocked. Its
// own frame check sends the start message once sheepDestroyed reaches numSheepToStartMiniGame.
// On: shown, takes input; Off: the counter slides out and resetDelay later the fence resets to
// its lowest height and hides (an On within that time keeps it).
#include <vector>

#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L084::Gameplay::SheepGame {

class JumpingSheep : public engine::Component {
public:
    ENGINE_TYPE_NAME(JumpingSheep)
    static constexpr const char* kRun = "Run";
    static constexpr const char* kPoof = "Poof";
    engine::Ref<engine::Animator> sheepAnimator;
    void Activate();
    void HitFence();
};

// Marks a sheep's collider.
class SheepLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SheepLocator)
    engine::Ref<JumpingSheep> parentSheep;
};

class DestroyCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME(DestroyCounter)

    // Scene data.
    engine::Ref<engine::Transform> textRoot;
    engine::Ref<engine::Transform> hideTarget;
    engine::Ref<engine::Transform> showTarget;
    engine::Ref<engine::WorldText> destroyCountText;
    float tweenTime = 1.0f;
    float tickUpDelay = 0.8f;
    float tickStepDelay = 0.15f;
    // Run time.
    bool shown = false;
    int curCount = 0;
    int maxVal = 0;

    void SetVal(int value);
    void SetMaxVal(int value) { maxVal = value; }
    void Disable();
    void TickUp();
    void TickStep();
    void SlideIn();
    void SlideOut();

private:
    void ShowNumber(int value);
};

}  // namespace Codes::Levels::L084::Gameplay::SheepGame

namespace Codes::Levels::L084::Container::ViewController::SheepGame {

class SheepGameManagerController : public MidlifeCrisisViewController {
public:
    ENGINE_TYPE_NAME(SheepGameManagerController)

    // Scene data.
    std::vector<engine::Ref<Gameplay::SheepGame::JumpingSheep>> allSheep;
    engine::Ref<engine::Collider2D> passedFenceTrigger;
    float sheepInterval = 2.0f;
    int sheepToEndLevel = 25;
    // Run time.
    int sheepIndex = 0;
    int sheepPassed = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo sheepTimer;

    void Start() override;
    void OnSheepGameStateChanged(EMiniGameState miniGameState);
    void ScheduleNextSheep();
    void SendNextSheep();
    Gameplay::SheepGame::JumpingSheep* TakeNextSheep();
    void CountPassedSheep();
};

class FenceActorController : public MidlifeCrisisActor {
public:
    ENGINE_TYPE_NAME(FenceActorController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> fenceRenderer;
    engine::Ref<engine::BoxCollider2D> blockTrigger;
    engine::Ref<Gameplay::SheepGame::DestroyCounter> destroyCounter;
    float speed = 8.0f;
    MorvLib::Types::MinMaxFloat heightRange{3.2f, 10.0f};
    engine::Vector2 colliderOffset{0, 0};
    int numSheepToStartMiniGame = 5;
    float resetDelay = 1.0f;
    // Run time.
    float inputY = 0.0f;
    int sheepDestroyed = 0;
    bool activated = false;
    TesskUtil::Core::FluentExt::RxTimerInfo resetTimer;

    void OnPerformMove(engine::Vector2 v) override;
    void OnCancelMove(engine::Vector2 v) override;
    void Reset() override;
    void Update() override;
    void OnMiniGameStatePropChanged(EMiniGameState state);
    void UpdateFenceHeight(float dt);
    void OnSheepHitFence(engine::Collider2D& other);
    // The hit area's height and offset for a fence height h.
    static engine::Vector2 BlockOffset(engine::Vector2 colliderOffset, float h, float minHeight) {
        return {colliderOffset.x, colliderOffset.y + (h - minHeight) * 0.5f};
    }

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L084::Container::ViewController::SheepGame
