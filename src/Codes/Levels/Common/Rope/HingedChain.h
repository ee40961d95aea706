#pragma once
// The hinged chains of the rope levels (L076's fishing line, L077's laundry rope): small 2D
// bodies under one object, each pinned by a hinge to the one before it, the first to the start
// point's body at that body's origin; drawn as a line through them.
//
// Where the links lie between the start and the end point (local positions of the chain's
// object), link i of n at the fraction
//   Inside:   (i + 1) / (n + 1), strictly between the two points (the fishing line);
//   EndToEnd: i / (n - 1), the first on the start point and the last on the end point (the rope).
// The least count is 1 for Inside (the end point's joint needs a last link) and 2 for EndToEnd
// (one link cannot span both points); a level that needs more says so (the fishing hook turns
// along its last two links). A count below the least is refused before anything is built, with
// a message naming the chain and the count, so no chain of NaN positions or dangling joints is
// ever made.
//
// The links are made directly (named "LineSeg"), without a blank object left over to copy from.
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace Codes::Levels::Common::Rope {

enum class ChainSpacing { Inside = 0, EndToEnd = 1 };

// The fraction of the way from the start to the end point of link `index` of `count`.
float LinkFraction(int index, int count, ChainSpacing spacing);

// The least number of links a chain of this spacing can be built with.
constexpr int LeastLinkCount(ChainSpacing spacing) { return spacing == ChainSpacing::Inside ? 1 : 2; }

// Empty when `count` links can be built (at least `least`); else what is wrong, naming `owner`
// (the chain's object) and `field` (the count's name).
std::string CheckLinkCount(int count, int least, const std::string& owner, const char* field);

struct ChainSettings {
    int count = 10;
    ChainSpacing spacing = ChainSpacing::Inside;
    float gravityScale = 5.0f;
    float linearDrag = 0.0f;
    // Each link's circle collider (EndToEnd ropes collide); below 0: none.
    float colliderRadius = -1.0f;
    // The links' layer; below 0: the chain object's.
    int layer = -1;
};

// Builds `settings.count` links under `chain`, from `startLocal` to `endLocal` (local positions
// in `chain`), link 0 pinned to `startBody` (automatic connected anchor off, connected anchor
// (0, 0)), every further link hinged to the one before it with the automatic anchor kept on.
// The count must have passed CheckLinkCount.
std::vector<engine::GameObject*> BuildHingedChain(engine::Transform& chain, const engine::Vector3& startLocal,
                                                  const engine::Vector3& endLocal, engine::Rigidbody2D* startBody,
                                                  const ChainSettings& settings);

// Writes the line through the links' world x and y, all at depth `z`: the start point first when
// given, then the links in order, then the end point when given. Sets the vertex count only when
// it changes, so a steady frame takes no memory.
void DrawChainLine(engine::LineRenderer& line, const engine::Transform* start, std::span<engine::GameObject* const> links,
                   const engine::Transform* end, float z);

}  // namespace Codes::Levels::Common::Rope
