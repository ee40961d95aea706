#pragma once
// Splits what the skeleton component on the same object draws into parts, so that other
// renderers can be drawn between them. While enabled, each named slot starts a new part
// (parts are numbered from 0 in slot order); part k is drawn with the sorting layer and order
// given for it, or, when none is given, the renderer's own layer and its order + k. While
// disabled the skeleton draws as one part. Names of slots the skeleton lacks are an error line
// naming the object, once, and are left out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class SkeletonHost;

class SkeletonRenderSeparator : public Component {
public:
    ENGINE_TYPE_NAME(SkeletonRenderSeparator)

    struct PartSorting {
        std::string sortingLayerName = "Default";
        int sortingOrder = 0;
    };

    void SetSplitSlots(std::vector<std::string> slots);
    const std::vector<std::string>& splitSlots() const { return splitSlots_; }
    // Sorting for parts 0, 1, ...; parts past the list use the renderer's own.
    void SetPartSorting(std::vector<PartSorting> parts) { parts_ = std::move(parts); }
    const std::vector<PartSorting>& partSorting() const { return parts_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the skeleton component: whether slot `index` starts a new part.
    bool StartsPart(const SkeletonHost& host, int slotIndex);
    int partCount(const SkeletonHost& host);

private:
    void Resolve(const SkeletonHost& host);
    SkeletonHost* Host() const;

    std::vector<std::string> splitSlots_;
    std::vector<PartSorting> parts_;
    std::vector<unsigned char> starts_;
    const void* resolvedFor_ = nullptr;
    int count_ = 1;
};

}  // namespace engine
