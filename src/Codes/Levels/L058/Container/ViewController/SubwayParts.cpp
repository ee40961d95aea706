/*
 * Both door calls share one routine and differ only in the marker they aim each leaf at.
 */
#include "Codes/Levels/L058/Container/ViewController/SubwayParts.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::L058::Container::ViewController {

void SubwayDoor::Slide(float duration, bool open) {
    for (auto& leaf : doors) {
        auto* door = leaf.Door.get();
        auto* marker = (open ? leaf.Open : leaf.Close).get();
        // A leaf with a missing part stays put while the others still slide.
        if (door && marker) engine::tween::LocalMove(*door, marker->localPosition(), duration);
    }
}

void SubwayDoor::Open(float duration) { Slide(duration, true); }
void SubwayDoor::Close(float duration) { Slide(duration, false); }

}  // namespace Codes::Levels::L058::Container::ViewController
