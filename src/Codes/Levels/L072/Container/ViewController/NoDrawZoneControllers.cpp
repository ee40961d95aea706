/*
 * Decides each frame whether the pen is over a forbidden area. A zone stores the last pen position
 * it heard and, on its own update, sends a verdict that is relayed as NotifyNoDrawZoneMasterArgs.
 * The master turns those verdicts into a list of zones holding the pen and writes to the model
 * whether that list is non-empty, so with overlapping zones the pen is free only once the last one
 * lets go.
 */
#include "Codes/Levels/L072/Container/ViewController/NoDrawZoneControllers.h"

#include <algorithm>

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L072::Container::ViewController {

namespace Command = Container::Command;

void NoDrawZoneSingleController::Start() {
    zoneCollider = gameObject().GetComponent<engine::Collider2D>();
    MorvLib::MVCContainer::Listen<Event::NotifyPenPointPositionBroadcastArgs>(
        *this, [this](const Event::NotifyPenPointPositionBroadcastArgs& a) { penPointPosition = a.penPointPosition; });
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { ReportPen(); });
}

bool NoDrawZoneSingleController::IsPointInside(const engine::Collider2D& collider, const engine::Vector2& point) {
    const engine::Vector2 closest = collider.ClosestPoint(point);
    const float dx = closest.x - point.x, dy = closest.y - point.y;
    // The limit applies to the squared distance, so a gap under about 0.00001 units counts as
    // inside; a point 0.001 away gives 0.000001 and is outside.
    return dx * dx + dy * dy < 9.9999994e-11f;
}

void NoDrawZoneSingleController::ReportPen() {
    // A zone without a collider still reports, but as not holding the pen.
    auto* collider = zoneCollider.get();
    const bool inside = collider && IsPointInside(*collider, {penPointPosition.x, penPointPosition.y});
    Send<Command::PenInNoDrawZoneSingleCommand>(this, inside);
}

void NoDrawZoneMasterController::Start() {
    zonesWithPen.clear();
    zonesWithPen.reserve(8);
    MorvLib::MVCContainer::Listen<Event::NotifyNoDrawZoneMasterArgs>(
        *this, [this](const Event::NotifyNoDrawZoneMasterArgs& a) { OnNoDrawZoneReport(a.zone, a.isPenInZone); });
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { ReportPenInZone(); });
}

void NoDrawZoneMasterController::OnNoDrawZoneReport(NoDrawZoneSingleController* zone, bool isPenInZone) {
    if (!zone) return;
    // Zones repeat their report every frame; this lookup keeps each zone in the list once and
    // makes a repeated report change nothing.
    auto found = std::find_if(zonesWithPen.begin(), zonesWithPen.end(), [zone](const auto& z) { return z.get() == zone; });
    if (isPenInZone && found == zonesWithPen.end())
        zonesWithPen.emplace_back(zone);
    else if (!isPenInZone && found != zonesWithPen.end())
        zonesWithPen.erase(found);
}

void NoDrawZoneMasterController::ReportPenInZone() {
    // A zone gone (destroyed) no longer holds the pen.
    std::erase_if(zonesWithPen, [](const auto& z) { return !z; });
    Send<Command::PenInNoDrawZoneMasterCommand>(!zonesWithPen.empty());
}

}  // namespace Codes::Levels::L072::Container::ViewController
