/*
 * Keeps the credit rows in a function-local static list, built on the first call and returned by
 * const reference afterwards.
 */
#include "Codes/Levels/L101/CreditRoll/Define.h"

namespace Codes::Levels::L101::CreditRoll {

const std::vector<CreditUnit>& Define::CreditUnits() {
    // The last row alone passes an interval, 30; the rest keep -1 and so take the builder's
    // default.
    static const std::vector<CreditUnit> units{
        {"Lead Designer", "Mira Olsen", 0},
        {"Lead Artist", "Tomas Reyes", -1},
        {"Lead Engineer", "Ada Kowal", 1},
        {"Designer", "Jun Park", 1},
        {"Designer", "Lena Brook", 0},
        {"Artist", "Iris Vale", -1},
        {"Artist", "Omar Hadid", 0},
        {"Engineer", "Nils Berg", 1},
        {"Engineer", "Rosa Lind", -1},
        {"Thank you", "for every moment", 0, 0, 30.0f},
    };
    return units;
}

}  // namespace Codes::Levels::L101::CreditRoll
