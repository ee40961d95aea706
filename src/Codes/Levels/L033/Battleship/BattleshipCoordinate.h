#pragma once
// The address of a cell of a battleship board: column X (0 to 5, left to right on the screen)
// and row Y (0 to 5, top to bottom; North is towards smaller Y). A coordinate is made once and
// never changed; commands and events carry shared references to them (Container::CoordinateRef),
// a null reference standing for a step off the board. Two coordinates with the same X and Y are
// equal and hash alike; none equals a null reference.
#include <cstddef>
#include <memory>
#include <string>

#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"

namespace Codes::Levels::L033::Gameplay {

class BattleshipCoordinate {
public:
    BattleshipCoordinate(int x, int y) : X(x), Y(y) {}

    const int X;
    const int Y;

    static Container::CoordinateRef Make(int x, int y) { return std::make_shared<const BattleshipCoordinate>(x, y); }

    bool Equals(const BattleshipCoordinate& other) const { return X == other.X && Y == other.Y; }
    bool Equals(const BattleshipCoordinate* other) const { return other && Equals(*other); }
    bool Equals(const Container::CoordinateRef& other) const { return Equals(other.get()); }
    friend bool operator==(const BattleshipCoordinate& a, const BattleshipCoordinate& b) { return a.Equals(b); }
    std::size_t GetHashCode() const;
    // "BC:(3, 0)".
    std::string ToString() const;

    // A new coordinate `distance` cells away in `dir` (North: Y - d, East: X + d, South: Y + d,
    // West: X - d; a negative distance steps the other way); null when it leaves the board. A
    // direction that is none of the four gives an unchanged copy.
    Container::CoordinateRef Offset(Container::EShipDir dir, int distance) const;

    // Whether X and Y both lie on a board (0 to GridSize - 1).
    bool IsOnBoard() const;
};

struct BattleshipCoordinateHash {
    std::size_t operator()(const BattleshipCoordinate& c) const { return c.GetHashCode(); }
};

}  // namespace Codes::Levels::L033::Gameplay
