#pragma once
// The head-space minigame inside Adam's head: the background that opens it after a stun, the
// level controller that builds the head-space levels one after another, the word emitter and its
// bouncing words, the brain (the goal of every path) and the little Adam figures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "Codes/Levels/L083/Gameplay/HeadSpace/HeadSpaceGameplay.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::TweenAnim {
class IdleRotateControl;
class IdleFloatControl;
}  // namespace Codes::Levels::Common::TweenAnim
namespace Codes::Levels::Common::Characters::Spine {
class TableAnimSpineController;
}
namespace Codes::Levels::Common::Utils::SpineUtils {
class OverrideSpineMaterial;
}

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {

using Gameplay::HeadSpace::BlabberHead;
using Gameplay::HeadSpace::HeadSpaceNode;
using Gameplay::HeadSpace::LittleAdamHeldItem;
using Gameplay::HeadSpace::WordPath;

// Starts the background's intro once the frame has split away from the room after a stun.
class HeadSpaceBackgroundController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(HeadSpaceBackgroundController)
    static const int IntroHash;

    engine::Ref<engine::Animator> backgroundAnimator;
    bool awaitingSplit = false;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void OnFinishCutsceneSplit();
};

// A word of the scolding: flies along a path's points, poofs at the end, in the brain or the ear,
// or when numPanelsMoving changes, and rests for snapBackDelay before it can fly again.
class BouncingWordController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(BouncingWordController)

    engine::Ref<engine::Transform> wordPivot;
    engine::Ref<engine::WorldText> wordText;
    engine::Ref<engine::ParticleSystem> poofParticles;
    engine::Ref<Common::TweenAnim::IdleRotateControl> rotateControl;
    engine::Ref<engine::TrailRenderer> trail;
    float speed = 10.0f;
    float fadeTime = 0.3f;
    float snapBackDelay = 2.0f;

    bool activated = false;
    bool inRecharge = false;
    WordPath::Points pathPoints;
    int nextPointIndex = 0;
    int pathId = 0;
    engine::Vector3 homeLocalPosition;

    void Start() override;
    void ActivateWord(WordPath::Points points, engine::Vector3 offset, int id);
    void PoofOut();
    bool IsActivated() const { return activated; }
    int GetPathId() const { return pathId; }
    void MoveToNextPoint();
    void FaceTowards(const engine::Vector3& target);
    void OnPointReached();
    void SnapBack();
    void OnNumPanelsMovingChanged(int value);

private:
    engine::Tween moveTween_;
    engine::Tween fadeTween_;
};

// The stream of words from the blabbering head: one word path per angle of the head-space level.
class HeadSpaceWordEmitterController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(HeadSpaceWordEmitterController)

    std::shared_ptr<engine::Prefab> wordPathPrefab;
    engine::Ref<engine::Transform> wordPathContainer;
    engine::Ref<engine::Transform> wordSource;
    std::vector<engine::Ref<BouncingWordController>> bouncingWords;
    engine::Ref<BlabberHead> blabberHead;
    float wordEmissionInterval = 2.0f;
    std::vector<engine::Vector3> wordOffsets;
    bool burstFire = false;

    bool emitting = false;
    std::vector<engine::Ref<WordPath>> wordPaths;
    float wordEmissionTimer = 0.0f;
    float wordEmissionTimerOffsetStep = 0.0f;
    int nextEmittingPathIndex = 0;
    int wordIndex = 0;
    int wordOffsetIndex = 0;

    void Start() override;
    void ToggleEmission(bool on);
    void UpdateWordPaths(const std::vector<float>& angles);
    void AddWordPaths(int count);
    void RemoveWordPaths(int count);
    void TickEmission(float deltaTime);
    void EmitWord(WordPath& path, int pathIndex);
    BouncingWordController* NextWord();
    engine::Vector3 NextWordOffset();
    void OnNumPanelsMovingChanged(int value);
    void OnResyncPaths();
    void ResyncPath(WordPath& path);
    // Adam back in the room (or escaping): the emission stops and every word in flight poofs; a
    // return of numPanelsMoving to 0 does not start it again until he is in his head.
    void OnAdamLeftHeadSpace();

private:
    engine::Vector2 SourcePoint() const;
    bool warnedNoWords_ = false;
};

// The goal of every head-space level: records which paths have delivered a word and asks for the
// next level once all have.
class HeadSpaceBrainController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(HeadSpaceBrainController)

    engine::Ref<engine::Transform> brainPunchPoint;
    engine::Ref<engine::Transform> brainScalePoint;
    engine::Ref<engine::Collider2D> brainTrigger;
    engine::Ref<engine::SpriteRenderer> maxSizeBrain;
    float brainPunchScale = 1.1f;
    float brainPunchTime = 0.2f;
    float maxSizeBrainFadeTime = 0.3f;
    MorvLib::Types::MinMaxFloat understandingScaleRange{1.0f, 1.1f};
    float nextLevelDelay = 1.0f;

    std::vector<bool> passedPaths;
    int numPassedPaths = 0;
    bool loadingNextLevel = false;
    float maxSizeBrainAlpha = 1.0f;

    void Start() override;
    void SetRequiredIncomingWordPaths(int count);
    void OnNumPanelsMovingChanged(int value);
    void ResetPassedPaths();
    void OnWordEntered(engine::Collider2D& word);
    // False for a path id the current requirement does not hold (nothing is marked).
    bool MarkPathPassed(int id);
    void PunchAndGrow();
    void EndPunch();
    void RequestNextLevel();
};

// One little Adam figure of the head space: an angel or a devil holding a mirror or a trident.
class LittleAdamController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(LittleAdamController)
    static const int TintId;

    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Transform> reflectorBone;
    engine::Ref<Common::TweenAnim::IdleFloatControl> floatControl;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    engine::Ref<LittleAdamHeldItem> heldItem;
    ELittleAdamType adamType = ELittleAdamType::Angel;
    float flightTime = 2.0f;
    float activationTime = 0.3f;
    engine::Color deactivatedColor{0.5f, 0.5f, 0.5f, 1.0f};
    float defaultReflectorAngle = 90.0f;
    MorvLib::Types::MinMaxFloat reflectorAngleRange{-20.0f, 160.0f};
    float reflectorRotTime = 1.0f;

    float reflectorAngle = 0.0f;
    bool flying = false;
    bool bufferDeactivation = false;
    std::shared_ptr<engine::Material> tintMaterial;
    engine::Ref<engine::Transform> startParent;

    void Start() override;
    void Select();
    void EndSelect();
    void FlyToTarget(engine::Vector3 target, bool selectDuringFlight, std::function<void()> onComplete);
    void ResetParent();
    void SetReflectorAngle(float angle, bool instant);
    void SetMode(ELittleAdamHeldItemType itemType);
    ELittleAdamType GetLittleAdamType() const { return adamType; }
    void Hover() {}
    void EndHover() {}

private:
    void TweenTint(const engine::Color& to);
    engine::Tween tintTween_;
    engine::Tween flightTween_;
};

// Holds the head-space levels and builds each in turn from node copies and the two figure pools.
class HeadSpaceLevelController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(HeadSpaceLevelController)

    struct NodeDatum {
        engine::Ref<engine::Transform> nodeTarget;
        bool hasInitialLittleAdam = false;
        ELittleAdamType littleAdamType = ELittleAdamType::Angel;
        ELittleAdamHeldItemType itemType = ELittleAdamHeldItemType::Mirror;
        float initialLittleAdamReflectorAngle = 0.0f;
    };
    struct LevelData {
        std::vector<NodeDatum> nodeData;
        std::vector<float> wordPathAngles;
    };

    engine::Ref<HeadSpaceWordEmitterController> wordEmitter;
    engine::Ref<HeadSpaceBrainController> brain;
    std::shared_ptr<engine::Prefab> nodePrefab;
    engine::Ref<engine::Transform> nodeContainer;
    std::vector<LevelData> levels;
    std::vector<engine::Ref<LittleAdamController>> angelPool;
    std::vector<engine::Ref<LittleAdamController>> devilPool;
    engine::Ref<engine::Transform> storagePoint;
    float calculatePathDelay = 0.2f;
    float levelInitMoveDelay = 0.3f;
    float disruptShakeStrength = 2.0f;
    std::vector<engine::Ref<HeadSpaceNode>> nodes;

    int currentLevelIndex = 0;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void StartIntroWordPath();
    void OnFinishCutsceneSplit();
    void OnFinishHeadSpaceIntro();
    void OnDisruptHead();
    void OnLoadNextHeadSpaceLevel();
    void PopulateLevel(const std::vector<NodeDatum>& nodeData);
    void CreateNode(const NodeDatum& datum, int& nodeIndex, int& angelIndex, int& devilIndex);
    void ApplyWordPaths(const std::vector<float>& angles);
};

}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace
