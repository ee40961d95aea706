#pragma once
// The 2D world's own index of the trigger colliders in the world (private to the physics
// module): each by one box (its fixtures' broad-phase boxes together), on a uniform grid of
// square cells, in flat arrays. A collider that is no trigger is looked up here for the triggers
// near it, instead of in Box2D's tree of every proxy: the cells its box covers, then the few
// boxes too large for the grid. Only the triggers that moved or changed are put in again.
//
// The cell side follows the boxes' size (a power of two near their mean extent, worked out again
// when the mean has drifted four times away from it): a box covers one to a few cells, and one
// wider than kMaxSpan cells on an axis waits in a list of its own, tried by every query.
#include <box2d/b2_collision.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

class TriggerIndex2D {
public:
    static constexpr uint32_t kNone = ~0u;
    static constexpr int kMaxSpan = 8;  // cells a box may cover on an axis, past which it is a large one

    // Puts `who` in with `box`, or moves it there (`item` its place from the last call, or kNone
    // when it is not in): its place now. The same box again changes nothing.
    uint32_t Place(uint32_t item, const b2AABB& box, Collider2D* who);
    // Takes the item out (kNone: nothing to do).
    void Remove(uint32_t item);
    // Room for that many items of a few cells each, so that putting them in allocates nothing
    // (grown by doubling).
    void Reserve(size_t items);
    // `fn(collider)` once for every item whose box meets `box` (edges touching meet, as in
    // Box2D's broad phase), in no particular order. Allocates nothing.
    template <class Fn>
    void Query(const b2AABB& box, Fn&& fn) const;

    // Fetch ahead of a Query of `box` (hints only, read nothing but the index): the slot of the
    // cell at its lowest corner, then (that slot read, fetched by then) the cell's first entry.
    [[gnu::always_inline]] void PrefetchCell(const b2AABB& box) const {
        int32_t x0, y0, x1, y1;
        if (live_ == 0 || cell_ <= 0.0f || !Span(box, x0, y0, x1, y1)) return;
        __builtin_prefetch(&cells_[Home(KeyOf(x0, y0))]);
    }
    [[gnu::always_inline]] void PrefetchFirstEntry(const b2AABB& box) const {
        int32_t x0, y0, x1, y1;
        if (live_ == 0 || cell_ <= 0.0f || !Span(box, x0, y0, x1, y1)) return;
        const Cell& first = cells_[Home(KeyOf(x0, y0))];
        if (first.key == KeyOf(x0, y0) && first.head != kNone) __builtin_prefetch(&nodes_[first.head]);
    }

    size_t size() const { return live_; }
    float cellSide() const { return cell_; }

private:
    struct Item {
        b2AABB box;
        Collider2D* who = nullptr;  // null: a free place
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the cells it covers (in the grid)
        uint32_t large = kNone;                   // its place in large_, else in the grid
        uint32_t nextFree = kNone;
    };
    // An item's entry in one cell: its box beside it, so that a cell's entries are tested
    // without reading the items.
    struct Node {
        b2AABB box;
        Collider2D* who;
        uint32_t item;
        uint32_t next;  // in the cell's chain, or the free chain
    };
    struct Cell {
        uint64_t key = kEmptyKey;
        uint32_t head = kNone;
    };
    static constexpr uint64_t kEmptyKey = ~0ull;
    static constexpr float kFar = 1.0e9f;  // cell coordinates past this (or not finite): a large item

    static uint64_t KeyOf(int32_t x, int32_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    size_t Home(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (cells_.size() - 1);
    }
    // The cells a box covers; false when it reaches far out (or is not finite).
    bool Span(const b2AABB& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;
    int32_t CellOf(float v) const { return static_cast<int32_t>(std::floor(v * inverse_)); }
    static constexpr size_t kNoSlot = ~size_t{0};
    size_t SlotOf(uint64_t key) const;  // kNoSlot: no such cell
    Cell& CellAt(uint64_t key);
    void Insert(uint32_t item);
    void Unlink(uint32_t item);
    void Rebuild(float cell, size_t cellSlots);
    static float Extent(const b2AABB& box);
    static float SideFor(double meanExtent);

    std::vector<Item> items_;
    std::vector<Node> nodes_;
    std::vector<Cell> cells_;      // open addressing, a power of two long
    std::vector<uint32_t> large_;  // items too large for the grid
    uint32_t freeItem_ = kNone, freeNode_ = kNone;
    size_t live_ = 0;
    size_t cellsUsed_ = 0;       // slots of cells_ with a key (some may have emptied since)
    double extentSum_ = 0.0;     // of the live items' boxes
    float cell_ = 0.0f;          // 0 until the first item
    float inverse_ = 0.0f;
};

template <class Fn>
void TriggerIndex2D::Query(const b2AABB& box, Fn&& fn) const {
    if (live_ == 0) return;
    int32_t x0, y0, x1, y1;
    const bool grid = cell_ > 0.0f && Span(box, x0, y0, x1, y1);
    const int64_t cells = grid ? (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) : 0;
    if (!grid || cells > static_cast<int64_t>(live_) + 16) {
        // A query box over more cells than there are items: every item is tried.
        for (const Item& it : items_)
            if (it.who && b2TestOverlap(it.box, box)) fn(it.who);
        return;
    }
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            const size_t at = SlotOf(KeyOf(x, y));
            if (at == kNoSlot) continue;
            for (uint32_t n = cells_[at].head; n != kNone;) {
                const Node& node = nodes_[n];
                n = node.next;
                if (!b2TestOverlap(node.box, box)) continue;
                // An item over several of the query's cells is told in the first of them only
                // (the lowest cell of both spans, on each axis; its own lowest from its box).
                const int32_t ix = CellOf(node.box.lowerBound.x), iy = CellOf(node.box.lowerBound.y);
                if ((ix > x0 ? ix : x0) != x || (iy > y0 ? iy : y0) != y) continue;
                fn(node.who);
            }
        }
    }
    for (uint32_t i : large_) {
        const Item& it = items_[i];
        if (b2TestOverlap(it.box, box)) fn(it.who);
    }
}

}  // namespace engine
