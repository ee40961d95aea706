#pragma once
// The match-three advert's board cell and top bar.
//
// MatchThreeCell: a board cell; after the hand lets it go it returns under the parent it had at
// its start, keeping its world position.
//
// MatchThreeTopBar: the game's life number and figure head. A hit lowers the life by one (no
// lower bound), shakes the text and the hurt head (their idle swings faded out meanwhile) and
// flashes both numFlashes times towards flashColor.
#include <string>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L080::Gameplay {

class MatchThreeCell : public engine::Component {
public:
    ENGINE_TYPE_NAME(MatchThreeCell)
    engine::Ref<engine::Transform> defaultCellContainer;

    void Start() override;
    void RestoreCellContainer();
};

class MatchThreeTopBar : public engine::Component {
public:
    ENGINE_TYPE_NAME(MatchThreeTopBar)
    // Scene data.
    engine::Ref<engine::WorldText> lifeText;
    engine::Ref<engine::SpriteRenderer> defaultFigureHead;
    engine::Ref<engine::SpriteRenderer> hurtFigureHead;
    engine::Ref<Common::TweenAnim::IdleSwingControl> lifeTextSwing;
    engine::Ref<Common::TweenAnim::IdleSwingControl> figureHeadSwing;
    float shakeTime = 1.0f;
    float shakeStrength = 1.0f;
    int shakeVibrato = 10;
    engine::Color flashColor;
    float flashTime = 0.3f;
    int numFlashes = 3;
    // Run time.
    int life = 0;
    engine::Color defaultLifeTextColor;
    engine::Color defaultHurtHeadColor;

    void Start() override;
    void SetLife(int lifeCount);
    void TakeDamage();
    void RestoreLifeTextSwing();
    void RestoreFigureHead();
    void FlashDamage();
};

}  // namespace Codes::Levels::L080::Gameplay
