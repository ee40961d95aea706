/*
 * Grows a polygon by the loop a trail draws outside it. Capture hands the line's points to
 * MergePath, which builds two candidate outlines from copies of the zone's vertices and gives one
 * to SetVertices. Bounds and stored area are refreshed together there, so a new outline has to go
 * through it. Spawn and Clear redraw the view; the merge does not.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerZone.h"

#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Codes::Levels::L069::Container::ViewController::PaperIO {

using engine::Vector2;
using Helper::Geometry;
using Helper::Triangulator;

void PlayerZone::SetVertices(std::vector<Vector2> vertices) {
    vertices_ = std::move(vertices);
    if (!vertices_.empty()) {
        bounds_.ResetTo(vertices_.front());
        for (const Vector2& point : vertices_) bounds_.Encapsulate(point);
    }
    area_ = std::abs(Triangulator::SignedArea(vertices_));
}

void PlayerZone::CreateStartRectangle(const Vector2& center, bool isBot) {
    const float height = isBot ? settings->initialBossHeight : settings->initialAdamHeight;
    SetVertices(Geometry::CreateRectangle(settings->initialWeight, height, center));
}

float PlayerZone::CalculateArea() const { return std::abs(Triangulator::SignedArea(vertices_)); }

void PlayerZone::Spawn() {
    // A zone without an owner spawns at the origin with Adam's height, since the missing owner
    // also makes the boss test false.
    const engine::Vector3 at = owner_ ? owner_->Position() : engine::Vector3{};
    CreateStartRectangle({at.x, at.y}, owner_ && owner_->IsBot);
    if (view_) view_->Redraw();
}

void PlayerZone::Clear() {
    ClearVertices();
    if (view_) view_->Redraw();
}

void PlayerZoneService::Capture() {
    if (line) MergePath(line->Points());
}

namespace {

// Drops every point closer than 0.2 to the point kept before it; the first point always stays and
// the pair (last, first) is not looked at.
void ThinZonePoints(std::vector<Vector2>& points) {
    std::size_t i = 1;
    while (i < points.size()) {
        if (Vector2::Distance(points[i], points[i - 1]) < 0.2f) {
            // The index stays put because the next point slides into its place. With x at 0, 0.15
            // and 0.3, 0.15 is dropped and 0.3 is then measured from 0 and kept.
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

void PlayerZoneService::MergePath(const std::vector<Vector2>& path) {
    if (path.empty()) return;
    const std::vector<Vector2>& vertices = zone->Vertices();
    std::vector<Vector2> forward = path;
    std::vector<Vector2> backward(path.rbegin(), path.rend());
    const int s = Geometry::FindNearestPointIndex(vertices, engine::Vector3(path.front()));
    const int e = Geometry::FindNearestPointIndex(vertices, engine::Vector3(path.back()));
    if (s < 0) return;
    // The trail may run either way round the ring, so the split uses sorted indices. With six
    // vertices, s = 4 and e = 1, inner takes 1, 2, 3, 4 and outer takes 4, 5, then 0, 1 from head.
    const int lo = std::min(s, e);
    const int hi = std::max(s, e);
    std::vector<Vector2> head;
    std::vector<Vector2> inner;
    std::vector<Vector2> outer;
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        if (i <= lo) head.push_back(vertices[static_cast<std::size_t>(i)]);
        if (i >= lo && i <= hi) inner.push_back(vertices[static_cast<std::size_t>(i)]);
        if (i >= hi) outer.push_back(vertices[static_cast<std::size_t>(i)]);
    }
    outer.insert(outer.end(), head.begin(), head.end());
    if (path.size() < 3) return;
    forward.erase(forward.begin());
    forward.pop_back();
    backward.erase(backward.begin());
    backward.pop_back();
    const Vector2 startVertex = vertices[static_cast<std::size_t>(s)];
    const auto close = [&](std::vector<Vector2>& part) {
        // A part that begins at the start vertex ends where the trail returned, so it needs the
        // trail walked backward to close. With s = 4 and e = 1, outer runs from 4 to 1 and takes
        // backward, inner runs from 1 to 4 and takes forward.
        const std::vector<Vector2>& trail = part.front() == startVertex ? backward : forward;
        part.insert(part.end(), trail.begin(), trail.end());
    };
    close(inner);
    close(outer);
    ThinZonePoints(outer);
    ThinZonePoints(inner);
    if (std::abs(Triangulator::SignedArea(outer)) > std::abs(Triangulator::SignedArea(inner))) {
        zone->SetVertices(std::move(outer));
    } else {
        zone->SetVertices(std::move(inner));
    }
}

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO
