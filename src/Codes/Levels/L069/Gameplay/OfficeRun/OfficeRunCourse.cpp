/*
 * Maps a course direction to a unit vector and a matching yaw, and reads or sets a course piece's
 * draw order through its sorting group.
 */
#include "Codes/Levels/L069/Gameplay/OfficeRun/OfficeRunCourse.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L069::Gameplay::OfficeRun {

engine::Vector3 DirectionVector(EMapDirection direction) {
    switch (direction) {
        case EMapDirection::Front: return {0, 0, 1};
        case EMapDirection::Back: return {0, 0, -1};
        case EMapDirection::Left: return {-1, 0, 0};
        case EMapDirection::Right: return {1, 0, 0};
    }
    // Only a value outside the four enumerators gets here; it counts as Front, as in DirectionYaw.
    return {0, 0, 1};
}

float DirectionYaw(EMapDirection direction) {
    switch (direction) {
        case EMapDirection::Front: return 0.0f;
        case EMapDirection::Back: return 180.0f;
        case EMapDirection::Left: return -90.0f;
        case EMapDirection::Right: return 90.0f;
    }
    return 0.0f;
}

void MapSegUnit::SetSortingOrder(int order) {
    // A failed lookup leaves the reference empty, so the next call searches again.
    if (!sortingGroup) sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    if (auto* group = sortingGroup.get()) group->SetSortingOrder(order);
}

int MapSegUnit::SortingOrder() {
    if (!sortingGroup) sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    auto* group = sortingGroup.get();
    // Without a group the result is 0, the same as for a group whose order is 0.
    return group ? group->sortingOrder() : 0;
}

}  // namespace Codes::Levels::L069::Gameplay::OfficeRun
