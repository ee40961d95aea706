#pragma once
// What the battleship game's components share of the plane level: its container and model, the
// bases of its view controllers, the coordinate type, and two small helpers (the main-actor
// filter of trigger contacts and an event listener dropped with its component).
#include "Codes/Levels/L033/Battleship/BattleshipCoordinate.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L033::Battleship {

using BattleshipViewController = Container::WaitInPlaneViewController;
using BattleshipContainerUser = Container::WaitInPlaneContainerUser;
using Container::CoordinateList;
using Container::CoordinateRef;
using Container::WaitInPlaneContainer;
using Gameplay::BattleshipCoordinate;

// Whether the collider's own object carries the level's main actor (Adam's hand).
bool IsMainActor(const engine::Collider2D& other);

// An event listener dropped with its component.
using MorvLib::MVCContainer::Listen;

}  // namespace Codes::Levels::L033::Battleship
