#pragma once
// The lit match Adam holds: the level's clock and its lighter. It burns from "Interaction" for
// timeToBurnOut seconds of scaled time, then logs "Level End!", sends the flow to "End" and burns
// out (the burnt sprite, no glow, sparkle and core stopped, the bubble hidden). While it rests on
// a triggerable flammable item and is not blocked it sparkles; a shield's trigger blocks it
// (BlockMatchFlameCommand) until the contact ends. burnCountToUnlockAchievement burnt candles and
// firewood unlock "L082_A0". It lights nothing itself: each item watches its own contacts.
#include <memory>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L082::Container::ViewController {

class MatchFlameController : public InStoryViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(MatchFlameController)

    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::ParticleSystem> fireCoreParticleSystem;
    engine::Ref<engine::ParticleSystem> fireCoreOverlayParticleSystem;
    engine::Ref<engine::ParticleSystem> sparkleParticleSystem;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> matchGlow;
    std::shared_ptr<engine::Sprite> burnOutSprite;
    float timeToBurnOut = 140;
    int burnCountToUnlockAchievement = 11;
    // Run time.
    float timer = 0;

    void OnInteractionEnter() override;
    void OnFlameBlockedChanged(bool isBlocked);
    void OnBurnItemCountChanged(int count);
    void EnableSparkleEmission();
    void DisableSparkleEmission();
    bool IsBurning() const { return isBurning; }
    bool IsBurntOut() const { return isBurntOut; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool isBurning = false;
    bool isBurntOut = false;
    Model::MatchModel* matchModel() const { return InStoryContainer::LiveModel(); }
};

}  // namespace Codes::Levels::L082::Container::ViewController
