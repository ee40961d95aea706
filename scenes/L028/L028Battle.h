#pragma once
// The battle part of "L028": the object with the battle menu and the two fighters (on its own
// input component), the fight layout's backgrounds, hexagons and status panels, Adam's bubble,
// shield, icons, bag, bonus signs and effects, and the hit feedback on the table view's content.
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L028/Container/ViewController/MomDadController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Scenes::L028 {

// Fight layout (local x of Adam's side and of the parents, local y of the two panels), and the
// panels' home y off the view.
inline constexpr float kAdamFightX = -2.8f;
inline constexpr float kMomFightX = 2.8f;
inline constexpr float kAdamPanelHomeY = -13.0f;
inline constexpr float kAdamPanelFightY = -6.5f;
inline constexpr float kMomPanelHomeY = 13.0f;
inline constexpr float kMomPanelFightY = 7.2f;

struct BattleSetting {
    engine::Transform& content;     // the table view's content: it shakes on a hit
    engine::Transform& adamSide;    // Adam on his chair with his feet: slides in the fight layout
    engine::Transform& adamFigure;  // Adam on his chair: his shield, bubble and effects
    engine::Transform& parents;     // Mom and Dad with their bubble: slide in the fight layout
    engine::Transform& figures;     // Mom and Dad's figures: recoil when Mom is hit
    Codes::Levels::L028::Container::ViewController::MomDadController& momDad;
    Codes::Levels::Common::Bubbles::BaseMangaBubble& parentsBubble;
    std::vector<engine::SpriteRenderer*> homeBackgrounds;
};

void BuildBattle(const BattleSetting& s);

}  // namespace Scenes::L028
