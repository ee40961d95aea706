#pragma once
// The scene parts of L102's transport choice, thermostat, slot machine and tipping terminal, each
// a minigame object under the minigame panel: its pictures, its hand where it has one (a steered
// body whose fingertip carries the SelectorLocator) and its controller with its chain place.
// AddChainEnd gives the graph its end: "Interaction" to "End" 3 s after MiniGameState becomes
// Ending while the tipping terminal is the running minigame.
#include "scenes/L102/L102Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Codes::Levels::L102::MiniGames {
class SlotsMiniGameController;
class ThermostatMiniGameController;
class TippingMiniGameController;
class TransportationMiniGameController;
}  // namespace Codes::Levels::L102::MiniGames

namespace Scenes::L102 {

Codes::Levels::L102::MiniGames::TransportationMiniGameController& BuildTransportation(const Stage& stage);
Codes::Levels::L102::MiniGames::ThermostatMiniGameController& BuildThermostat(const Stage& stage);
Codes::Levels::L102::MiniGames::SlotsMiniGameController& BuildSlots(const Stage& stage);
Codes::Levels::L102::MiniGames::TippingMiniGameController& BuildTipping(const Stage& stage);

void AddChainEnd(engine::GameObject& flowObject, const Scenes::Templates::LevelStates& states,
                 Codes::Levels::L102::MiniGames::TippingMiniGameController& tipping);

// The four minigames above in their places of the full chain (Transportation and Thermostat after
// Stock1, SlotsGame after Stock2, Tipping last), the later visits of the grocery (Grocery2, before
// Stock2), the cheque (Utilities, 120.50, after the slots) and the trading app (Stock3, before
// Tipping), and the graph's end.
void BuildLaterMiniGames(const Stage& stage, engine::GameObject& flowObject, const Scenes::Templates::LevelStates& states);

}  // namespace Scenes::L102
