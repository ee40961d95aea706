// The 2D world's index of its trigger colliders: a uniform grid of cells in flat arrays.
#include "engine/physics/TriggerIndex2D.h"

#include <algorithm>

namespace engine {

namespace {

// A slot of `list`: the first on its free chain (linked through `next`), else a new one at its end.
template <class T>
uint32_t TakeSlot(std::vector<T>& list, uint32_t& freeHead, uint32_t T::*next) {
    if (freeHead == TriggerIndex2D::kNone) {
        list.push_back({});
        return static_cast<uint32_t>(list.size() - 1);
    }
    const uint32_t taken = freeHead;
    freeHead = list[taken].*next;
    return taken;
}

}  // namespace

float TriggerIndex2D::Extent(const b2AABB& box) {
    return std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
}

// A power of two at or above the mean extent, within reason.
float TriggerIndex2D::SideFor(double meanExtent) {
    float side = 1.0f / 64.0f;
    while (side < meanExtent && side < 65536.0f) side *= 2.0f;
    return side;
}

bool TriggerIndex2D::Span(const b2AABB& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const {
    const float fx0 = std::floor(box.lowerBound.x * inverse_), fy0 = std::floor(box.lowerBound.y * inverse_);
    const float fx1 = std::floor(box.upperBound.x * inverse_), fy1 = std::floor(box.upperBound.y * inverse_);
    // (Written so that a NaN fails too.)
    if (!(std::fabs(fx0) < kFar && std::fabs(fy0) < kFar && std::fabs(fx1) < kFar && std::fabs(fy1) < kFar))
        return false;
    x0 = static_cast<int32_t>(fx0);
    y0 = static_cast<int32_t>(fy0);
    x1 = static_cast<int32_t>(fx1);
    y1 = static_cast<int32_t>(fy1);
    return x0 <= x1 && y0 <= y1;
}

size_t TriggerIndex2D::SlotOf(uint64_t key) const {
    const size_t mask = cells_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Cell& c = cells_[i];
        if (c.key == key) return i;
        if (c.key == kEmptyKey) return kNoSlot;
    }
}

TriggerIndex2D::Cell& TriggerIndex2D::CellAt(uint64_t key) {
    const size_t mask = cells_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Cell& c = cells_[i];
        if (c.key == key) return c;
        if (c.key == kEmptyKey) {
            c.key = key;
            c.head = kNone;
            ++cellsUsed_;
            return c;
        }
    }
}

// Into the grid (or the large ones), its box and cells as set in the item.
void TriggerIndex2D::Insert(uint32_t item) {
    Item& it = items_[item];
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const bool fits = Span(it.box, x0, y0, x1, y1) && int64_t{x1} - x0 < kMaxSpan && int64_t{y1} - y0 < kMaxSpan;
    if (!fits) {
        it.large = static_cast<uint32_t>(large_.size());
        large_.push_back(item);
        return;
    }
    it.large = kNone;
    it.x0 = x0;
    it.y0 = y0;
    it.x1 = x1;
    it.y1 = y1;
    // Room for its cells first (a slot table at most half full), so that none moves below.
    const size_t covered = static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
    if ((cellsUsed_ + covered) * 2 > cells_.size()) {
        // Emptied cells keep their slots until the table is made again: made again at the size
        // the live items' cells ask for, larger only if that is more than it has.
        Rebuild(cell_, cells_.size());  // puts this item in too (it is live)
        return;
    }
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            Cell& cell = CellAt(KeyOf(x, y));
            const uint32_t n = TakeSlot(nodes_, freeNode_, &Node::next);
            nodes_[n] = {it.box, it.who, item, cell.head};
            cell.head = n;
        }
    }
}

// Out of its cells (or the large ones).
void TriggerIndex2D::Unlink(uint32_t item) {
    Item& it = items_[item];
    if (it.large != kNone) {
        const uint32_t last = large_.back();
        large_[it.large] = last;
        items_[last].large = it.large;
        large_.pop_back();
        it.large = kNone;
        return;
    }
    for (int32_t x = it.x0; x <= it.x1; ++x) {
        for (int32_t y = it.y0; y <= it.y1; ++y) {
            const size_t at = SlotOf(KeyOf(x, y));
            if (at == kNoSlot) continue;
            Cell* cell = &cells_[at];
            for (uint32_t* link = &cell->head; *link != kNone;) {
                const uint32_t n = *link;
                if (nodes_[n].item != item) {
                    link = &nodes_[n].next;
                    continue;
                }
                *link = nodes_[n].next;
                nodes_[n].next = freeNode_;
                freeNode_ = n;
            }
        }
    }
}

// Every live item put in again, on cells of side `cell`, in a slot table of `cellSlots` at least
// (more if the items' cells ask for it: none of the insertions below makes it again).
void TriggerIndex2D::Rebuild(float cell, size_t cellSlots) {
    cell_ = cell;
    inverse_ = 1.0f / cell;
    size_t covered = 0;
    for (const Item& it : items_) {
        int32_t x0, y0, x1, y1;
        if (it.who && Span(it.box, x0, y0, x1, y1) && int64_t{x1} - x0 < kMaxSpan && int64_t{y1} - y0 < kMaxSpan)
            covered += static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
    }
    size_t slots = std::max<size_t>(cellSlots, 256);
    while (covered * 4 > slots) slots *= 2;
    cells_.assign(slots, Cell{});
    cellsUsed_ = 0;
    nodes_.clear();
    freeNode_ = kNone;
    large_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].who) Insert(i);
}

uint32_t TriggerIndex2D::Place(uint32_t item, const b2AABB& box, Collider2D* who) {
    if (item != kNone) {
        const b2AABB& had = items_[item].box;
        if (had.lowerBound == box.lowerBound && had.upperBound == box.upperBound && items_[item].who == who) return item;
        Remove(item);
    }
    item = TakeSlot(items_, freeItem_, &Item::nextFree);
    Item& it = items_[item];
    it.box = box;
    it.who = who;
    it.nextFree = kNone;
    ++live_;
    const float extent = Extent(box);
    if (std::isfinite(extent)) extentSum_ += extent;
    // The cell side follows the boxes' mean extent: made again when it has drifted far from it.
    const float want = SideFor(extentSum_ / static_cast<double>(live_));
    if (cell_ == 0.0f || cell_ > 4.0f * want || cell_ * 4.0f < want) {
        Rebuild(want, cells_.size());
        return item;
    }
    Insert(item);
    return item;
}

void TriggerIndex2D::Reserve(size_t items) {
    auto room = [](auto& list, size_t size) {
        if (size > list.capacity()) list.reserve(std::max(size, list.capacity() * 2));
    };
    room(items_, items);
    room(large_, items);
    room(nodes_, items * 4);
    // The slot table is made again at most a quarter full (see Rebuild): for four cells an item.
    size_t slots = 256;
    while (slots < items * 16) slots *= 2;
    room(cells_, slots);
}

void TriggerIndex2D::Remove(uint32_t item) {
    if (item == kNone) return;
    Unlink(item);
    Item& it = items_[item];
    const float extent = Extent(it.box);
    if (std::isfinite(extent)) extentSum_ -= extent;
    it.who = nullptr;
    it.nextFree = freeItem_;
    freeItem_ = item;
    if (--live_ == 0) extentSum_ = 0.0;  // no drift left over from the sums
}

}  // namespace engine
