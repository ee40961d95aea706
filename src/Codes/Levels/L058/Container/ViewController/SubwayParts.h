#pragma once
// The subway's small pieces: a train's sliding doors (SubwayDoor), the points where a rider
// stands inside a train and steps out to (SubwayPoints), and a station entrance or exit that Adam
// walks through (SubwayGate, on an object with a trigger collider).
//
// A door's Open and Close slide every leaf to its marker's local position (leaf and markers share
// a parent) with the default ease; a call during an earlier slide starts a second one. A gate's
// subwayPosition maps to a street by name (its Station is not the street's Station value); any
// other value is the station hall.
#include <vector>

#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L058::Container::ViewController {

class SubwayDoor : public engine::Component {
public:
    ENGINE_TYPE_NAME(SubwayDoor)
    struct DoorPath {
        engine::Ref<engine::Transform> Door;
        engine::Ref<engine::Transform> Open;
        engine::Ref<engine::Transform> Close;
    };
    std::vector<DoorPath> doors;

    void Open(float duration);
    void Close(float duration);

private:
    void Slide(float duration, bool open);
};

struct SubwayPoints {
    engine::Ref<engine::Transform> InLeft;
    engine::Ref<engine::Transform> InRight;
    engine::Ref<engine::Transform> OutLeft;
    engine::Ref<engine::Transform> OutRight;
};

class SubwayGate : public engine::Component {
public:
    ENGINE_TYPE_NAME(SubwayGate)
    enum class ESubwayEntry { Enter = 0, Exit = 1 };
    enum class ESubwayPosition { Above = 0, Below = 1, Station = 2 };
    using MoveTarget = Modules::InteractableSystem::Core::InteractableMoveTarget;

    ESubwayEntry subwayEntry = ESubwayEntry::Enter;
    ESubwayPosition subwayPosition = ESubwayPosition::Above;
    engine::Ref<MoveTarget> firstStageMoveTarget;
    engine::Ref<MoveTarget> endMoveTarget;
    engine::Ref<engine::Transform> nextStartPoint;

    static Street StreetOf(ESubwayPosition position) {
        switch (position) {
            case ESubwayPosition::Above:
                return Street::Above;
            case ESubwayPosition::Below:
                return Street::Below;
            case ESubwayPosition::Station:
                return Street::Station;
        }
        return Street::Underground;
    }
};

}  // namespace Codes::Levels::L058::Container::ViewController
