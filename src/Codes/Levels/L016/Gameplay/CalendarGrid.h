#pragma once
// How the wait for the holidays lays out and numbers things.
//
// BoxListInitializer: one advent calendar. When it is created it takes its first 3 children as
// the rows and the first 4 children of each row as the boxes (further children are left out),
// gives each box its coordinate (row 1 to 3, column 1 to 4) and lists them row by row; the
// calendar manager numbers the left calendar's boxes 1 to 12 and the right one's 13 to 24 in
// that order, so a box's number is 12 x calendar + 4 x (row - 1) + column. A calendar short of
// rows or boxes lists what it has and logs an error naming what is missing.
//
// CalendarInteractItem: the month calendar on the wall. At start it indexes every day cell on
// its object and below (inactive ones too, in hierarchy order) from 0 and marks cells 0 to 10
// (the days already gone; their marks are left as the scene drew them). A calendar with fewer
// than 11 cells marks those it has and logs an error.
//
// CalendarCellInteractable: a day cell. A touch runs the shared interaction, logs "interacts
// with [<name>]-  <index>" in green and, the first time, marks the cell and shows its own
// picture as the mark.
#include <map>
#include <vector>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L016::Container::Interaction {
class AdventBoxInteractable;
}

namespace Codes::Levels::L016::Gameplay {

class BoxListInitializer : public engine::Component {
public:
    ENGINE_TYPE_NAME(BoxListInitializer)
    static constexpr int kRows = 3;
    static constexpr int kColumns = 4;

    std::vector<engine::Ref<Container::Interaction::AdventBoxInteractable>> boxesInOrder;

    void Awake() override { CollectBoxes(); }
    // The list itself, not a copy.
    std::vector<engine::Ref<Container::Interaction::AdventBoxInteractable>>& GetBoxesInOrder() { return boxesInOrder; }
    void CollectBoxes();
};

class CalendarCellInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(CalendarCellInteractable)
    engine::Ref<engine::SpriteRenderer> markRenderer;
    bool isMarked = false;
    int index = 0;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class CalendarInteractItem : public engine::Component {
public:
    ENGINE_TYPE_NAME(CalendarInteractItem)
    static constexpr int kFirstMarkedCells = 11;

    // Scene references the behaviour does not use.
    engine::Ref<engine::Transform> circleMark;
    engine::Ref<engine::Transform> crossMark;
    engine::Ref<engine::Transform> calendarRoot;
    engine::Ref<engine::Transform> leftTopCellPivot;
    // Run time.
    std::map<int, engine::Ref<CalendarCellInteractable>> cells;

    void Start() override;
    void RegisterCell(CalendarCellInteractable& cell, int index);
    void MarkFirstCells(int count);
};

}  // namespace Codes::Levels::L016::Gameplay
