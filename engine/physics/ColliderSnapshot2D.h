#pragma once
// Many small queries against the 2D world without allocating: the convex pieces of the
// colliders in a region (or of a given list of colliders) are taken once, after the world has
// taken the scene's changes, and then tested point by point and segment by segment. Built for
// callers that test thousands of points a frame (particles); the storage keeps its capacity, so
// a warm snapshot taken again allocates nothing.
//
// The pieces are the Box2D shapes of the colliders as the world holds them, in the order of the
// colliders' creation (then of their pieces). A snapshot is valid until the next physics sync.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

class b2Fixture;

namespace engine {

class Collider2D;

class ColliderSnapshot2D {
public:
    struct Piece {
        b2Fixture* fixture = nullptr;
        Collider2D* collider = nullptr;
        int child = 0;          // the piece of the fixture's shape (a chain has one per segment)
        int colliderIndex = 0;  // which of the snapshot's colliders (0 .. colliderCount - 1)
        Vector2 min, max;       // the piece's box in world units
    };

    // The colliders in the world (enabled, active, on a layer of `layerMask`; triggers only when
    // `triggers`) whose pieces' boxes meet the box from `min` to `max`.
    void Take(const Vector2& min, const Vector2& max, int layerMask, bool triggers);
    // The pieces of the listed colliders that are in the world now (null entries are skipped),
    // whatever their layer, triggers included. Colliders keep the list's order.
    void TakeColliders(std::span<Collider2D* const> colliders);
    void Clear();

    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    const Piece& piece(int i) const { return pieces_[static_cast<size_t>(i)]; }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    Collider2D* collider(int i) const { return colliders_[static_cast<size_t>(i)]; }

    // Whether the world point lies inside the piece (never for edges).
    bool Contains(int piece, const Vector2& point) const;
    // Whether the point lies within `radius` of the piece (inside counts).
    bool Near(int piece, const Vector2& point, float radius) const;
    // Where the segment from `a` to `b` first enters the piece: the point, the surface normal
    // and the fraction of the segment. False when it does not (also when `a` is inside already).
    bool Segment(int piece, const Vector2& a, const Vector2& b, Vector2& point, Vector2& normal,
                 float& fraction) const;

private:
    void Finish();

    std::vector<Piece> pieces_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
