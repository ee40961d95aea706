#pragma once
// The people around the carousel. A crowd unit is one group of figures (its direct children that
// carry a CrowdDetector, in child order; deeper descendants are not its figures) with one
// surprise mark. When a hit has stopped the carousel (NotifyCrowdCheeringArgs) every figure
// shows its cheering picture, stretches up by a factor s drawn from [1.02, 1.05] and leans by
// (s - 1) x -20 degrees over 0.4 s (out-cubic), holds 0.5 s, shows its usual picture again as it
// settles back over 0.3 s (in-out-cubic); the mark pops to scale 1 (0.3 s, out-bounce) and after
// 0.6 s shrinks to 0 (0.7 s, out-quint); the cheer 18000004 plays.
//
// A figure's cheering picture is the sprite of cheeringSprites named like its own picture
// followed by "_Cheering" (exact, case-sensitive); without one it keeps its picture.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L018 {

namespace GamePlay {

// One figure of a crowd: its renderer (on its first child) and its two pictures, taken when
// the component is created.
class CrowdDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CrowdDetector)
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Sprite> cheeringSprite;
    std::shared_ptr<engine::Sprite> originalSprite;

    void Awake() override;
};

}  // namespace GamePlay

namespace Container::ViewController {

class CrowdUnitController : public WaitForCarouselViewController {
public:
    ENGINE_TYPE_NAME(CrowdUnitController)
    static constexpr const char* kCheeringSuffix = "_Cheering";

    // Scene data.
    engine::Ref<engine::Transform> surpriseEffect;
    std::vector<std::shared_ptr<engine::Sprite>> cheeringSprites;

    const std::vector<engine::Ref<GamePlay::CrowdDetector>>& crowdFigures() const { return crowdFigures_; }

    void Start() override;
    // Every figure cheers, the mark pops and the cheer sounds.
    void OnCrowdSurprise();

private:
    void CollectCrowdFigures();
    void CheerFigure(GamePlay::CrowdDetector& figure);
    void PopSurpriseEffect(engine::Transform& mark);

    std::vector<engine::Ref<GamePlay::CrowdDetector>> crowdFigures_;
};

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L018
