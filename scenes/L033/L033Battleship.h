#pragma once
// The battleship's part of the "L033" builder (scenes/L033/L033Battleship.cpp): the seat-back
// screen's Game page with Adam's board, and the neighbour's screen with the opponent's board,
// the computer opponent and the neighbour himself.
#include "Codes/Levels/L033/Battleship/PlaneScreenAppGamePage.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/L033/L033Scene.h"

namespace Scenes::L033 {

// How often the opponent, hunting at random, fires at one of Adam's ship cells instead.
inline constexpr float kOpponentCheatChance = 0.2f;

// Builds the Game page under `screen`, parked at `parkedAt` (screen-local) and snapping onto
// `pageTarget` while open, and the neighbour's seat under `cheatZoomView` (what the peek camera
// looks at). Returns the page, for the screen's app manager.
Codes::Levels::L033::Battleship::PlaneScreenAppGamePage& BuildBattleship(engine::Transform& screen, engine::Transform& pageTarget,
                                                                          engine::Transform& cheatZoomView, const engine::Vector3& parkedAt,
                                                                          float cheatChance = kOpponentCheatChance);

// BuildGamePage with the opponent cheating at `cheatChance` of its random turns ("L033Cheat": 1).
Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildGamePage(const ScreenParts& parts, float cheatChance);

// Makes `hand` (the main actor's object) fire for Adam when it touches his fire cells.
void AddBattleshipPlayer(engine::GameObject& hand);

}  // namespace Scenes::L033
