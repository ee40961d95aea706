/*
 * Gives a board cell its hash, its text and its range-checked neighbours, so a caller can step in
 * a direction and test for null instead of checking the edges itself.
 */
#include "Codes/Levels/L033/Battleship/BattleshipCoordinate.h"

namespace Codes::Levels::L033::Gameplay {

using Container::Defines;
using Container::EShipDir;

std::size_t BattleshipCoordinate::GetHashCode() const {
    // Unsigned arithmetic wraps where signed would be undefined on overflow; (2, 3) gives 794 ^ 3
    // = 793.
    return static_cast<std::size_t>((static_cast<unsigned>(X) * 397u) ^ static_cast<unsigned>(Y));
}

std::string BattleshipCoordinate::ToString() const { return "BC:(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }

bool BattleshipCoordinate::IsOnBoard() const { return X >= 0 && X < Defines::GridSize && Y >= 0 && Y < Defines::GridSize; }

Container::CoordinateRef BattleshipCoordinate::Offset(EShipDir dir, int distance) const {
    int x = X;
    int y = Y;
    switch (dir) {
        case EShipDir::North: y -= distance; break;
        case EShipDir::East: x += distance; break;
        case EShipDir::South: y += distance; break;
        case EShipDir::West: x -= distance; break;
        default: return Make(X, Y);
    }
    // From (5, 0), East by 1 gives x = 6 and so null.
    if (x < 0 || x >= Defines::GridSize || y < 0 || y >= Defines::GridSize) return nullptr;
    return Make(x, y);
}

}  // namespace Codes::Levels::L033::Gameplay
