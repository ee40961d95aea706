#pragma once
// The no-draw zones of the clipboard. Each zone tests, every frame, whether the pen point's last
// broadcast position (x and y; the origin before the first) lies inside its collider (its edge
// counts) and reports it to the master; the master sets the model's IsPenInNoDrawZone every frame
// while some zone holds the pen. A zone destroyed while it holds the pen is dropped from the
// master's list, so the pen can draw again.
#include <vector>

#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L072::Container::ViewController {

class NoDrawZoneSingleController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(NoDrawZoneSingleController)

    void Start() override;
    void ReportPen();
    // The closest point of the collider to the point is the point itself.
    static bool IsPointInside(const engine::Collider2D& collider, const engine::Vector2& point);

private:
    engine::Ref<engine::Collider2D> zoneCollider;
    engine::Vector3 penPointPosition{0, 0, 0};
};

class NoDrawZoneMasterController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(NoDrawZoneMasterController)

    void Start() override;
    void OnNoDrawZoneReport(NoDrawZoneSingleController* zone, bool isPenInZone);
    void ReportPenInZone();
    int ZonesWithPen() const { return static_cast<int>(zonesWithPen.size()); }

private:
    std::vector<engine::Ref<NoDrawZoneSingleController>> zonesWithPen;
};

}  // namespace Codes::Levels::L072::Container::ViewController
