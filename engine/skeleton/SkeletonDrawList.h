#pragma once
// What a skeleton component draws: one quad per visible attachment, in slot order.
//
// A quad is the attachment's rectangle. Its corners are, in this order, the rectangle's own
// bottom-left, bottom-right, top-right and top-left (texture coordinates (0,0), (1,0), (1,1),
// (0,1)); a mirrored skeleton (ScaleX -1) gives clockwise quads, so draw them without culling.
// `corners` are world positions (for a UI skeleton: the world positions of the canvas, as any
// UI graphic's corners); `skeletonCorners` are the same points in skeleton space (before the
// component's own transform and, for UI, before its pixels-per-unit scale).
//
// Visible means: the slot shows an attachment under the current skin, its size is not zero
// and its colour (skeleton x slot x attachment) has alpha above 0. The list does not look at
// whether the component is enabled: draw a skeleton component, like any renderer or graphic,
// only while it is active and enabled.
//
// Parts: without an enabled SkeletonRenderSeparator there is one part holding every quad, drawn
// with the component's own sorting layer and order (a world skeleton) or at its place on the
// canvas (a UI skeleton). With one, the slots it names start new parts, and each part has its
// own sorting layer and order, so other renderers can be drawn between the parts. `material`
// is what to draw the part with (after the component's material overrides); null means the
// renderer's default for skeletons.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Material;

struct SkeletonQuad {
    Vector3 corners[4];
    Vector2 skeletonCorners[4];
    Color color = Color::white();
    const AttachmentData* attachment = nullptr;  // name, region, image, size
    const SlotData* slot = nullptr;              // name; index = place in the drawing order
    int part = 0;
};

struct SkeletonDrawPart {
    int firstQuad = 0;
    int quadCount = 0;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::shared_ptr<Material> material;
};

struct SkeletonDrawList {
    std::vector<SkeletonQuad> quads;   // back to front
    std::vector<SkeletonDrawPart> parts;
    bool ui = false;                   // drawn by its canvas, not by a camera's renderer pass
};

}  // namespace engine
