/*
 * Clears the containers the level kit lists, then those in a fixed table of function pointers, one
 * for each other container type.
 */
#include "Codes/Levels/LevelContainers.h"

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "scenes/Test/TestPages.h"

namespace Tests::Levels {

namespace {

template <class T>
void ClearOne() {
    // Without this check, Container() would build a missing container just to clear it.
    if (T::HasInstance()) T::Container()->Clear();
}

namespace L = Codes::Levels;
// The containers that are not a level kit's (the kit lists its own as they live).
constexpr void (*kClearOthers[])() = {
    &ClearOne<L::Common::Subway::SubwayContainer>,
    &ClearOne<L::Common::SubwayCar::Container::SubwayCarContainer>,
    &ClearOne<Scenes::TestPages::L901Container>,
    &ClearOne<Scenes::TestPages::L902Container>,
    &ClearOne<Scenes::TestPages::WiringLevelContainer>,
    &ClearOne<Codes::Modules::UISystem::UISystemContainer>,
};

}  // namespace

void ClearContainers() {
    Codes::Levels::Common::Kit::ClearLevelContainers();
    // A container neither listed by the kit nor in this table survives into the next test, so a
    // new shared one needs its own entry.
    for (auto* clear : kClearOthers) clear();
}

}  // namespace Tests::Levels
