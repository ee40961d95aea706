#pragma once
// What the battleship game shows around the boards on each player's screen: the background
// (loading while matched, the start, blue on Adam's turn, red on the opponent's, the end), the
// panel of the other player's three ships (faded in after the set-up, burning when sunk, gone
// at the end) and the result screen (won or lost as seen by its owner, with confetti for a win).
#include <vector>

#include "Codes/Levels/L033/Battleship/BattleshipAccess.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::Battleship {

class BattleshipBackgroundController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(BattleshipBackgroundController)

    static constexpr int kStart = engine::Animator::StringToHash("Start");
    static constexpr int kReset = engine::Animator::StringToHash("Reset");
    static constexpr int kToRed = engine::Animator::StringToHash("ToRed");
    static constexpr int kToBlue = engine::Animator::StringToHash("ToBlue");
    static constexpr int kEndGame = engine::Animator::StringToHash("EndGame");
    static constexpr int kEnabled = engine::Animator::StringToHash("Enabled");

    // Scene data.
    engine::Ref<engine::Animator> backgroundAnimator;
    engine::Ref<engine::Animator> loadingAnimator;
    Container::EPlayer player = Container::EPlayer::Adam;
    float startAnimDelay = 0.3f;
    float idleTime = 1.0f;
    // Skip the next AdamTurnPlayer (Adam's screen keeps the blue its set-up gave it).
    bool ignoreOnce = false;

    void Start() override;

private:
    void OnGameStateChanged(Container::EGameState s);
    void PlayStartAnimDelayed();
    void PlayStartAnim();
    void SetTurnColour();
    void Trigger(int id);
    void SetLoading(bool on);
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer_;
    bool hasTimer_ = false;
};

// One ship picture of the sink display; it owns its tweens.
class BattleshipSinkDisplayShip : public engine::Component {
public:
    ENGINE_TYPE_NAME(BattleshipSinkDisplayShip)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> shipRenderer;
    std::vector<engine::Ref<engine::Transform>> fireTransforms;
    engine::Ref<engine::ParticleSystem> sinkParticles;
    float tweenTime = 0.2f;
    // Taken when the picture is created: its authored colour (its look when sunk) and the size
    // its fires burn at (the first fire's authored scale).
    engine::Color sunkColor{1, 1, 1, 1};
    engine::Vector3 fireScale{1, 1, 1};

    void Awake() override;
    void Reset();
    void FadeIn();
    void FadeOut();
    void SinkShip();

private:
    void GrowFire(engine::Transform& fire);
    void ResetFire(engine::Transform& fire);
    void ShrinkFire(engine::Transform& fire, bool first);
    void FadeOutSprite();
};

class BattleshipSinkDisplayController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(BattleshipSinkDisplayController)

    // Scene data.
    engine::Ref<BattleshipSinkDisplayShip> patrolShip;
    engine::Ref<BattleshipSinkDisplayShip> cruiserShip;
    engine::Ref<BattleshipSinkDisplayShip> battleshipShip;
    Container::EPlayer owner = Container::EPlayer::Adam;
    float setupDelay = 3.0f;
    // The last fade-in timer started.
    TesskUtil::Core::FluentExt::RxTimerInfo setupTimer;

    void Start() override;
    void FadeInShips();

private:
    void OnGameStateChanged(Container::EGameState s);
    void OnSinkShip(Container::EShipType type, Container::EPlayer shipOwner);
    template <class F>
    void EachShip(F&& f) {
        for (auto* ref : {&patrolShip, &cruiserShip, &battleshipShip})
            if (auto* ship = ref->get()) f(*ship);
    }
    bool hasSetupTimer_ = false;
};

class BattleshipEndingScreen : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(BattleshipEndingScreen)

    static constexpr int kWin = engine::Animator::StringToHash("Win");
    static constexpr int kLose = engine::Animator::StringToHash("Lose");

    // Scene data.
    engine::Ref<engine::Animator> endingScreenAnimator;
    engine::Ref<engine::ParticleSystem> confettiParticles;
    Container::EPlayer owner = Container::EPlayer::Adam;
    float showEndingDelay = 2.0f;

    void Start() override;

private:
    void OnGameStateChanged(Container::EGameState gameState);
    void ShowEndingOnWin();
    void ShowEndingOnLose();
    void PlayWin();
    void PlayLose();
};

}  // namespace Codes::Levels::L033::Battleship
