#pragma once
// A player's captured ground in the polygon territory: one polygon, its bounding box and its
// absolute area, and the merge that grows it by a trail that left the zone and came back.
#include <vector>

#include "Codes/Levels/L069/Container/ViewController/PaperIO/Helper/Geometry.h"
#include "engine/math/Vector2.h"

namespace Codes::Levels::L069::Container::ViewController::PaperIO {

class PlayerFacade;
class PlayerLine;
class PlayerZoneView;

class PlayerZone {
public:
    // Shared by both zones, set in the scene (no defaults of its own).
    struct Settings {
        float initialWeight = 0.0f;
        float initialAdamHeight = 0.0f;
        float initialBossHeight = 0.0f;
    };

    explicit PlayerZone(const Settings* settings) : settings(settings) {}
    PlayerZone(PlayerZoneView* view, PlayerFacade* owner, const Settings* settings) : settings(settings), view_(view), owner_(owner) {}

    const Settings* settings = nullptr;

    const Helper::Rect& Bounds() const { return bounds_; }
    const std::vector<engine::Vector2>& Vertices() const { return vertices_; }
    float Area() const { return area_; }
    PlayerFacade* Owner() const { return owner_; }
    PlayerZoneView* View() const { return view_; }

    // Takes the list as the polygon (moved in, not copied); rebuilds Bounds from a non-empty list
    // and stores the absolute area (0 for an empty list, Bounds then kept).
    void SetVertices(std::vector<engine::Vector2> vertices);
    // The start rectangle of width initialWeight around `center`, initialBossHeight high for the
    // boss, initialAdamHeight for Adam.
    void CreateStartRectangle(const engine::Vector2& center, bool isBot);
    // Empties the polygon in place; Bounds and Area keep their last values.
    void ClearVertices() { vertices_.clear(); }
    // The absolute area of the polygon now.
    float CalculateArea() const;
    // The start rectangle around the owner's position, drawn.
    void Spawn();
    // Empties the polygon and draws nothing; Bounds and Area keep their last values.
    void Clear();

private:
    Helper::Rect bounds_;
    std::vector<engine::Vector2> vertices_;
    float area_ = 0.0f;
    PlayerZoneView* view_ = nullptr;
    PlayerFacade* owner_ = nullptr;
};

class PlayerZoneService {
public:
    explicit PlayerZoneService(PlayerZone* zone) : zone(zone) {}
    PlayerZoneService(PlayerZone* zone, PlayerLine* line) : line(line), zone(zone) {}

    PlayerLine* line = nullptr;
    PlayerZone* zone = nullptr;

    // Merges the trail, which has just come back into the zone, into it.
    void Capture();

    // Grows the zone by a trail whose first and last points are zone vertices (where it left and
    // where it came back): the boundary is split at the two ends, each part closed by the trail,
    // points closer than 0.2 to the kept point before them dropped, and the larger part kept
    // (equal areas keep the part between the two ends). A trail of fewer than 3 points changes
    // nothing.
    void MergePath(const std::vector<engine::Vector2>& path);
};

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO
