/*
 * Turns the order of children in the scene into numbers: advent boxes when their component wakes,
 * day cells when theirs starts. Both scans carry on with what they find and log what is absent.
 * Reordering rows, boxes or cells in the hierarchy therefore changes their coordinates and
 * indices.
 */
#include "Codes/Levels/L016/Gameplay/CalendarGrid.h"

#include <string>

#include "Codes/Levels/L016/Container/Interaction/AdventInteractables.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L016::Gameplay {

using Container::Interaction::AdventBoxInteractable;
using MorvLib::Core::Logger::D;

void BoxListInitializer::CollectBoxes() {
    boxesInOrder.clear();
    const auto& rows = transform().children();
    if (static_cast<int>(rows.size()) < kRows) D::Err(gameObject().name() + ": a calendar needs " + std::to_string(kRows) + " rows, it has " + std::to_string(rows.size()));
    for (int r = 0; r < kRows && r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[static_cast<size_t>(r)]->children();
        for (int c = 0; c < kColumns; ++c) {
            auto* box = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)]->gameObject().GetComponent<AdventBoxInteractable>() : nullptr;
            if (!box) {
                D::Err(gameObject().name() + ": row " + std::to_string(r + 1) + " has no box in column " + std::to_string(c + 1));
                // A gap leaves no placeholder: if row 1 lacks column 2, the box of column 3 keeps
                // coordinate (1, 3) but takes list position 1 instead of 2.
                continue;
            }
            box->SetCoordinate({r + 1, c + 1});
            boxesInOrder.emplace_back(box);
        }
    }
}

void CalendarCellInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    D::Log("interacts with [{0}]-  {1}", MorvLib::Core::Logger::LogType::Information, engine::Color(0, 1, 0, 1), gameObject().name(), index);
    // The base interaction and the log run on each touch; a cell already marked, by touch or by
    // MarkFirstCells, stops here and its renderer is not switched on.
    if (isMarked) return;
    isMarked = true;
    markRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* r = markRenderer.get()) r->SetEnabled(true);
}

void CalendarInteractItem::Start() {
    int index = 0;
    for (auto* cell : gameObject().GetComponentsInChildren<CalendarCellInteractable>(true)) RegisterCell(*cell, index++);
    // Marking looks cells up by index, so it has to follow their registration.
    MarkFirstCells(kFirstMarkedCells);
}

void CalendarInteractItem::RegisterCell(CalendarCellInteractable& cell, int index) {
    cell.index = index;
    cells[index] = &cell;
}

void CalendarInteractItem::MarkFirstCells(int count) {
    for (int i = 0; i < count; ++i) {
        // find adds no entry for an absent index, so the size reported below stays the real count.
        auto it = cells.find(i);
        auto* cell = it == cells.end() ? nullptr : it->second.get();
        if (!cell) {
            D::Err(gameObject().name() + ": no day cell " + std::to_string(i) + " to mark; the calendar has " + std::to_string(cells.size()));
            return;
        }
        cell->isMarked = true;
    }
}

}  // namespace Codes::Levels::L016::Gameplay
