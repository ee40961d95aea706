/*
 * Builds a chain of hinged bodies and draws a line through it. A caller first passes the count
 * through CheckLinkCount, then builds the links, and hands the returned list to DrawChainLine
 * whenever the line should follow them. LinkFraction decides where each link is created.
 */
#include "Codes/Levels/Common/Rope/HingedChain.h"

#include "engine/core/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace Codes::Levels::Common::Rope {

float LinkFraction(int index, int count, ChainSpacing spacing) {
    // For four links, Inside gives 0.2, 0.4, 0.6 and 0.8, while EndToEnd gives 0, 1/3, 2/3 and 1.
    // A single EndToEnd link would divide zero by zero.
    if (spacing == ChainSpacing::Inside) return static_cast<float>(index + 1) / static_cast<float>(count + 1);
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

std::string CheckLinkCount(int count, int least, const std::string& owner, const char* field) {
    if (count >= least) return {};
    return engine::Format("{0}: {1} is {2}, at least {3} links are needed; the chain is not built", owner, field, count, least);
}

std::vector<engine::GameObject*> BuildHingedChain(engine::Transform& chain, const engine::Vector3& startLocal,
                                                  const engine::Vector3& endLocal, engine::Rigidbody2D* startBody,
                                                  const ChainSettings& settings) {
    std::vector<engine::GameObject*> links;
    // A negative count cast to size_t would ask for an enormous reserve, so it counts as zero
    // here.
    links.reserve(static_cast<size_t>(settings.count > 0 ? settings.count : 0));
    engine::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < settings.count; ++i) {
        auto& link = engine::GameObject::Create("LineSeg", &chain);
        if (settings.layer >= 0) link.SetLayer(settings.layer);
        else link.SetLayer(chain.gameObject().layer());
        link.transform().SetLocalPosition(startLocal + (endLocal - startLocal) * LinkFraction(i, settings.count, settings.spacing));
        auto& body = link.AddComponent<engine::Rigidbody2D>();
        auto& hinge = link.AddComponent<engine::HingeJoint2D>();
        if (settings.colliderRadius >= 0) link.AddComponent<engine::CircleCollider2D>().SetRadius(settings.colliderRadius);
        if (i == 0) {
            // The first link has no predecessor, so it hangs on the start body, with the anchor
            // fixed at that body's origin however far away the link was placed.
            hinge.SetConnectedBody(startBody);
            hinge.SetAutoConfigureConnectedAnchor(false);
            hinge.SetConnectedAnchor({0, 0});
        } else {
            hinge.SetConnectedBody(previous);
        }
        body.SetGravityScale(settings.gravityScale);
        body.SetDrag(settings.linearDrag);
        // The next pass hinges its link to this body, so the links must be made in order.
        previous = &body;
        links.push_back(&link);
    }
    return links;
}

void DrawChainLine(engine::LineRenderer& line, const engine::Transform* start, std::span<engine::GameObject* const> links,
                   const engine::Transform* end, float z) {
    // Five links with both end points need seven vertices. This count has to match the number of
    // put calls below, since each call fills the next index.
    const int count = static_cast<int>(links.size()) + (start ? 1 : 0) + (end ? 1 : 0);
    if (line.positionCount() != count) line.SetPositionCount(count);
    int k = 0;
    auto put = [&](const engine::Transform& t) {
        const engine::Vector3 p = t.position();
        line.SetPosition(k++, {p.x, p.y, z});
    };
    if (start) put(*start);
    for (auto* link : links) put(link->transform());
    if (end) put(*end);
}

}  // namespace Codes::Levels::Common::Rope
