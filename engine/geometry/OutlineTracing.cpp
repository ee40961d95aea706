/*
 * Traces an alpha image into polygons and reads and writes such polygons as JSON. TraceOutlines
 * emits directed segments cell by cell into a map from each point to its successor, follows the
 * map into loops, drops points on straight runs, and rejects holes and specks by signed area
 * before simplifying. The direction of the segments carries the meaning: solid on the left gives
 * outer contours a positive area and holes a negative one. ReadPhysicsShapes checks the whole text
 * before it hands anything to the caller.
 */
#include "engine/geometry/OutlineTracing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine::geometry {

namespace {

// Contour points sit on the middles of the cell edges between pixel centres; doubled they are
// integers: the point between pixels (x, y) and (x+1, y) is (2x + 2, 2y + 1).
struct Key {
    int x, y;  // doubled coordinates
    bool operator==(const Key& o) const { return x == o.x && y == o.y; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        // The cast through uint32_t stops a negative y from sign-extending over the half that
        // holds x.
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(k.x)) << 32) |
                                     static_cast<uint32_t>(k.y));
    }
};

double PointSegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // A segment of zero length gives t = 0, so the distance is to `a` and nothing is divided by
    // zero.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    // Clamping measures points beyond an end to that end. For the segment (0, 0) to (2, 0) and the
    // point (5, 4), t is 2.5, becomes 1, and the distance from (2, 0) is 5.
    t = std::clamp(t, 0.0, 1.0);
    double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

// Marks the points to keep strictly between `first` and `last`; the caller must already have
// marked those two. If the point furthest from the chord is beyond the tolerance it is kept and
// both sides are treated the same way, otherwise everything between is dropped. For (0, 0), (1,
// 0.1), (2, 0) and tolerance 0.25, the middle point goes.
void Simplify(const Path2D& p, size_t first, size_t last, float tolerance, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    double worst = -1.0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        double d = PointSegmentDistance(p[i], p[first], p[last]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tolerance) {
        keep[at] = true;
        Simplify(p, first, at, tolerance, keep);
        Simplify(p, at, last, tolerance, keep);
    }
}

}  // namespace

// Paths of fewer than four points come back unchanged. A large tolerance can reduce a longer path
// to its two split points, so callers that need a polygon must check the size.
Path2D SimplifyClosed(const Path2D& path, float tolerance) {
    size_t n = path.size();
    if (n < 4) return path;
    // Split the loop at the point furthest from the first one.
    size_t far = 0;
    // Starting below zero makes index 1 win even when all points coincide, so `far` is never 0 and
    // the loop is really split in two.
    float best = -1.0f;
    for (size_t i = 1; i < n; ++i) {
        float d = (path[i] - path[0]).sqrMagnitude();
        if (d > best) {
            best = d;
            far = i;
        }
    }
    Path2D loop(path);
    loop.push_back(path[0]);  // closed: index n is the first point again
    std::vector<bool> keep(n + 1, false);
    keep[0] = keep[far] = keep[n] = true;
    Simplify(loop, 0, far, tolerance, keep);
    Simplify(loop, far, n, tolerance, keep);
    Path2D out;
    // Index n is left out because it repeats point 0.
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(path[i]);
    return out;
}

Paths2D TraceOutlines(const AlphaImage& image, const TraceSettings& settings) {
    Paths2D out;
    int w = image.width, h = image.height;
    // An alpha buffer shorter than width * height gives no outlines, which keeps At within bounds;
    // extra bytes are ignored.
    if (w <= 0 || h <= 0 || image.alpha.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return out;
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && image.At(x, y) > settings.alphaThreshold;
    };
    // Each cell has the pixel centres (x, y), (x+1, y), (x+1, y+1), (x, y+1) at its corners, for x
    // and y from -1 (outside the image counts as clear). A segment runs with the solid side on its
    // left, so outer contours run counter-clockwise. The middles of the cell's edges (doubled):
    // b between corners 0 and 1, r between 1 and 2, t between 2 and 3, l between 3 and 0.
    std::unordered_map<Key, Key, KeyHash> next;
    auto add = [&](Key from, Key to) { next[from] = to; };
    // Starting at -1 puts a clear border around the image, so regions touching its edge still get
    // closed contours.
    for (int y = -1; y < h; ++y) {
        for (int x = -1; x < w; ++x) {
            // One bit per solid corner. With c = 3 both lower corners are solid, and the segment
            // runs from r to l, leaving the solid side below it on its left.
            int c = (solid(x, y) ? 1 : 0) | (solid(x + 1, y) ? 2 : 0) | (solid(x + 1, y + 1) ? 4 : 0) |
                    (solid(x, y + 1) ? 8 : 0);
            if (c == 0 || c == 15) continue;
            Key b{2 * x + 2, 2 * y + 1}, r{2 * x + 3, 2 * y + 2}, t{2 * x + 2, 2 * y + 3}, l{2 * x + 1, 2 * y + 2};
            switch (c) {
                case 1: add(b, l); break;
                case 2: add(r, b); break;
                case 3: add(r, l); break;
                case 4: add(t, r); break;
                case 5: add(b, r); add(t, l); break;  // diagonal corners: joined through the centre
                case 6: add(t, b); break;
                case 7: add(t, l); break;
                case 8: add(l, t); break;
                case 9: add(b, t); break;
                case 10: add(r, t); add(l, b); break;
                case 11: add(r, t); break;
                case 12: add(l, r); break;
                case 13: add(b, r); break;
                case 14: add(l, b); break;
            }
        }
    }
    // Link the segments into loops, in a fixed order (by start point) so the output is stable.
    std::vector<Key> starts;
    starts.reserve(next.size());
    for (auto& [from, to] : next) starts.push_back(from);
    // The map's iteration order is unspecified; sorting by y, then x, fixes where each loop starts
    // and the order in which loops are found.
    std::sort(starts.begin(), starts.end(), [](const Key& a, const Key& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::unordered_map<Key, bool, KeyHash> used;
    for (const Key& s : starts) {
        if (used[s]) continue;
        Path2D loop;
        Key k = s;
        // Stops on coming back to the loop's first point, which is marked by then.
        while (!used[k]) {
            used[k] = true;
            loop.emplace_back(static_cast<float>(k.x) * 0.5f, static_cast<float>(k.y) * 0.5f);
            auto it = next.find(k);
            if (it == next.end()) break;
            k = it->second;
        }
        // Keep the corners only (a straight run adds nothing), then simplify.
        Path2D corners;
        for (size_t i = 0; i < loop.size(); ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping at i =
            // 0.
            const Vector2& a = loop[(i + loop.size() - 1) % loop.size()];
            const Vector2& p = loop[i];
            const Vector2& c = loop[(i + 1) % loop.size()];
            float cross = (p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x);
            // The exact test against zero works because neighbouring points differ by small
            // multiples of one half, which floats hold exactly.
            if (cross != 0.0f) corners.push_back(p);
        }
        if (corners.size() < 3) continue;
        double area = SignedArea(corners);
        // Measured before simplification. A lone solid pixel traces to a diamond of area 0.5,
        // which the default minArea of 1 drops.
        if (area <= 0.0 || area < settings.minArea) continue;  // a hole, or a speck
        Path2D simple = settings.tolerance > 0.0f ? SimplifyClosed(corners, settings.tolerance) : corners;
        // Simplifying can leave two points or turn the path over, so size and direction are tested
        // again.
        if (simple.size() >= 3 && SignedArea(simple) > 0.0) out.push_back(std::move(simple));
    }
    // Outlines of equal area keep the order of their start points.
    std::stable_sort(out.begin(), out.end(), [](const Path2D& a, const Path2D& b) { return SignedArea(a) > SignedArea(b); });
    return out;
}

std::string PhysicsShapePathFor(const std::string& imagePath) {
    std::string base = imagePath;
    size_t slash = base.find_last_of('/');
    size_t dot = base.find_last_of('.');
    // Only a dot after the last slash starts an extension: "dir/hero.png" gives
    // "dir/hero.physics.json", while "a.b/hero" keeps its dot and gives "a.b/hero.physics.json".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    return base + ".physics.json";
}

std::string WritePhysicsShapes(const PhysicsShapeFile& file) {
    nlohmann::json shapes = nlohmann::json::array();
    for (const Path2D& path : file.shapes) {
        nlohmann::json points = nlohmann::json::array();
        for (const Vector2& p : path) points.push_back({p.x, p.y});
        shapes.push_back(std::move(points));
    }
    nlohmann::json j = {{"width", file.width}, {"height", file.height}, {"shapes", std::move(shapes)}};
    return j.dump() + "\n";
}

bool ReadPhysicsShapes(const std::string& text, const std::string& name, PhysicsShapeFile& out, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = name + ": not a JSON object";
        return false;
    }
    // The type tests come before get<int> in the short-circuit chain, so the conversion only runs
    // on integers.
    if (!j.contains("width") || !j["width"].is_number_integer() || !j.contains("height") ||
        !j["height"].is_number_integer() || j["width"].get<int>() < 0 || j["height"].get<int>() < 0) {
        error = name + ": \"width\" and \"height\" must be integers of at least 0";
        return false;
    }
    if (!j.contains("shapes") || !j["shapes"].is_array()) {
        error = name + ": \"shapes\" must be an array of outlines";
        return false;
    }
    // Filled apart from `out`, so a failure further down leaves the caller's value as it was.
    PhysicsShapeFile file;
    file.width = j["width"].get<int>();
    file.height = j["height"].get<int>();
    size_t index = 0;
    for (const auto& shape : j["shapes"]) {
        if (!shape.is_array() || shape.size() < 3) {
            error = name + ": shape " + std::to_string(index) + " must be an array of at least 3 points";
            return false;
        }
        Path2D path;
        for (const auto& p : shape) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                error = name + ": shape " + std::to_string(index) + " has a point that is not [x, y]";
                return false;
            }
            float x = p[0].get<float>(), y = p[1].get<float>();
            if (!std::isfinite(x) || !std::isfinite(y)) {
                error = name + ": shape " + std::to_string(index) + " has a point that is not finite";
                return false;
            }
            path.emplace_back(x, y);
        }
        file.shapes.push_back(std::move(path));
        ++index;
    }
    out = std::move(file);
    return true;
}

}  // namespace engine::geometry
