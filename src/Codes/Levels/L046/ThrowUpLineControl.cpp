/*
 * Draws a row of vertical lines between a start point and a physics body. The body's height is
 * read again on each update, so once DropEndPoint hands the body to gravity, the lines follow its
 * fall.
 */
#include "Codes/Levels/L046/ThrowUpLineControl.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L046 {

void ThrowUpLineControl::Start() {
    lines.clear();
    if (auto* holder = linesHolder.get()) {
        for (auto* line : holder->gameObject().GetComponentsInChildren<engine::LineRenderer>()) lines.emplace_back(line);
        holder->gameObject().SetActive(false);
    }
    started_ = true;
}

void ThrowUpLineControl::UpdateLines() {
    auto* start = startPoint.get();
    auto* end = endPoint.get();
    if (!start || !end) return;
    const engine::Vector3 s = start->position();
    const float e = end->transform().position().y;
    float x = s.x;
    for (auto& ref : lines) {
        if (auto* line = ref.get()) {
            line->SetPositionCount(2);
            line->SetPosition(0, {x, s.y, 0.0f});
            line->SetPosition(1, {x, e, 0.0f});
        }
        // Steps on even when a line is gone, so the others keep their places: from x 1 with 0.2
        // they stand at 1, 1.2 and 1.4.
        x += lineDifferenceX;
    }
}

void ThrowUpLineControl::DropEndPoint() {
    if (auto* holder = linesHolder.get()) holder->gameObject().SetActive(true);
    if (auto* body = endPoint.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(5.0f);
    }
}

}  // namespace Codes::Levels::L046
