#pragma once
// The layout of "L102" (world units; the view is 32 x 18 around the origin, the frame 31 x 17)
// and what the scene builder hands the builders of the minigames (one file each under
// scenes/L102/).
//
// Two panels. Until "Interaction" the phone (the finance app) fills the frame; at "Interaction"
// the frame splits at 0.65: the minigame frame on the left, the phone on the right. The
// minigame panel waits off the frame to the left until then. Every minigame is an object under
// the minigame panel, hidden by its controller's start until the chain starts it.
#include <string>

#include "Codes/Levels/L102/Container/ViewController/CheckMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/GroceryMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/StockMarketMiniGameController.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Scenes::L102 {

// The graph's timers: "Introduction" to "Interaction" (longer than the 1 s split of "Entry",
// which would drop the split of "Interaction"), "End" to "Exit".
inline constexpr float kIntroductionSeconds = 1.5f;
inline constexpr float kEndToExit = 3.0f;

// The frame split at 0.65 with an upright gutter 0.5 wide: the left panel spans x -15.5 to 4.4,
// the right one 4.9 to 15.5; their middles, and where each panel waits in one frame.
inline constexpr float kMiniGameSplitX = -5.55f;
inline constexpr float kMiniGameEndX = -31.0f;
inline constexpr float kPhoneSplitX = 10.2f;
inline constexpr float kPhoneEndX = 0.0f;
// The minigame frame's size (local to its panel, around its middle).
inline constexpr float kMiniGameWidth = 19.9f;
inline constexpr float kMiniGameHeight = 17.0f;

// Sorting orders: the phone's desk lowest (it fills the frame while the phone is alone, and the
// minigame panel covers its left part once split), the backgrounds of the minigame frame, the
// minigames' pictures above them, the frame's own parts (inner split, countdown) above those,
// the phone (alone in its panel), and the fade between minigames over all.
inline constexpr int kPhoneDeskOrder = 10;
inline constexpr int kBackgroundOrder = 100;
// The background's filter at rest (over the backgrounds, under the minigames and the phone) and
// while a change must also cover the phone.
inline constexpr int kBackgroundFilterOrder = 160;
inline constexpr int kMiniGameOrder = 200;
inline constexpr int kMiniFrameOrder = 400;
inline constexpr int kPhoneOrder = 500;
inline constexpr int kBackgroundOverlayOrder = 600;
inline constexpr int kFilterOrder = 700;

// What a minigame's builder gets: the minigame panel (every minigame's parent) and the flow.
struct Stage {
    engine::Transform* panel = nullptr;
    Codes::Levels::L102::L102LevelFlow* flow = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Material> secondView;  // the inner split's material, once made
};

// The material of what shows only inside the inner split's second view (the split's content
// has it too): drawn where the split has opened.
std::shared_ptr<engine::Material> SecondViewMaterial(const Stage& stage);

// A minigame's root object `name` under the panel, centred in the frame.
engine::GameObject& MiniGameObject(const Stage& stage, const std::string& name);

// The place of one instance in the chain: what it plays, how long its countdown runs, what
// comes next and the background switched to when it ends.
struct ChainPlace {
    Codes::Levels::L102::Container::EMiniGame played;
    float duration;
    Codes::Levels::L102::Container::EMiniGame next;
    Codes::Levels::L102::Container::EBackground background;
};

// The money minigames (scenes/L102/MoneyMiniGames.cpp); each returns its controller.
// A cheque of `value` (the mortgage 963.44, the utilities 120.50).
Codes::Levels::L102::Container::ViewController::CheckMiniGameController& BuildCheque(const Stage& stage, const ChainPlace& place, float value);
// A visit to the supermarket shelf (prices -5, -12, -55).
Codes::Levels::L102::Container::ViewController::GroceryMiniGameController& BuildGrocery(const Stage& stage, const ChainPlace& place);
// A visit to the trading app (buyLimit 2).
Codes::Levels::L102::Container::ViewController::StockMarketMiniGameController& BuildStockMarket(const Stage& stage, const ChainPlace& place);

}  // namespace Scenes::L102
