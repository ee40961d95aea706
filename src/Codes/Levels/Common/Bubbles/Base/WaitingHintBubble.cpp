#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"

#include <algorithm>
#include <cmath>

#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Bubbles::Base {

namespace {
// The share of the view's width and height kept clear round the main bubble.
constexpr float kFrameMarginX = 0.03f;
constexpr float kFrameMarginY = 0.05f;
}  // namespace

void WaitingHintBubble::Start() {
    closeInitially = true;
    if (mainBubble) mainBubbleAt_ = mainBubble->localPosition();
    if (mainBubbleOutline) {
        mainBubbleOutlineAt_ = mainBubbleOutline->localPosition();
        // Measured as laid out, before the parts close; the outline opens to the main bubble's
        // scale plus the outline width.
        if (auto* r = mainBubbleOutline->gameObject().GetComponentInChildren<engine::Renderer>()) {
            const float laidOut = std::fabs(mainBubbleOutline->localScale().x);
            const float open = std::fabs((mainBubble ? mainBubble->localScale().x : laidOut) + outlineWidth);
            openExtents_ = r->bounds().extents * (laidOut > 0 ? open / laidOut : 1.0f);
        }
    }
    ThinkingBubble::Start();
}

void WaitingHintBubble::Update() {
    const bool waiting = IsWaitingForPlayer();
    if (waiting != shown_) {
        shown_ = waiting;
        if (waiting) {
            FaceTheRoom();
            MeasureStickerBar();
            OpenBubbles();
        } else {
            CloseBubbles();
        }
    }
    KeepInFrame();
}

void WaitingHintBubble::KeepInFrame() {
    if (!mainBubble || !mainBubbleOutline) return;
    mainBubble->SetLocalPosition(mainBubbleAt_);
    mainBubbleOutline->SetLocalPosition(mainBubbleOutlineAt_);
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 center = mainBubbleOutline->position();
    const engine::Vector3 low = camera->WorldToViewportPoint(center - openExtents_);
    const engine::Vector3 high = camera->WorldToViewportPoint(center + openExtents_);
    // How far the bubble's box must move (in the view's share) to lie inside the margins; a box
    // wider than the room left stays centred.
    auto shift = [](float lo, float hi, float margin) {
        const float a = std::min(lo, hi), b = std::max(lo, hi);
        if (b - a > 1.0f - 2.0f * margin) return 0.5f - (a + b) * 0.5f;
        if (a < margin) return margin - a;
        if (b > 1.0f - margin) return 1.0f - margin - b;
        return 0.0f;
    };
    float dx = shift(low.x, high.x, kFrameMarginX);
    float dy = shift(low.y, high.y, kFrameMarginY);
    if (hasStickerBar_) {
        const float x0 = std::min(low.x, high.x) + dx, x1 = std::max(low.x, high.x) + dx;
        const float y0 = std::min(low.y, high.y) + dy, y1 = std::max(low.y, high.y) + dy;
        if (x1 > barX0_ - kFrameMarginX && x0 < barX1_ && y1 > barY0_ - kFrameMarginY && y0 < barY1_) {
            const float left = x1 - (barX0_ - kFrameMarginX), down = y1 - (barY0_ - kFrameMarginY);
            if (left <= down && x0 - left >= kFrameMarginX) dx -= left;
            else dy -= down;
        }
    }
    if (dx == 0.0f && dy == 0.0f) return;
    const engine::Vector3 at = camera->WorldToViewportPoint(center);
    const engine::Vector3 delta = camera->ViewportToWorldPoint({at.x + dx, at.y + dy, at.z}) - camera->ViewportToWorldPoint(at);
    mainBubble->SetPosition(mainBubble->position() + delta);
    mainBubbleOutline->SetPosition(mainBubbleOutline->position() + delta);
}

void WaitingHintBubble::FaceTheRoom() {
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const bool left = camera->WorldToViewportPoint(transform().position()).x > 0.5f;
    if (left == risesLeft_) return;
    risesLeft_ = left;
    for (engine::Transform* part : {subBubble0.get(), subBubbleOutline0.get(), subBubble1.get(), subBubbleOutline1.get()}) {
        if (!part) continue;
        engine::Vector3 p = part->localPosition();
        p.x = -p.x;
        part->SetLocalPosition(p);
    }
    // The main bubble and its outline take their mirrored places as they are next held in the frame.
    mainBubbleAt_.x = -mainBubbleAt_.x;
    mainBubbleOutlineAt_.x = -mainBubbleOutlineAt_.x;
}

void WaitingHintBubble::MeasureStickerBar() {
    hasStickerBar_ = false;
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Rect view = camera->pixelRect();
    if (!(view.width > 0) || !(view.height > 0)) return;
    for (auto* top : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>()) {
        if (!top->stickerMesh || !top->stickerMesh->enabled() || !top->gameObject().activeInHierarchy()) continue;
        // The stickers hang on a camera canvas: their box on the screen through its camera, then
        // in the share of the main camera's view.
        const engine::Bounds b = top->stickerMesh->bounds();
        const auto* canvas = top->stickerMesh->gameObject().GetComponentInParent<engine::Canvas>();
        if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
        const engine::Camera* through = canvas && canvas->worldCamera() ? canvas->worldCamera() : camera;
        engine::Vector3 a = through->WorldToScreenPoint(b.min()), c = through->WorldToScreenPoint(b.max());
        if (canvas && !canvas->worldCamera()) a = b.min(), c = b.max();  // an overlay canvas: world units are pixels
        const float x0 = (std::min(a.x, c.x) - view.x) / view.width, x1 = (std::max(a.x, c.x) - view.x) / view.width;
        const float y0 = (std::min(a.y, c.y) - view.y) / view.height, y1 = (std::max(a.y, c.y) - view.y) / view.height;
        if (!hasStickerBar_) {
            barX0_ = x0, barY0_ = y0, barX1_ = x1, barY1_ = y1;
            hasStickerBar_ = true;
        } else {
            barX0_ = std::min(barX0_, x0), barY0_ = std::min(barY0_, y0);
            barX1_ = std::max(barX1_, x1), barY1_ = std::max(barY1_, y1);
        }
    }
}

void WaitingHintBubble::OnDestroy() {
    if (bubbleSequence) bubbleSequence.Kill();
}

}  // namespace Codes::Levels::Common::Bubbles::Base
