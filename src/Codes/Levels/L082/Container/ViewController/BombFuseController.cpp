/*
 * Turns a burn fraction into a spark's place on a polyline and a fill value for the line's
 * material. Start measures the line into a table of running lengths, and a tween begun by
 * ActivateFuse raises the fraction. Update reads the table and the fraction, and the tween's end
 * hands over to the connected item. Start has to run before ActivateFuse, because the burn's
 * duration comes from the measured length.
 */
#include "Codes/Levels/L082/Container/ViewController/BombFuseController.h"

#include <cmath>

#include "Codes/Levels/L082/Container/ViewController/FlammableBaseController.h"
#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L082::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void BombFuseController::Start() {
    lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    auto* line = lineRenderer.get();
    pointCount = line ? line->positionCount() : 0;
    fuseLength = 0;
    cumulativeLengths.clear();
    cumulativeLengths.push_back(0);
    // Entry i of the table is the distance from the first point to point i. Points (0,0), (3,0)
    // and (3,4) give 0, 3, 7 and a fuseLength of 7.
    for (int i = 0; i + 1 < pointCount; ++i) {
        fuseLength += engine::Vector3::Distance(line->GetPosition(i), line->GetPosition(i + 1));
        cumulativeLengths.push_back(fuseLength);
    }
    if (pointCount < 2) engine::Log::Warning("BombFuseController " + gameObject().name() + ": the fuse has fewer than two points; no spark runs along it");
    if (auto material = line ? line->material() : nullptr) material->SetVector("_Tiling", engine::Vector4(fuseLength * lengthToTilingRatio, 1, 0, 0));
}

int BombFuseController::FindSegmentIndex(float distance) const {
    for (int i = 0; i + 1 < static_cast<int>(cumulativeLengths.size()); ++i) {
        // A segment of no length holds no way along the fuse.
        if (!(cumulativeLengths[i] < cumulativeLengths[i + 1])) continue;
        // Both ends count, so a distance on a shared point goes to the earlier segment: with 0, 3,
        // 7 a distance of 3 gives 0.
        if (cumulativeLengths[i] <= distance && distance <= cumulativeLengths[i + 1]) return i;
    }
    D::Info("Out of index in BombFuseControl");
    return -1;
}

void BombFuseController::Update() {
    if (clampValue > 1) clampValue = 1;
    if (clampValue < 0) clampValue = 0;
    auto* line = lineRenderer.get();
    if (!line) return;
    if (auto material = line->material()) material->SetFloat("_Fill", 1 - clampValue);
    if (pointCount < 2 || !(fuseLength > 0)) return;
    // With lengths 0, 3, 7 and clampValue 0.5, d is 3.5: segment 1, an eighth of the way along its
    // 4 units.
    const float d = clampValue * fuseLength;
    int i = FindSegmentIndex(d);
    if (i < 0) i = pointCount - 2;
    const engine::Vector3 a = line->GetPosition(i);
    const engine::Vector3 b = line->GetPosition(i + 1);
    const float length = engine::Vector3::Distance(a, b);
    clampPosition = length > 0 ? a + (b - a) * ((d - cumulativeLengths[i]) / length) : a;
    if (auto* spark = sparkle.get()) spark->SetLocalPosition(clampPosition);
}

void BombFuseController::ActivateFuse() {
    if (auto* spark = sparkle.get()) spark->gameObject().SetActive(true);
    // A length of 7 at speed 5 burns for 1.4 s; a speed of zero or less gives a duration of 0
    // instead of a division.
    const float duration = burnAlongTheFuseSpeed > 0 ? fuseLength / burnAlongTheFuseSpeed : 0.0f;
    tween::Float(clampValue, 1.0f, duration, [this](float v) { clampValue = v; })
        .SetTarget(*this)
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { OnFuseBurntOut(); });
}

void BombFuseController::OnFuseBurntOut() {
    if (auto* spark = sparkle.get()) spark->gameObject().SetActive(false);
    if (auto* item = connectedFlammableObj.get()) item->DoBurnAction();
}

}  // namespace Codes::Levels::L082::Container::ViewController
