/*
 * Turns slot names into one start flag per slot and a part count. Enabling registers this
 * component with the skeleton host on the same object, and disabling withdraws it. Both queries
 * pass the host to Resolve first, which reuses the flags until the skeleton data changes or the
 * names are replaced.
 */
#include "engine/skeleton/SkeletonRenderSeparator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void SkeletonRenderSeparator::SetSplitSlots(std::vector<std::string> slots) {
    splitSlots_ = std::move(slots);
    // Makes the next query with skeleton data look up the new names, though the data itself is
    // unchanged.
    resolvedFor_ = nullptr;
}

SkeletonHost* SkeletonRenderSeparator::Host() const { return gameObject().GetComponent<SkeletonHost>(); }

void SkeletonRenderSeparator::Awake() {}

void SkeletonRenderSeparator::OnEnable() {
    if (SkeletonHost* host = Host()) host->SetSeparator(this);
}

void SkeletonRenderSeparator::OnDisable() {
    if (SkeletonHost* host = Host()) host->SetSeparator(nullptr);
}

void SkeletonRenderSeparator::OnDestroy() { OnDisable(); }

void SkeletonRenderSeparator::Resolve(const SkeletonHost& host) {
    const SkeletonData* data = host.skeletonData().get();
    if (resolvedFor_ == data) return;
    resolvedFor_ = data;
    starts_.assign(data ? data->slots.size() : 0, 0);
    count_ = 1;
    if (!data) return;
    for (const std::string& name : splitSlots_) {
        const SlotData* slot = data->FindSlot(name);
        if (!slot) {
            Log::Error("SkeletonRenderSeparator on \"" + this->name() + "\": skeleton \"" + data->name + "\" has no slot \"" +
                       name + "\"");
            continue;
        }
        // A repeated name adds no part: for existing slots a, a, b the count goes 1, 2, 2, 3.
        if (!starts_[slot->index]) {
            starts_[slot->index] = 1;
            ++count_;
        }
    }
}

bool SkeletonRenderSeparator::StartsPart(const SkeletonHost& host, int slotIndex) {
    Resolve(host);
    return slotIndex >= 0 && slotIndex < static_cast<int>(starts_.size()) && starts_[slotIndex];
}

int SkeletonRenderSeparator::partCount(const SkeletonHost& host) {
    Resolve(host);
    return count_;
}

}  // namespace engine
