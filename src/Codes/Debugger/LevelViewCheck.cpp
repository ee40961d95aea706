#include "Codes/Debugger/LevelViewCheck.h"

#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Modules/InputSystem/GameInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <cctype>
#include <cstring>
#include <limits>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Rendering/FitCameraToAspect.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "engine/scene/RectTransform.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/StartupSequence.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "engine/math/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Codes::Debugger {

using FrameOutlineGroupControl = ::FrameOutlineGroupControl;

ViewRect ViewRect::United(const ViewRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

std::string ViewRect::Text() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f) %.0f x %.0f", x0, y0, x1 - x0, y1 - y0);
    return buffer;
}

namespace {

ViewRect Through(const engine::Camera& camera, const engine::Bounds& b) {
    const engine::Vector3 a = camera.WorldToScreenPoint(b.min()), c = camera.WorldToScreenPoint(b.max());
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// A renderer's rectangle on the screen, through the camera that draws its canvas when it hangs
// on a camera canvas (the sticker bar), else through the level camera.
ViewRect OnScreen(const engine::Renderer& r, const engine::Camera& levelCamera) {
    const engine::Bounds b = r.bounds();
    const auto* canvas = r.gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera())
        return Through(*canvas->worldCamera(), b);
    if (canvas) return {b.min().x, b.min().y, b.max().x, b.max().y};  // an overlay canvas: world units are pixels
    return Through(levelCamera, b);
}

// A renderer's outline on the screen: the four corners of its own box (a tilted sticker is a
// tilted square), through the camera that draws it as OnScreen goes.
std::vector<engine::Vector2> OutlineOnScreen(const engine::Renderer& r, const engine::Camera& levelCamera) {
    const engine::Bounds local = r.localBounds();
    const engine::Vector3 lo = local.min(), hi = local.max();
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) {
        const ViewRect box = OnScreen(r, levelCamera);
        return {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    }
    const auto* canvas = r.gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    const engine::Camera* camera = &levelCamera;
    if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera()) camera = canvas->worldCamera();
    else if (canvas) camera = nullptr;
    std::vector<engine::Vector2> out;
    for (const engine::Vector3 c : {engine::Vector3(lo.x, lo.y, 0), engine::Vector3(hi.x, lo.y, 0), engine::Vector3(hi.x, hi.y, 0), engine::Vector3(lo.x, hi.y, 0)}) {
        const engine::Vector3 w = r.transform().TransformPoint(c);
        const engine::Vector3 p = camera ? camera->WorldToScreenPoint(w) : w;
        out.push_back({p.x, p.y});
    }
    return out;
}

// The area of a convex polygon that lies inside a rectangle (the polygon cut to each side).
float AreaInside(const std::vector<engine::Vector2>& poly, const ViewRect& r) {
    std::vector<engine::Vector2> in = poly, next;
    auto cut = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const engine::Vector2 a = in[i], b = in[(i + 1) % in.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cross(a, b));
        }
        in.swap(next);
    };
    auto atX = [](float x) {
        return [x](engine::Vector2 a, engine::Vector2 b) { return engine::Vector2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    };
    auto atY = [](float y) {
        return [y](engine::Vector2 a, engine::Vector2 b) { return engine::Vector2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    };
    cut([&](engine::Vector2 p) { return p.x >= r.x0; }, atX(r.x0));
    if (!in.empty()) cut([&](engine::Vector2 p) { return p.x <= r.x1; }, atX(r.x1));
    if (!in.empty()) cut([&](engine::Vector2 p) { return p.y >= r.y0; }, atY(r.y0));
    if (!in.empty()) cut([&](engine::Vector2 p) { return p.y <= r.y1; }, atY(r.y1));
    float area = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        const engine::Vector2 a = in[i], b = in[(i + 1) % in.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

// How much of `r` the `i`th sticker covers: by its outline where it has one, else by its box.
float StickerCover(const std::vector<ViewRect>& stickers, const std::vector<std::vector<engine::Vector2>>& shapes, size_t i, const ViewRect& r) {
    if (i < shapes.size()) return AreaInside(shapes[i], r);
    const ViewRect& s = stickers[i];
    return AreaInside({{s.x0, s.y0}, {s.x1, s.y0}, {s.x1, s.y1}, {s.x0, s.y1}}, r);
}

// What a thing covers: its colliders and what it draws, on its object and below it where no
// other thing of its kind owns them.
template <class Owner>
ViewRect Cover(const engine::GameObject& go, const Owner* owner, const engine::Camera& camera) {
    ViewRect r;
    auto owned = [&](const engine::Component& part) { return !owner || part.GetComponentInParent<Owner>() == owner; };
    for (auto* c : go.GetComponentsInChildren<engine::Collider2D>(false))
        if (c->enabled() && owned(*c)) r = r.United(Through(camera, c->bounds()));
    for (auto* c : go.GetComponentsInChildren<engine::Collider>(false))
        if (c->enabled() && owned(*c)) r = r.United(Through(camera, c->bounds()));
    // (What the level camera does not draw, e.g. a world only another camera films, is not on
    // the frame: its size in world units says nothing about the screen.)
    // A thing whose every picture is drawn only inside a clip box (its material's "_ClipRange": a
    // screen's glass, a window's opening) shows only there, its colliders too.
    ViewRect clip;
    bool allClipped = true;
    for (auto* c : go.GetComponentsInChildren<engine::Renderer>(false))
        if (c->enabled() && owned(*c) && (camera.cullingMask() & (1 << c->gameObject().layer())) != 0) {
            r = r.United(Through(camera, c->bounds()));
            const auto material = c->sharedMaterial();
            const engine::Vector4 box = material && material->HasProperty("_ClipRange") ? material->GetVector("_ClipRange") : engine::Vector4();
            if (box.y > box.x && box.w > box.z) {
                engine::Bounds b;
                b.SetMinMax({box.x, box.z, c->bounds().min().z}, {box.y, box.w, c->bounds().max().z});
                clip = clip.United(Through(camera, b));
            } else {
                allClipped = false;
            }
        }
    if (allClipped && !clip.Empty() && !r.Empty()) {
        r = {std::max(r.x0, clip.x0), std::max(r.y0, clip.y0), std::min(r.x1, clip.x1), std::min(r.y1, clip.y1)};
        if (r.Empty()) r = {};
    }
    return r;
}

// ---- the panels that show a view, and what render cameras film through them

// A panel's rectangle on the screen (through the level camera).
ViewRect PanelOnScreen(const ViewPanel& panel, const engine::Camera& camera) {
    const engine::Transform& t = panel.transform();
    engine::Bounds box;
    const engine::Vector3 a = t.TransformPoint({-0.5f * panel.size.x, -0.5f * panel.size.y, 0});
    const engine::Vector3 b = t.TransformPoint({0.5f * panel.size.x, 0.5f * panel.size.y, 0});
    box.SetMinMax({std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}, {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)});
    return Through(camera, box);
}

ViewRect Clipped(const ViewRect& r, const ViewRect& to) {
    return {std::max(r.x0, to.x0), std::max(r.y0, to.y0), std::min(r.x1, to.x1), std::min(r.y1, to.y1)};
}

// A render camera's picture on the screen: what the camera films shows there, its whole target
// stretched over the panel's rectangle.
struct FilmedPicture {
    const engine::Camera* camera = nullptr;
    ViewRect picture;
};

std::vector<FilmedPicture> FilmedPictures(const LevelView& view) {
    std::vector<FilmedPicture> out;
    for (const auto& p : view.panels)
        if (const ViewPanel* panel = p.panel.get(); panel && panel->camera && panel->camera->enabled() && panel->camera->targetTexture())
            out.push_back({panel->camera.get(), p.rect});
    return out;
}

// Where a filmed box shows on the screen: the part of its projection inside the picture (empty
// when the box lies behind the camera or off its picture).
ViewRect FilmedOnScreen(const FilmedPicture& film, const engine::Bounds& b) {
    const engine::Vector3 lo = b.min(), hi = b.max();
    ViewRect r{1e30f, 1e30f, -1e30f, -1e30f};
    const float w = film.picture.x1 - film.picture.x0, h = film.picture.y1 - film.picture.y0;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const engine::Vector3 v = film.camera->WorldToViewportPoint(corner);
        if (v.z < film.camera->nearClipPlane()) return {};
        const float x = film.picture.x0 + v.x * w, y = film.picture.y0 + v.y * h;
        r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
    }
    r = Clipped(r, film.picture);
    return r.Empty() ? ViewRect{} : r;
}

// What of a thing a render camera films (its colliders and what it draws on the camera's layers
// and not on the level camera's), through that camera's picture. A thing that carries the camera
// is the one who looks: its picture is its view, not a place of it.
template <class Owner>
ViewRect FilmedCover(const engine::GameObject& go, const Owner* owner, const engine::Camera& levelCamera,
                     const std::vector<FilmedPicture>& films) {
    ViewRect r;
    auto owned = [&](const engine::Component& part) { return !owner || part.GetComponentInParent<Owner>() == owner; };
    for (const FilmedPicture& film : films) {
        if (film.camera->transform().IsChildOf(go.transform())) continue;
        auto filmed = [&](const engine::Component& part) {
            const int bit = 1 << part.gameObject().layer();
            return owned(part) && (film.camera->cullingMask() & bit) != 0 && (levelCamera.cullingMask() & bit) == 0;
        };
        for (auto* c : go.GetComponentsInChildren<engine::Collider2D>(false))
            if (c->enabled() && filmed(*c)) r = r.United(FilmedOnScreen(film, c->bounds()));
        for (auto* c : go.GetComponentsInChildren<engine::Collider>(false))
            if (c->enabled() && filmed(*c)) r = r.United(FilmedOnScreen(film, c->bounds()));
        for (auto* c : go.GetComponentsInChildren<engine::Renderer>(false))
            if (c->enabled() && filmed(*c)) r = r.United(FilmedOnScreen(film, c->bounds()));
    }
    return r;
}

// A marked target: its parts on the level camera's layers through it, the others through the
// picture of a render camera that films them.
ViewRect MarkedTargetCover(const ViewTarget& target, const engine::Camera& levelCamera, const std::vector<FilmedPicture>& films) {
    ViewRect r;
    const engine::GameObject& go = target.gameObject();
    auto drawn = [&](const engine::Component& part) {
        return part.GetComponentInParent<ViewTarget>() == &target && (levelCamera.cullingMask() & (1 << part.gameObject().layer())) != 0;
    };
    for (auto* c : go.GetComponentsInChildren<engine::Collider2D>(false))
        if (c->enabled() && drawn(*c)) r = r.United(Through(levelCamera, c->bounds()));
    for (auto* c : go.GetComponentsInChildren<engine::Collider>(false))
        if (c->enabled() && drawn(*c)) r = r.United(Through(levelCamera, c->bounds()));
    for (auto* c : go.GetComponentsInChildren<engine::Renderer>(false))
        if (c->enabled() && drawn(*c)) r = r.United(Through(levelCamera, c->bounds()));
    return r.United(FilmedCover(go, &target, levelCamera, films));
}

// What a panel shows that draws now: its content's enabled renderers and UI graphics.
struct PanelParts {
    std::vector<engine::Renderer*> renderers;
    std::vector<engine::Graphic*> graphics;
    bool Empty() const { return renderers.empty() && graphics.empty(); }
};

void AddPanelParts(const engine::GameObject& go, bool below, PanelParts& out) {
    if (below) {
        for (auto* r : go.GetComponentsInChildren<engine::Renderer>(false))
            if (r->enabled()) out.renderers.push_back(r);
        for (auto* g : go.GetComponentsInChildren<engine::Graphic>(false))
            if (g->enabled()) out.graphics.push_back(g);
    } else {
        for (auto* r : go.GetComponents<engine::Renderer>())
            if (r->enabled()) out.renderers.push_back(r);
        for (auto* g : go.GetComponents<engine::Graphic>())
            if (g->enabled()) out.graphics.push_back(g);
    }
}

void ShowPanelParts(const PanelParts& parts, bool on) {
    for (auto* r : parts.renderers) r->SetEnabled(on);
    for (auto* g : parts.graphics) g->SetEnabled(on);
}

// The drawn frame's words (bottom row first).
std::vector<uint32_t> DrawnWords() {
    engine::FrameRender::Render();
    auto buffer = engine::Graphics::ScreenBuffer();
    return buffer ? buffer->CpuWords() : std::vector<uint32_t>{};
}

// The pixels that differ between two frames outside a rectangle (grown by `slack`), and the first.
struct Spill {
    int pixels = 0;
    int x = 0, y = 0;
};

Spill SpillOutside(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w, int h, const ViewRect& rect) {
    Spill spill;
    if (a.size() != b.size() || a.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return spill;
    const float slack = 3.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (px >= rect.x0 - slack && px <= rect.x1 + slack && py >= rect.y0 - slack && py <= rect.y1 + slack) continue;
            const uint32_t p = a[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)];
            const uint32_t q = b[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)];
            if (p == q) continue;
            bool differs = false;
            for (int shift = 0; shift < 24; shift += 8) differs |= std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 6;
            if (!differs) continue;
            if (spill.pixels++ == 0) spill = {1, x, y};
        }
    return spill;
}

float Distance(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A letter pixel of a line of words: its column, its row and its ink's contrast there.
struct LetterPixel {
    int x = 0, y = 0;
    float contrast = 0;
};

// The contrast a quarter of `pixels` stay under (a dark patch under the letters counts, a few
// pixels of a letter's antialiased edge over a light line do not). `pixels` is reordered.
float QuarterContrast(std::vector<LetterPixel>::iterator begin, std::vector<LetterPixel>::iterator end) {
    const auto q = begin + (end - begin) / 4;
    std::nth_element(begin, q, end, [](const LetterPixel& a, const LetterPixel& b) { return a.contrast < b.contrast; });
    return q->contrast;
}

// A line's words read each by itself: a word over a dark patch is lost however well the others
// read. The line holds `words` words; where they lie is read off the letter pixels: the widest
// runs of columns with no letter pixel between them are the spaces (the gaps between the letters
// of a word are narrower). The least of the words' quarter contrasts, and the word's columns;
// none: no letter pixel.
struct WordContrast {
    bool any = false;
    float contrast = 0;
    int x0 = 0, x1 = 0;
};
WordContrast LeastWordContrast(std::vector<LetterPixel>& pixels, size_t words) {
    WordContrast least;
    if (pixels.empty()) return least;
    std::sort(pixels.begin(), pixels.end(), [](const LetterPixel& a, const LetterPixel& b) { return a.x < b.x; });
    // The gaps between neighbouring letter columns, the widest `words` - 1 of them the spaces.
    std::vector<std::pair<int, size_t>> gaps;  // (width, the index of the first pixel after it)
    for (size_t i = 1; i < pixels.size(); ++i)
        if (pixels[i].x - pixels[i - 1].x > 1) gaps.emplace_back(pixels[i].x - pixels[i - 1].x, i);
    const size_t spaces = std::min(gaps.size(), words > 0 ? words - 1 : 0);
    std::partial_sort(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(spaces), gaps.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<size_t> cuts;
    for (size_t i = 0; i < spaces; ++i) cuts.push_back(gaps[i].second);
    cuts.push_back(pixels.size());
    std::sort(cuts.begin(), cuts.end());
    size_t from = 0;
    for (size_t to : cuts) {
        const int x0 = pixels[from].x, x1 = pixels[to - 1].x + 1;
        const float c = QuarterContrast(pixels.begin() + static_cast<std::ptrdiff_t>(from), pixels.begin() + static_cast<std::ptrdiff_t>(to));
        if (!least.any || c < least.contrast) least = {true, c, x0, x1};
        from = to;
    }
    return least;
}

// How many words the title's texts hold (its words and its ending suffix).
size_t WordsIn(const std::vector<engine::Ref<engine::WorldText>>& texts) {
    size_t n = 0;
    for (const auto& t : texts)
        if (const engine::WorldText* words = t.get()) {
            bool inWord = false;
            for (const unsigned char c : words->text()) {
                const bool space = std::isspace(c) != 0;
                if (!space && !inWord) ++n;
                inWord = !space;
            }
        }
    return n;
}

// Whether the pause menu's notebook is open over the level.
bool PauseMenuOpen() {
    auto* ui = Modules::UISystem::UISystemContainer::HasInstance() ? Modules::UISystem::UISystemContainer::Instance() : nullptr;
    auto* uiModel = ui ? ui->GetModel<Modules::UISystem::UISystemModel>() : nullptr;
    return uiModel && uiModel->isPauseMenuOpen.Value();
}

}  // namespace

bool SteeredNow(const Levels::Common::Characters::Base::LevelMainActorController& actor) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    if (!manager || manager->GetMainActorComponent() != &actor) return false;
    const auto* input = actor.inputController.get();
    return !input || input->IsInGameInputEnabled();
}

LevelView ReadLevelView(const std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*>& leaveOut) {
    LevelView view;
    auto* flow = engine::FindObjectOfType<FlowMachine::LevelFlowBase>();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    if (!flow || !camera) return view;
    view.scene = flow->gameObject().scene().name();
    view.screen = {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    view.page = camera->backgroundColor();
    if (auto* frame = camera->GetComponentInChildren<FrameOutlineGroupControl>()) {
        const engine::Transform& f = frame->transform();
        engine::Bounds box;
        box.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                      f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
        view.frame = Through(*camera, box);
        view.frameLine = 0.15f * f.lossyScale().x * view.screen.y1 / (2.0f * camera->orthographicSize());
        // The gutter of a split: between the left panel's line and the right panel's (each
        // x = offset + tilt * y in the frame's units), where that strip lies inside the frame.
        const auto g = frame->geometry();
        const float hw = frame->width * 0.5f, hh = frame->height * 0.5f, tilt = frame->tilt;
        const float l0 = g.leftOffset - tilt * hh, l1 = g.leftOffset + tilt * hh;
        const float r0 = g.rightOffset - tilt * hh, r1 = g.rightOffset + tilt * hh;
        auto moving = [](const engine::Tween& t) { return t.IsPlaying() && t.HasStarted(); };
        const bool splitStands = !moving(frame->splitTween) && !moving(frame->splitSpaceTween) && !moving(frame->tiltTween);
        // One panel filling the frame puts the strip just past a side, its slanted line's end on
        // the frame's corner: that end, off by a rounding, does not bring the strip inside.
        const float inside = 1e-3f * frame->width;
        if (splitStands && g.rightOffset > g.leftOffset && std::max(r0, r1) > -hw + inside && std::min(l0, l1) < hw - inside) {
            for (const engine::Vector3 p : {engine::Vector3(l0, -hh, 0), engine::Vector3(l1, hh, 0), engine::Vector3(r1, hh, 0),
                                            engine::Vector3(r0, -hh, 0)}) {
                const engine::Vector3 s = camera->WorldToScreenPoint(f.TransformPoint(p));
                view.gutter.push_back({s.x, s.y});
            }
        }
    }
    for (auto* top : engine::FindObjectsOfType<Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->stickerMesh && top->stickerMesh->enabled() && top->gameObject().activeInHierarchy() &&
            std::find(leaveOut.begin(), leaveOut.end(), top) == leaveOut.end()) {
            view.stickerBar.push_back(OnScreen(*top->stickerMesh, *camera));
            view.stickerShapes.push_back(OutlineOnScreen(*top->stickerMesh, *camera));
        }
    // An unlocked sticker's copy on its way to the notebook: it passes the screen's middle at
    // twice its size, over whatever the level shows there.
    for (auto* flying : engine::FindObjectsOfType<Modules::AchievementSystem::FlyingStickerController>()) {
        const auto* bend = flying->stickerMeshBend.get();
        const auto* mesh = bend ? bend->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
        if (!mesh || !mesh->enabled() || !mesh->gameObject().activeInHierarchy()) continue;
        const ViewRect r = OnScreen(*mesh, *camera);
        if (!r.Meets(view.screen)) continue;
        view.flyingStickers.push_back(r);
        view.flyingShapes.push_back(OutlineOnScreen(*mesh, *camera));
    }

    // The notebook while it rests not open (hidden or half-open; on its way in or out it is in
    // use): what of its pictures reaches the screen.
    if (!PauseMenuOpen())
        for (auto* menu : engine::FindObjectsOfType<Modules::UISystem::AbstractPauseMenuController>()) {
            if (!menu->menuLocator || !menu->gameObject().activeInHierarchy() || engine::tween::IsTweening(*menu->menuLocator)) continue;
            for (auto* graphic : menu->menuLocator->gameObject().GetComponentsInChildren<engine::Graphic>()) {
                auto* rect = dynamic_cast<const engine::RectTransform*>(&graphic->transform());
                if (!rect || !graphic->enabled() || !graphic->gameObject().activeInHierarchy()) continue;
                const auto* canvas = graphic->gameObject().GetComponentInParent<engine::Canvas>();
                if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
                const auto* canvasRect = canvas ? dynamic_cast<const engine::RectTransform*>(&canvas->transform()) : nullptr;
                if (!canvasRect) continue;
                // The canvas covers its camera's picture (or, an overlay, the screen): a corner's
                // place on it is its place there.
                const auto k = canvasRect->GetWorldCorners();
                const bool onCamera = canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera();
                const engine::Rect to = onCamera ? canvas->worldCamera()->pixelRect() : engine::Rect(0, 0, view.screen.x1, view.screen.y1);
                const float w = k[2].x - k[0].x, h = k[2].y - k[0].y;
                if (!(w > 0) || !(h > 0)) continue;
                ViewRect box{1e9f, 1e9f, -1e9f, -1e9f};
                for (const engine::Vector3 c : rect->GetWorldCorners()) {
                    const float x = to.x + (c.x - k[0].x) / w * to.width, y = to.y + (c.y - k[0].y) / h * to.height;
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
                }
                const ViewRect onScreen = Clipped(box, view.screen);
                if (!onScreen.Empty()) view.notebook = view.notebook.United(onScreen);
            }
        }

    auto* titleText = dynamic_cast<Levels::Common::Title::LevelTitleController*>(flow->levelTitleController.get());
    if (auto* title = titleText;
        title && title->title && title->title->enabled() && title->title->gameObject().activeInHierarchy() &&
        !title->title->text().empty() && title->titleLocator &&
        std::fabs(title->titleLocator->localPosition().x - title->titleLocatorShowX) < 0.05f) {
        // (The title waits outside the frame until the level shows its goal: it is read once slid in.)
        title->title->ForceMeshUpdate();
        view.title = Through(*camera, title->title->bounds());
        view.titleInk = title->title->color();
        view.hasTitle = true;
        view.titleWords.emplace_back(title->title.get());
        if (title->titleEndingSuffix && title->titleEndingSuffix->enabled() && !title->titleEndingSuffix->text().empty()) {
            view.titleWords.emplace_back(title->titleEndingSuffix.get());
            title->titleEndingSuffix->ForceMeshUpdate();
            view.title = view.title.United(Through(*camera, title->titleEndingSuffix->bounds()));
        }
        if (title->titleLocator)
            for (auto* r : title->titleLocator->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
                if (r->enabled() && r->gameObject().name() == "TitleCheckBox") view.title = view.title.United(Through(*camera, r->bounds()));
    }

    const std::string& scene = view.scene;
    for (auto* panel : engine::FindObjectsOfType<ViewPanel>())
        if (panel->enabled() && panel->gameObject().activeInHierarchy() && panel->gameObject().scene().name() == scene)
            view.panels.push_back({panel->gameObject().name(), PanelOnScreen(*panel, *camera), engine::Ref<ViewPanel>(panel)});
    const std::vector<FilmedPicture> films = FilmedPictures(view);
    // The main actors: the hero, the car, the hands and eyes a level steers (each a level main
    // actor controller, the game's main actor or one the level switches to).
    // Only the game's main actor (the one the player steers now) must show whole; the others
    // may wait out of the frame, but not under the bars where they show.
    using Levels::Common::Characters::Base::LevelMainActorController;
    for (auto* actor : engine::FindObjectsOfType<LevelMainActorController>()) {
        if (!actor->enabled() || !actor->gameObject().activeInHierarchy() || actor->gameObject().scene().name() != scene) continue;
        // The part the player steers, where the level marks one (a hand at the end of an arm
        // drawn in from off the frame); else its body (colliders) where it has one: what it draws
        // may trail far (a shadow, a rope).
        ViewRect r;
        bool steered = SteeredNow(*actor), own = true;
        for (auto* part : actor->gameObject().GetComponentsInChildren<ViewSteeredPart>(false))
            if (part->enabled() && part->MarksNow() && part->GetComponentInParent<LevelMainActorController>() == actor) {
                steered = steered && part->SteeredNow();
                own = own && !part->shownPart;
                r = r.United(part->shownPart ? Cover(*part->shownPart, static_cast<const LevelMainActorController*>(nullptr), *camera)
                                             : Cover(part->gameObject(), actor, *camera));
            }
        if (r.Empty())
            for (auto* c : actor->gameObject().GetComponentsInChildren<engine::Collider2D>(false))
                if (c->enabled() && !c->isTrigger()) r = r.United(Through(*camera, c->bounds()));
        if (r.Empty()) r = Cover(actor->gameObject(), actor, *camera);
        if (!films.empty()) r = r.United(FilmedCover(actor->gameObject(), actor, *camera, films));
        if (!r.Empty()) {
            view.targets.push_back({actor->gameObject().name(), r, steered, LevelView::Kind::MainActor, {}, {},
                                    own ? engine::Ref<engine::GameObject>(&actor->gameObject()) : engine::Ref<engine::GameObject>()});
            // (The hero who carries the camera that films the level's picture is the eyes: the
            // part he is measured by is held before them.)
            for (const FilmedPicture& film : films)
                if (!own && film.camera->transform().IsChildOf(actor->transform())) view.targets.back().heldInView = true;
        }
    }
    using Codes::Modules::InteractableSystem::Core::InteractableBase;
    for (auto* item : engine::FindObjectsOfType<InteractableBase>()) {
        if (!item->enabled() || !item->gameObject().activeInHierarchy() || item->gameObject().scene().name() != scene) continue;
        ViewRect r = Cover(item->gameObject(), item, *camera);
        if (!films.empty()) r = r.United(FilmedCover(item->gameObject(), item, *camera, films));
        if (r.Empty()) continue;
        LevelView::Target target{item->gameObject().name(), r, false, LevelView::Kind::Interactable, {}, {}, engine::Ref<engine::GameObject>(&item->gameObject()),
                                  engine::Ref<engine::GameObject>(&item->gameObject())};
        // What shows it: the pictures of the objects the level marks for it (a zone that draws
        // nothing of its own), else its own pictures (not its zone), as the level camera draws them now.
        auto addLook = [&](const engine::GameObject& go, bool own) {
            for (auto* d : go.GetComponentsInChildren<engine::Renderer>(false))
                if (d->enabled() && (!own || d->GetComponentInParent<InteractableBase>() == item) &&
                    (camera->cullingMask() & (1 << d->gameObject().layer())) != 0 && !dynamic_cast<engine::WorldText*>(d))
                    target.look = target.look.United(Through(*camera, d->bounds()));
        };
        if (const auto* look = item->gameObject().GetComponent<ViewLook>(); look && look->enabled()) {
            for (const auto& picture : look->pictures) {
                const engine::Transform* t = picture.get();
                if (!t) continue;
                target.lookParts.emplace_back(&t->gameObject());
                if (t->gameObject().activeInHierarchy()) addLook(t->gameObject(), false);
            }
        } else {
            addLook(item->gameObject(), true);
        }
        view.targets.push_back(std::move(target));
    }
    for (auto* target : engine::FindObjectsOfType<ViewTarget>()) {
        if (!target->enabled() || !target->gameObject().activeInHierarchy() || target->gameObject().scene().name() != scene) continue;
        const ViewRect r = MarkedTargetCover(*target, *camera, films);
        if (!r.Empty())
            view.targets.push_back({target->gameObject().name(), r, false, LevelView::Kind::Marked, {}, {}, {},
                                    engine::Ref<engine::GameObject>(&target->gameObject())});
        else ++view.marksUndrawn;
    }
    // The triggers that show: a trigger collider of the level that no interactable, main actor or
    // marked target owns (those are read above), measured by what its object draws. A zone that
    // draws nothing shows the player nothing to see; one that draws over half the frame is a
    // backdrop's (a room's walk-in zone), not a thing to aim at.
    std::vector<const engine::GameObject*> seen;  // the objects read as triggers or bodies
    {
        auto addTrigger = [&](const engine::Component& c) {
            const engine::GameObject& go = c.gameObject();
            if (!go.activeInHierarchy() || go.scene().name() != scene) return;
            if (c.GetComponentInParent<InteractableBase>() || c.GetComponentInParent<LevelMainActorController>() ||
                c.GetComponentInParent<ViewTarget>())
                return;
            if (std::find(seen.begin(), seen.end(), &go) != seen.end()) return;
            seen.push_back(&go);
            ViewRect r;
            for (auto* d : go.GetComponentsInChildren<engine::Renderer>(false))
                if (d->enabled() && (camera->cullingMask() & (1 << d->gameObject().layer())) != 0 && !dynamic_cast<engine::WorldText*>(d))
                    r = r.United(Through(*camera, d->bounds()));
            if (!films.empty()) {
                ViewRect filmed;
                for (auto* d : go.GetComponentsInChildren<engine::Renderer>(false))
                    if (d->enabled())
                        for (const FilmedPicture& film : films) {
                            const int bit = 1 << d->gameObject().layer();
                            if ((film.camera->cullingMask() & bit) != 0 && (camera->cullingMask() & bit) == 0)
                                filmed = filmed.United(FilmedOnScreen(film, d->bounds()));
                        }
                r = r.United(filmed);
            }
            if (r.Empty()) return;
            const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
            const float area = (r.x1 - r.x0) * (r.y1 - r.y0), frameArea = (shown.x1 - shown.x0) * (shown.y1 - shown.y0);
            if (area > 0.5f * frameArea) return;
            engine::Ref<engine::GameObject> own(const_cast<engine::GameObject*>(&go));
            view.targets.push_back({go.name(), r, false, LevelView::Kind::Trigger, {}, {}, own, own});
        };
        for (auto* c : engine::FindObjectsOfType<engine::Collider2D>())
            if (c->enabled() && c->isTrigger()) addTrigger(*c);
        for (auto* c : engine::FindObjectsOfType<engine::Collider>())
            if (c->enabled() && c->isTrigger()) addTrigger(*c);
    }
    // The bodies the level's physics moves that draw something (a piece the player grabs, stacks
    // or pushes), as the triggers are measured.
    {
        for (auto* body : engine::FindObjectsOfType<engine::Rigidbody2D>()) {
            if (!body->enabled() || body->bodyType() != engine::RigidbodyType2D::Dynamic || !body->simulated()) continue;
            const engine::GameObject& go = body->gameObject();
            if (!go.activeInHierarchy() || go.scene().name() != scene || std::find(seen.begin(), seen.end(), &go) != seen.end()) continue;
            if (body->GetComponentInParent<InteractableBase>() || body->GetComponentInParent<LevelMainActorController>() ||
                body->GetComponentInParent<ViewTarget>())
                continue;
            ViewRect r;
            for (auto* d : go.GetComponentsInChildren<engine::Renderer>(false))
                if (d->enabled() && (camera->cullingMask() & (1 << d->gameObject().layer())) != 0 && !dynamic_cast<engine::WorldText*>(d) &&
                    d->GetComponentInParent<engine::Rigidbody2D>() == body)
                    r = r.United(Through(*camera, d->bounds()));
            if (r.Empty()) continue;
            const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
            if ((r.x1 - r.x0) * (r.y1 - r.y0) > 0.5f * (shown.x1 - shown.x0) * (shown.y1 - shown.y0)) continue;
            engine::Ref<engine::GameObject> own(const_cast<engine::GameObject*>(&go));
            view.targets.push_back({go.name(), r, false, LevelView::Kind::Body, {}, {}, own, own});
        }
    }
    // The texts: every world text of the level with words that the level camera draws (or a render
    // camera films into a panel's picture), not fully transparent; the goal title's words are the
    // title's.
    for (auto* t : engine::FindObjectsOfType<engine::WorldText>()) {
        if (!t->enabled() || !t->gameObject().activeInHierarchy() || t->gameObject().scene().name() != scene) continue;
        if (titleText && (t == titleText->title.get() || t == titleText->titleEndingSuffix.get())) continue;
        if (flow->pageText && &flow->pageText->component() == t) continue;  // the comic page's number: no part of the play
        if (t->text().find_first_not_of(" \t\n") == std::string::npos || t->color().a < 0.05f) continue;
        t->ForceMeshUpdate();
        ViewRect r;
        const int bit = 1 << t->gameObject().layer();
        const auto* canvas = t->gameObject().GetComponentInParent<engine::Canvas>();
        if (canvas || (camera->cullingMask() & bit) != 0) {
            r = OnScreen(*t, *camera);
        } else {
            for (const FilmedPicture& film : films)
                if ((film.camera->cullingMask() & bit) != 0) r = r.United(FilmedOnScreen(film, t->bounds()));
        }
        if (r.Empty()) continue;
        LevelView::Target target{t->gameObject().name(), r, false, LevelView::Kind::Text};
        target.words = engine::Ref<engine::WorldText>(t);
        target.ink = t->color();
        view.targets.push_back(std::move(target));
    }
    // What lies wholly outside the frame is looked at and not shown now (a scrolling level's next
    // things, a hand waiting out of view).
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    for (const auto& t : view.targets)
        if (!t.mainActor && !t.rect.Meets(shown)) ++view.notShown[static_cast<int>(t.kind)];
    return view;
}

const char* KindName(LevelView::Kind kind) {
    switch (kind) {
        case LevelView::Kind::MainActor: return "main actors";
        case LevelView::Kind::Interactable: return "interactables";
        case LevelView::Kind::Trigger: return "triggers";
        case LevelView::Kind::Body: return "bodies";
        case LevelView::Kind::Marked: return "marked";
        case LevelView::Kind::Text: return "texts";
    }
    return "";
}

std::string ViewSummary(const LevelView& view) {
    int byKind[LevelView::kKinds] = {}, hero = 0, hidden = 0;
    for (int k = 0; k < LevelView::kKinds; ++k) byKind[k] = -view.notShown[k];
    for (const auto& t : view.targets) {
        ++byKind[static_cast<int>(t.kind)];
        if (t.mainActor) ++hero;
    }
    for (int n : view.notShown) hidden += n;
    std::string out = std::to_string(view.targets.size()) + " objects:";
    const char* sep = " ";
    if (hero > 0) {
        out += " 1 hero";
        sep = ", ";
    }
    for (int k = 0; k < LevelView::kKinds; ++k) {
        const int n = byKind[k] - (k == 0 ? hero : 0);
        if (n == 0) continue;
        out += sep + std::to_string(n) + " " + (k == 0 ? "other main actors" : KindName(static_cast<LevelView::Kind>(k)));
        sep = ", ";
    }
    if (view.targets.empty()) out += " none";
    if (hidden > 0) {
        out += "; not shown:";
        sep = " ";
        for (int k = 0; k < LevelView::kKinds; ++k)
            if (view.notShown[k] > 0) {
                out += sep + std::to_string(view.notShown[k]) + " " + KindName(static_cast<LevelView::Kind>(k));
                sep = ", ";
            }
    }
    return out;
}

std::string NothingElseShown(const LevelView& view) {
    // (The main actors are the hero, or, not steered now, the one the moment shows instead.)
    int hero = 0, others = 0;
    for (const auto& t : view.targets) {
        hero += t.mainActor ? 1 : 0;
        others += t.kind == LevelView::Kind::MainActor ? 0 : 1;
    }
    for (int k = 1; k < LevelView::kKinds; ++k) others -= view.notShown[k];
    if (view.scene.empty() || others > 0) return {};
    const std::string& scene = view.scene;
    auto inScene = [&](const engine::Component& c) { return c.gameObject().scene().name() == scene; };
    auto on = [](const engine::Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); };
    auto inSet = [&](const engine::GameObject& go, LevelView::Kind kind) {
        for (const auto& t : view.targets)
            if (t.kind == kind && (t.object ? t.object.get() == &go : t.name == go.name())) return true;
        return false;
    };
    // What of the level's things of each kind is switched off, and what is on but draws nothing
    // in the frame (a friend off the filmed picture, a label behind a panel); texts with words
    // faded out.
    int off[LevelView::kKinds] = {}, undrawn[LevelView::kKinds] = {}, faded = 0;
    auto sort = [&](const engine::Component& c, LevelView::Kind kind) {
        if (!inScene(c)) return;
        if (!on(c)) ++off[static_cast<int>(kind)];
        else if (!inSet(c.gameObject(), kind)) ++undrawn[static_cast<int>(kind)];
    };
    using Levels::Common::Characters::Base::LevelMainActorController;
    bool steering = false;
    for (auto* actor : engine::FindObjectsOfType<LevelMainActorController>(true)) {
        if (!inScene(*actor)) continue;
        if (on(*actor) && SteeredNow(*actor)) steering = true;
        if (!on(*actor)) ++off[static_cast<int>(LevelView::Kind::MainActor)];
    }
    for (auto* item : engine::FindObjectsOfType<Modules::InteractableSystem::Core::InteractableBase>(true))
        sort(*item, LevelView::Kind::Interactable);
    for (auto* target : engine::FindObjectsOfType<ViewTarget>(true)) sort(*target, LevelView::Kind::Marked);
    auto* flow = engine::FindObjectOfType<FlowMachine::LevelFlowBase>();
    auto* title = flow ? dynamic_cast<Levels::Common::Title::LevelTitleController*>(flow->levelTitleController.get()) : nullptr;
    for (auto* t : engine::FindObjectsOfType<engine::WorldText>(true)) {
        if (!inScene(*t) || t->text().find_first_not_of(" \t\n") == std::string::npos) continue;
        if (title && (t == title->title.get() || t == title->titleEndingSuffix.get())) continue;
        if (flow && flow->pageText && &flow->pageText->component() == t) continue;
        if (!on(*t)) ++off[static_cast<int>(LevelView::Kind::Text)];
        else if (t->color().a < 0.05f) ++faded;
        else if (!inSet(t->gameObject(), LevelView::Kind::Text)) ++undrawn[static_cast<int>(LevelView::Kind::Text)];
    }
    std::vector<std::string> why;
    if (hero == 0) why.push_back(steering ? "the hero draws nothing in the frame" : "the player steers nothing now");
    auto count = [](int n, LevelView::Kind kind) {
        return std::to_string(n) + " " + (kind == LevelView::Kind::MainActor ? "other main actors" : KindName(kind));
    };
    for (int k = 0; k < LevelView::kKinds; ++k) {
        const auto kind = static_cast<LevelView::Kind>(k);
        if (view.notShown[k] > 0) why.push_back(count(view.notShown[k], kind) + " outside the frame");
        if (undrawn[k] > 0) why.push_back(count(undrawn[k], kind) + " on but drawing nothing in the frame");
        if (off[k] > 0) why.push_back(count(off[k], kind) + " switched off");
    }
    if (faded > 0) why.push_back(std::to_string(faded) + " texts faded out");
    if (why.empty() || (why.size() == 1 && hero == 0)) why.push_back("the level holds nothing else to see");
    std::string out;
    for (const auto& w : why) out += (out.empty() ? "" : ", ") + w;
    return out;
}

namespace {

// Whether a rectangle and a convex polygon (its corners in order) overlap: no axis of theirs
// (the rectangle's two, each polygon edge's normal) separates them.
bool MeetsPolygon(const ViewRect& r, const std::vector<engine::Vector2>& poly) {
    if (r.Empty() || poly.size() < 3) return false;
    const engine::Vector2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    auto separates = [&](float ax, float ay) {
        float a0 = 1e30f, a1 = -1e30f, b0 = 1e30f, b1 = -1e30f;
        for (const auto& c : corners) {
            const float d = c.x * ax + c.y * ay;
            a0 = std::min(a0, d);
            a1 = std::max(a1, d);
        }
        for (const auto& c : poly) {
            const float d = c.x * ax + c.y * ay;
            b0 = std::min(b0, d);
            b1 = std::max(b1, d);
        }
        return a1 <= b0 || b1 <= a0;
    };
    if (separates(1, 0) || separates(0, 1)) return false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const engine::Vector2& p = poly[i];
        const engine::Vector2& q = poly[(i + 1) % poly.size()];
        if (separates(-(q.y - p.y), q.x - p.x)) return false;
    }
    return true;
}

// A thing the gutter runs through: the gutter meets its rectangle drawn in by a tenth of its
// size each way (a thing whose corner only touches the slanted strip lies in one panel).
bool CutByGutter(const ViewRect& r, const std::vector<engine::Vector2>& gutter) {
    if (gutter.empty()) return false;
    const float sx = std::max(2.0f, 0.1f * (r.x1 - r.x0)), sy = std::max(2.0f, 0.1f * (r.y1 - r.y0));
    return MeetsPolygon({r.x0 + sx, r.y0 + sy, r.x1 - sx, r.y1 - sy}, gutter);
}

}  // namespace

std::vector<ViewFinding> CheckViewGeometry(const LevelView& view, bool inPlay, bool atRest) {
    std::vector<ViewFinding> out;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    for (const auto& t : view.targets) {
        // What does not show in the frame at all is ahead of the player (a scrolling level's
        // next things); the hero must show, whole, once the level is played.
        if (t.mainActor && inPlay && !t.rect.Inside(shown, 2.0f))
            out.push_back({t.name, "the main actor " + t.rect.Text() + " is not whole inside the frame " + shown.Text()});
        if (!t.rect.Meets(shown)) continue;
        // A text that shows is read whole (a moving thing may enter the frame from its side).
        if (t.kind == LevelView::Kind::Text && !atRest && !t.rect.Inside(shown, 2.0f))
            out.push_back({t.name, "the text " + t.rect.Text() + " is cut by the frame's edge " + shown.Text()});
        // Hidden: a text by any of it (its letters run under), a thing by an eighth of it (a
        // sticker's tip over a thing's corner leaves it in sight).
        const bool text = t.kind == LevelView::Kind::Text;
        const float area = (t.rect.x1 - t.rect.x0) * (t.rect.y1 - t.rect.y0);
        auto hides = [&](float covered) { return text ? covered >= std::min(150.0f, 0.02f * area) : covered >= 0.125f * area; };
        auto underAny = [&](const std::vector<ViewRect>& stickers, const std::vector<std::vector<engine::Vector2>>& shapes, const char* what,
                            const char* kind) {
            for (size_t i = 0; i < stickers.size(); ++i) {
                if (!t.rect.Meets(stickers[i], 2.0f) || !hides(StickerCover(stickers, shapes, i, t.rect))) continue;
                out.push_back({t.name, t.rect.Text() + what + stickers[i].Text() + kind});
                return;
            }
        };
        underAny(view.stickerBar, view.stickerShapes, " lies under the sticker bar's sticker at ", "");
        underAny(view.flyingStickers, view.flyingShapes, " lies under the flying sticker at ", " (hidden:sticker)");
        if (view.hasTitle && t.rect.Meets(view.title, 2.0f)) {
            const ViewRect& b = view.title;
            // (Or, for a marked subject of the goal or the ending, the title written over it: a
            // third of the band lies on a picture larger than the band.)
            const float covered = AreaInside({{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}, t.rect);
            if (hides(covered) || (t.kind == LevelView::Kind::Marked && covered >= (b.x1 - b.x0) * (b.y1 - b.y0) / 3.0f))
                out.push_back({t.name, t.rect.Text() + " lies under the goal title's band " + view.title.Text()});
        }
        if (!atRest && CutByGutter(t.rect, view.gutter)) out.push_back({t.name, t.rect.Text() + " is cut by the split frame's gutter"});
    }
    if (view.hasTitle) {
        if (!view.title.Inside(shown, 2.0f))
            out.push_back({"the goal title", view.title.Text() + " is not inside the frame " + shown.Text()});
        for (const auto& s : view.stickerBar)
            if (view.title.Meets(s, 1.0f)) {
                out.push_back({"the goal title", view.title.Text() + " runs under the sticker bar's sticker at " + s.Text()});
                break;
            }
        for (size_t i = 0; i < view.flyingStickers.size(); ++i) {
            const ViewRect& s = view.flyingStickers[i];
            const ViewRect& b = view.title;
            if (!b.Meets(s, 1.0f)) continue;
            if (StickerCover(view.flyingStickers, view.flyingShapes, i, b) >= 150.0f) {
                out.push_back({"the goal title", b.Text() + " runs under the flying sticker at " + s.Text() + " (hidden:sticker)"});
                break;
            }
        }
        if (!atRest && CutByGutter(view.title, view.gutter)) out.push_back({"the goal title", view.title.Text() + " is cut by the split frame's gutter"});
    }
    // The notebook, not open, keeps off the frame: its half-open top edge peeks in the strip under
    // the frame's bottom line, never over the line or into the level's picture.
    if (!view.frame.Empty() && view.notebook.Meets(view.frame, 1.0f))
        out.push_back({"the pause menu's notebook", "stray: " + view.notebook.Text() + " reaches over the frame " +
                                                       view.frame.Text() + " while the menu is not open"});
    return out;
}

std::vector<ViewFinding> CheckViewGeometryAsDrawn(const LevelView& view, bool inPlay, std::vector<std::string>* covered) {
    std::vector<ViewFinding> found = CheckViewGeometry(view, inPlay, false);
    auto buffer = engine::Graphics::ScreenBuffer();
    if (found.empty() || !buffer) return found;
    std::vector<size_t> named;
    for (size_t i = 0; i < view.targets.size(); ++i) {
        const LevelView::Target& t = view.targets[i];
        if (t.mainActor || (!t.object.get() && !t.words.get())) continue;
        if (std::any_of(found.begin(), found.end(), [&](const ViewFinding& f) { return f.object == t.name; })) named.push_back(i);
    }
    if (named.empty()) return found;
    // The bar's stickers, a sticker in flight and the title's words lie over the level: what they
    // cover is the geometric checks' to find, so neither drawing holds them.
    PanelParts chrome;
    for (auto* top : engine::FindObjectsOfType<Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->gameObject().activeInHierarchy()) AddPanelParts(top->gameObject(), true, chrome);
    for (auto* flying : engine::FindObjectsOfType<Modules::AchievementSystem::FlyingStickerController>())
        if (flying->gameObject().activeInHierarchy()) AddPanelParts(flying->gameObject(), true, chrome);
    for (const auto& word : view.titleWords)
        if (engine::WorldText* t = word.get(); t && t->enabled()) chrome.renderers.push_back(t);
    if (auto* flow = engine::FindObjectOfType<FlowMachine::LevelFlowBase>(); flow && flow->levelTitleController)
        AddPanelParts(flow->levelTitleController->gameObject(), true, chrome);
    ShowPanelParts(chrome, false);
    const std::vector<uint32_t> with = DrawnWords();
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    std::vector<bool> hidden(view.targets.size(), false);
    bool any = false;
    for (size_t i : named) {
        const LevelView::Target& t = view.targets[i];
        PanelParts own;
        if (const engine::GameObject* go = t.object.get()) AddPanelParts(*go, true, own);
        else if (engine::WorldText* words = t.words.get(); words && words->enabled()) own.renderers.push_back(words);
        if (own.Empty()) continue;
        ShowPanelParts(own, false);
        const std::vector<uint32_t> without = DrawnWords();
        ShowPanelParts(own, true);
        if (with.size() != without.size() || with.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) continue;
        const int x0 = std::max(0, static_cast<int>(t.rect.x0)), x1 = std::min(w, static_cast<int>(std::ceil(t.rect.x1)));
        const int y0 = std::max(0, static_cast<int>(t.rect.y0)), y1 = std::min(h, static_cast<int>(std::ceil(t.rect.y1)));
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t k = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w);
                const uint32_t p = with[k], q = without[k];
                if (p == q) continue;
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 6) {
                        ++changed;
                        break;
                    }
            }
        // (A few pixels are a filtered edge showing past the cover.)
        if (changed <= 4) hidden[i] = any = true;
    }
    ShowPanelParts(chrome, true);
    engine::FrameRender::Render();  // the frame as it is again
    if (!any) return found;
    LevelView shown = view;
    shown.targets.clear();
    for (size_t i = 0; i < view.targets.size(); ++i) {
        if (!hidden[i]) shown.targets.push_back(view.targets[i]);
        else if (covered) covered->push_back(view.targets[i].name);
    }
    return CheckViewGeometry(shown, inPlay, false);
}

namespace {

std::string TitleInkText(const engine::Color& ink, const WordContrast& least) {
    char text[240];
    std::snprintf(text, sizeof text,
                  "its ink (%.2f, %.2f, %.2f) has a contrast of %.2f against what lies under the letters (a quarter of them) of its "
                  "word at x %d..%d, less than 3",
                  ink.r, ink.g, ink.b, least.contrast, least.x0, least.x1);
    return text;
}

}  // namespace

ViewFinding CheckTitleInk(const LevelView& view) {
    auto buffer = engine::Graphics::ScreenBuffer();
    if (!buffer || !view.hasTitle) return {};
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    const int x0 = std::max(0, static_cast<int>(view.title.x0)), x1 = std::min(w, static_cast<int>(view.title.x1));
    const int y0 = std::max(0, static_cast<int>(view.title.y0)), y1 = std::min(h, static_cast<int>(view.title.y1));
    if (x1 <= x0 || y1 <= y0) return {"the goal title", "nothing of it is drawn at " + view.title.Text()};
    // The title's band as drawn with its words and without them: a pixel the words change is
    // one of their letters, and what it shows without them is what that letter lies on.
    auto band = [&] {
        engine::FrameRender::Render();
        std::vector<engine::Color> out;
        out.reserve(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(buffer->DevicePixel(x, y));
        return out;
    };
    const std::vector<engine::Color> with = band();
    std::vector<std::pair<engine::WorldText*, bool>> shown;
    for (const auto& word : view.titleWords)
        if (engine::WorldText* t = word.get()) {
            shown.emplace_back(t, t->enabled());
            t->SetEnabled(false);
        }
    const std::vector<engine::Color> without = band();
    for (auto& [t, was] : shown) t->SetEnabled(was);
    engine::FrameRender::Render();  // the frame as it is again
    std::vector<LetterPixel> letters;
    for (size_t i = 0; i < with.size() && i < without.size(); ++i) {
        if (Distance(with[i], without[i]) < 0.1f) continue;  // no letter here
        const int row = static_cast<int>(i) / (x1 - x0), column = static_cast<int>(i) % (x1 - x0);
        letters.push_back({x0 + column, y0 + row, engine::ColorUtility::ContrastRatio(view.titleInk, without[i])});
    }
    const WordContrast least = LeastWordContrast(letters, WordsIn(view.titleWords));
    if (!least.any) return {"the goal title", "nothing of it is drawn at " + view.title.Text()};
    if (least.contrast >= 3.0f) return {};
    return {"the goal title", TitleInkText(view.titleInk, least)};
}

namespace {

// The frame drawn without these words (each put back as it was after).
std::vector<uint32_t> DrawnWithoutWords(const std::vector<engine::WorldText*>& words) {
    std::vector<std::pair<engine::WorldText*, bool>> hidden;
    for (auto* t : words) {
        if (!t) continue;
        hidden.emplace_back(t, t->enabled());
        t->SetEnabled(false);
    }
    std::vector<uint32_t> without = DrawnWords();
    for (auto& [t, was] : hidden) t->SetEnabled(was);
    return without;
}

// The frame drawn without the title's words and these texts'.
std::vector<uint32_t> DrawnWithoutWords(const LevelView& view, const std::vector<const LevelView::Target*>& texts) {
    std::vector<engine::WorldText*> words;
    for (const auto& word : view.titleWords) words.push_back(word.get());
    for (const auto* t : texts) words.push_back(t->words.get());
    return DrawnWithoutWords(words);
}

// Where a thing the player must see meets a text it is no part of, the frame drawn without those
// things (with the words and without them) tells which of the text's letters they touch. A body
// the level's physics moves, drawn over a fiftieth of its letters, hides them ("hidden:crossed": a
// prop floating over a screen's caption), and so does an interactable or a zone that nothing moves
// (no body of the physics', no main actor's part), sorted after the text and drawn over a twentieth
// of them (a form's box laid over the words of the row above it); a marked subject or a zone, which the level lays out,
// lying under a twentieth of them is what those letters are read against: a quarter of them reach
// a contrast of 3 there ("unreadable:crossed": a band slid across a number), however well the
// rest reads. An interactable the physics or the player moves lies where the player puts it (the
// packed things of a pile under each other's words, a finger over the key it presses), and is no
// crossing. `with` and `without` are the frame as it is and without any words.
void CheckCrossings(const LevelView& view, const std::vector<const LevelView::Target*>& texts, const std::vector<uint32_t>& with,
                    const std::vector<uint32_t>& without, std::vector<ViewFinding>& out) {
    struct Crossing {
        const LevelView::Target* text;
        std::vector<const LevelView::Target*> things;
        std::vector<bool> standing;  // an interactable or a zone nothing moves, drawn after the text
    };
    // (A thing nothing moves: no body of the physics' but a static one carries it, and it is no
    // part of a main actor, which the player steers.)
    auto standsStill = [](const engine::GameObject& go) {
        const auto* body = go.GetComponentInParent<engine::Rigidbody2D>();
        if (body && body->enabled() && body->bodyType() != engine::RigidbodyType2D::Static) return false;
        return go.GetComponentInParent<Levels::Common::Characters::Base::LevelMainActorController>() == nullptr;
    };
    // (Where a renderer sorts among the others: by its outermost sorting group's layer and order,
    // by its own inside the group both share.)
    auto sortsAt = [](const engine::Renderer& r, const engine::SortingGroup* shared) {
        const engine::SortingGroup* g = engine::SortingGroup::OutermostAround(r);
        if (g && g != shared) return std::pair{engine::SortingLayer::GetLayerValueFromID(g->sortingLayerID()), g->sortingOrder()};
        return std::pair{engine::SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder()};
    };
    // (A standing thing can hide the letters only where something of it sorts at or after them.)
    auto drawnAfter = [&](const engine::GameObject& go, const engine::WorldText& words) {
        const engine::SortingGroup* theirs = engine::SortingGroup::OutermostAround(words);
        for (const auto* d : go.GetComponentsInChildren<engine::Renderer>(false)) {
            if (!d->enabled() || dynamic_cast<const engine::WorldText*>(d)) continue;
            const engine::SortingGroup* shared = engine::SortingGroup::OutermostAround(*d) == theirs ? theirs : nullptr;
            if (sortsAt(*d, shared) >= sortsAt(words, shared)) return true;
        }
        return false;
    };
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (without.size() != with.size() || with.size() < n) return;
    // The letters that show inside a rectangle and read under a contrast of 3 there: a thing
    // that lies under letters which do not read against it has them inside its own (a label
    // beside a button has none inside it, one that reads on it none that fail, and neither costs
    // a drawing).
    auto faintLettersIn = [&](const ViewRect& r, const engine::Color& ink) {
        int count = 0;
        const float a = std::clamp(ink.a, 0.0f, 1.0f);
        const int x0 = std::max(0, static_cast<int>(r.x0)), x1 = std::min(w, static_cast<int>(std::ceil(r.x1)));
        const int y0 = std::max(0, static_cast<int>(r.y0)), y1 = std::min(h, static_cast<int>(std::ceil(r.y1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w);
                if (with[i] == without[i]) continue;
                const engine::Color under = engine::pixel_words::Unpack(without[i]);
                if (Distance(engine::pixel_words::Unpack(with[i]), under) < 0.1f) continue;
                const engine::Color seen(a * ink.r + (1 - a) * under.r, a * ink.g + (1 - a) * under.g, a * ink.b + (1 - a) * under.b, 1);
                if (engine::ColorUtility::ContrastRatio(seen, under) < 3.0f) ++count;
            }
        return count;
    };
    std::vector<Crossing> crossings;
    PanelParts things;
    std::vector<const engine::GameObject*> added;
    for (const auto* t : texts) {
        Crossing c{t, {}, {}};
        for (const auto& x : view.targets) {
            const engine::GameObject* go = x.pictures.get();
            if (!go) continue;
            const bool standing = (x.kind == LevelView::Kind::Interactable || x.kind == LevelView::Kind::Trigger) && x.rect.Meets(t->rect) &&
                                  standsStill(*go) && drawnAfter(*go, *t->words.get());
            const bool over = x.kind == LevelView::Kind::Body || standing,
                       under = x.kind == LevelView::Kind::Marked || x.kind == LevelView::Kind::Trigger;
            if (!(over || under) || !x.rect.Meets(t->rect)) continue;
            // (A label on a thing, or a thing that hangs on its text, is the thing's own face.)
            const engine::Transform& at = t->words->transform();
            if (&at == &go->transform() || at.IsChildOf(go->transform()) || go->transform().IsChildOf(at)) continue;
            const ViewRect both{std::max(x.rect.x0, t->rect.x0), std::max(x.rect.y0, t->rect.y0), std::min(x.rect.x1, t->rect.x1),
                                std::min(x.rect.y1, t->rect.y1)};
            if (!over && faintLettersIn(both, t->ink) < 2) continue;
            c.things.push_back(&x);
            c.standing.push_back(standing);
            if (std::find(added.begin(), added.end(), go) == added.end()) {
                added.push_back(go);
                AddPanelParts(*go, true, things);
            }
        }
        if (!c.things.empty()) crossings.push_back(std::move(c));
    }
    if (crossings.empty()) return;
    // (A thing's own words are drawn in neither frame: they are no letters of the text.)
    ShowPanelParts(things, false);
    const std::vector<uint32_t> bare = DrawnWords();
    const std::vector<uint32_t> bareWithout = DrawnWithoutWords(view, texts);
    ShowPanelParts(things, true);
    engine::FrameRender::Render();  // the frame as it is again
    if (bare.size() != with.size() || bareWithout.size() != with.size()) return;
    for (const Crossing& c : crossings) {
        const ViewRect& r = c.text->rect;
        const engine::Color ink = c.text->ink;
        const float a = std::clamp(ink.a, 0.0f, 1.0f);
        const int x0 = std::max(0, static_cast<int>(r.x0)), x1 = std::min(w, static_cast<int>(std::ceil(r.x1)));
        const int y0 = std::max(0, static_cast<int>(r.y0)), y1 = std::min(h, static_cast<int>(std::ceil(r.y1)));
        int letters = 0;
        std::vector<int> over(c.things.size(), 0);
        std::vector<std::vector<LetterPixel>> under(c.things.size());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w);
                const engine::Color letter = engine::pixel_words::Unpack(bare[i]);
                if (bare[i] == bareWithout[i] || Distance(letter, engine::pixel_words::Unpack(bareWithout[i])) < 0.1f) continue;
                ++letters;
                // (A thing under an opaque letter changes only what lies under it.)
                if (with[i] == bare[i] && without[i] == bareWithout[i]) continue;  // no thing here
                // The thing here: the first of the kind that lies over (a body, a standing thing)
                // or under (a marked subject, a zone) whose rectangle holds the pixel.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                auto thingHere = [&](bool drawnOver) {
                    for (size_t k = 0; k < c.things.size(); ++k) {
                        const LevelView::Target& t = *c.things[k];
                        const bool overs = t.kind == LevelView::Kind::Body || c.standing[k];
                        const bool unders = t.kind == LevelView::Kind::Marked || t.kind == LevelView::Kind::Trigger;
                        if ((drawnOver ? overs : unders) && px >= t.rect.x0 && px <= t.rect.x1 && py >= t.rect.y0 && py <= t.rect.y1) return k;
                    }
                    return c.things.size();
                };
                const engine::Color on = engine::pixel_words::Unpack(with[i]), backdrop = engine::pixel_words::Unpack(without[i]);
                if (Distance(on, backdrop) < 0.1f) {
                    // The letter does not show: a thing is drawn over it.
                    if (const size_t k = thingHere(true); k < c.things.size()) ++over[k];
                    continue;
                }
                if (without[i] == bareWithout[i]) continue;  // the letter's edge over the thing's
                const size_t k = thingHere(false);
                if (k == c.things.size()) continue;
                const engine::Color seen(a * ink.r + (1 - a) * backdrop.r, a * ink.g + (1 - a) * backdrop.g, a * ink.b + (1 - a) * backdrop.b, 1);
                under[k].push_back({x, y, engine::ColorUtility::ContrastRatio(seen, backdrop)});
            }
        if (letters == 0) continue;
        char text[320];
        for (size_t k = 0; k < c.things.size(); ++k) {
            const LevelView::Target& thing = *c.things[k];
            const int percentOver = 100 * over[k] / letters, percentUnder = 100 * static_cast<int>(under[k].size()) / letters;
            // (A standing thing counts from a twentieth: one whose rim grazes the letters' edge, as a
            // window's the top of a name under it, is no fault.)
            if (over[k] >= std::max(4, letters / (c.standing[k] ? 20 : 50))) {
                std::snprintf(text, sizeof text, "hidden:crossed: %s %s is drawn over %d%% of its letters (%d of %d letter pixels)",
                              thing.name.c_str(), thing.rect.Text().c_str(), percentOver, over[k], letters);
                out.push_back({c.text->name, text});
            }
            if (static_cast<int>(under[k].size()) >= std::max(8, letters / 20)) {
                const float least = QuarterContrast(under[k].begin(), under[k].end());
                if (least < 3.0f) {
                    std::snprintf(text, sizeof text,
                                  "unreadable:crossed: its ink (%.2f, %.2f, %.2f) has a contrast of %.2f against %s %s lying under %d%% of "
                                  "its letters (a quarter of those), less than 3",
                                  ink.r, ink.g, ink.b, least, thing.name.c_str(), thing.rect.Text().c_str(), percentUnder);
                    out.push_back({c.text->name, text});
                }
            }
        }
    }
}

}  // namespace

std::vector<ViewFinding> CheckInk(const LevelView& view) {
    std::vector<ViewFinding> out;
    auto buffer = engine::Graphics::ScreenBuffer();
    if (!buffer) return out;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    std::vector<const LevelView::Target*> texts;
    for (const auto& t : view.targets)
        if (t.kind == LevelView::Kind::Text && t.words && t.rect.Meets(shown)) texts.push_back(&t);
    if (!view.hasTitle && texts.empty()) return out;
    // The frame with every word and without any: a pixel the words change is one of their
    // letters, and what it shows without them is what that letter lies on.
    const std::vector<uint32_t> with = DrawnWords();
    const std::vector<uint32_t> without = DrawnWithoutWords(view, texts);
    engine::FrameRender::Render();  // the frame as it is again
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    if (with.size() != without.size() || with.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return out;
    // The letter pixels in `r` with the contrast their ink makes there (an ink of alpha under 1 is
    // what it makes over what lies under it).
    std::vector<LetterPixel> letters;
    auto read = [&](const ViewRect& r, const engine::Color& ink, const std::vector<uint32_t>& without) {
        letters.clear();
        const int x0 = std::max(0, static_cast<int>(r.x0)), x1 = std::min(w, static_cast<int>(std::ceil(r.x1)));
        const int y0 = std::max(0, static_cast<int>(r.y0)), y1 = std::min(h, static_cast<int>(std::ceil(r.y1)));
        const float a = std::clamp(ink.a, 0.0f, 1.0f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w);
                if (with[i] == without[i]) continue;
                const engine::Color on = engine::pixel_words::Unpack(with[i]), under = engine::pixel_words::Unpack(without[i]);
                if (Distance(on, under) < 0.1f) continue;  // no letter here
                const engine::Color seen(a * ink.r + (1 - a) * under.r, a * ink.g + (1 - a) * under.g, a * ink.b + (1 - a) * under.b, 1);
                letters.push_back({x, y, engine::ColorUtility::ContrastRatio(seen, under)});
            }
    };
    // The contrast a quarter of the letter pixels in `r` stay under; none: nothing of the words
    // is drawn there.
    auto quarter = [&](const ViewRect& r, const engine::Color& ink, float& contrast, const std::vector<uint32_t>& without) {
        read(r, ink, without);
        if (letters.empty()) return false;
        contrast = QuarterContrast(letters.begin(), letters.end());
        return true;
    };
    auto unreadable = [&](const std::string& object, const engine::Color& ink, float contrast) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "its ink (%.2f, %.2f, %.2f) has a contrast of %.2f against what lies under its letters (a quarter of them), less than 3",
                      ink.r, ink.g, ink.b, contrast);
        out.push_back({object, text});
    };
    float contrast = 0;
    if (view.hasTitle) {
        // (The title, the player's goal, reads word by word.)
        read(view.title, view.titleInk, without);
        if (const WordContrast least = LeastWordContrast(letters, WordsIn(view.titleWords)); !least.any)
            out.push_back({"the goal title", "nothing of it is drawn at " + view.title.Text()});
        else if (least.contrast < 3.0f)
            out.push_back({"the goal title", TitleInkText(view.titleInk, least)});
    }
    // (A text that draws nothing lies behind a picture or outside its mask: the player does not
    // read it there.)
    // A text drawn twice, its letters over a shadow or outline copy of them (a second text on
    // most of its rectangle), reads by whichever of the two stands out.
    std::vector<float> contrastOf(texts.size(), -1.0f);
    for (size_t i = 0; i < texts.size(); ++i)
        if (quarter(texts[i]->rect, texts[i]->ink, contrast, without)) contrastOf[i] = contrast;
    auto overlap = [](const ViewRect& a, const ViewRect& b) {
        const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        return w > 0 && h > 0 ? w * h : 0.0f;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        if (contrastOf[i] < 0 || contrastOf[i] >= 3.0f) continue;
        const ViewRect& r = texts[i]->rect;
        const float area = (r.x1 - r.x0) * (r.y1 - r.y0);
        bool copy = false;
        for (size_t j = 0; j < texts.size(); ++j) {
            if (j == i || contrastOf[j] < 3.0f) continue;
            const ViewRect& o = texts[j]->rect;
            copy = copy || (overlap(r, o) >= 0.5f * area && overlap(r, o) >= 0.5f * (o.x1 - o.x0) * (o.y1 - o.y0));
        }
        if (copy) continue;
        // The pixels read above are those every text changes: another text's letters in this
        // one's rectangle (a pop-up's words over a row that lies behind the pop-up) are not its
        // own. The frame without this text alone tells which are.
        const std::vector<uint32_t> withoutThis = DrawnWithoutWords({texts[i]->words.get()});
        engine::FrameRender::Render();
        if (withoutThis.size() != with.size() || !quarter(r, texts[i]->ink, contrast, withoutThis)) continue;  // none of it drawn
        if (contrast < 3.0f) unreadable(texts[i]->name, texts[i]->ink, contrast);
    }
    CheckCrossings(view, texts, with, without, out);
    return out;
}

std::vector<ViewFinding> CheckViewPixels(const LevelView& view) {
    std::vector<ViewFinding> out = CheckBarePage(view);
    if (view.hasTitle)
        if (auto f = CheckTitleInk(view); !f.what.empty()) out.push_back(std::move(f));
    return out;
}

std::vector<ViewFinding> CheckBarePage(const LevelView& view) {
    std::vector<ViewFinding> out;
    auto buffer = engine::Graphics::ScreenBuffer();
    if (!buffer) return out;
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    auto pixel = [&](int x, int y) { return buffer->DevicePixel(x, y); };
    // The bare page inside the frame: a camera that shows past the scene's end (a follow camera
    // that leaves the scene's bounds) shows the camera's background colour, the page's, along
    // that side of the frame's inside.
    if (!view.frame.Empty()) {
        const float edge = view.frameLine + 6.0f;
        const int x0 = std::max(0, static_cast<int>(view.frame.x0 + edge)), x1 = std::min(w - 1, static_cast<int>(view.frame.x1 - edge));
        const int y0 = std::max(0, static_cast<int>(view.frame.y0 + edge)), y1 = std::min(h - 1, static_cast<int>(view.frame.y1 - edge));
        auto bareAlong = [&](int ax, int ay, int bx, int by) {
            int n = 0, bare = 0;
            const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
            for (int i = 0; i <= steps; i += 2) {
                const int x = ax + (bx - ax) * i / std::max(1, steps), y = ay + (by - ay) * i / std::max(1, steps);
                const float px = static_cast<float>(x), py = static_cast<float>(y);
                if (view.hasTitle && px >= view.title.x0 && px <= view.title.x1 && py >= view.title.y0 && py <= view.title.y1) continue;
                ++n;
                if (Distance(pixel(x, y), view.page) < 0.02f) ++bare;
            }
            return n > 8 && bare * 10 >= n * 9;
        };
        if (x1 > x0 && y1 > y0) {
            const struct {
                const char* side;
                int ax, ay, bx, by;
            } sides[] = {{"left", x0, y0, x0, y1}, {"right", x1, y0, x1, y1}, {"bottom", x0, y0, x1, y0}, {"top", x0, y1, x1, y1}};
            for (const auto& side : sides)
                if (bareAlong(side.ax, side.ay, side.bx, side.by))
                    out.push_back({"the camera's view", std::string("the bare page (the camera's background colour) shows along the frame's ") +
                                                            side.side + " side: the camera shows past the scene"});
        }
    }
    return out;
}

// The first word of `text` written as a name in code: capitals joined with no space ("LoneTree",
// "FormItemYes"), a capital after a small letter inside the word; markup tags are no words.
static std::string CodeNameIn(const std::string& text) {
    std::string word;
    bool inTag = false;
    auto codeName = [](const std::string& w) {
        if (w.size() < 4 || !std::isupper(static_cast<unsigned char>(w[0]))) return false;
        for (size_t i = 1; i + 1 < w.size(); ++i)
            if (std::islower(static_cast<unsigned char>(w[i])) && std::isupper(static_cast<unsigned char>(w[i + 1]))) return true;
        return false;
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == '<') inTag = true;
        if (!inTag && std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (c == '>') inTag = false;
        if (codeName(word)) return word;
        word.clear();
    }
    return {};
}

// Whether a thing's look lies within a larger picture that is no backdrop, drawn under it (a
// button on a phone's body): a part of what that picture shows, read with it. A backdrop (a wall,
// a floor, a sky: a quarter of the frame or more), a picture drawn over the look and the look's
// own pictures are none.
static bool RestsOnAThing(const LevelView& view, const LevelView::Target& t, const ViewRect& box) {
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    if (!camera) return false;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    const float frameArea = (shown.x1 - shown.x0) * (shown.y1 - shown.y0), area = (box.x1 - box.x0) * (box.y1 - box.y0);
    auto own = [&](const engine::Component& c) {
        if (t.object && c.transform().IsChildOf(t.object->transform())) return true;
        for (const auto& go : t.lookParts)
            if (go && c.transform().IsChildOf(go->transform())) return true;
        return false;
    };
    auto sorting = [](const engine::Renderer& r) {
        return std::pair{engine::SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder()};
    };
    const auto renderers = engine::FindObjectsOfType<engine::SpriteRenderer>();
    std::pair<int, int> lowest{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (auto* r : renderers)
        if (r->enabled() && r->gameObject().activeInHierarchy() && own(*r)) lowest = std::min(lowest, sorting(*r));
    for (auto* r : renderers) {
        if (!r->enabled() || !r->gameObject().activeInHierarchy() || r->gameObject().scene().name() != view.scene) continue;
        if ((camera->cullingMask() & (1 << r->gameObject().layer())) == 0 || r->color().a < 0.05f || own(*r) || !(sorting(*r) < lowest)) continue;
        const ViewRect b = Through(*camera, r->bounds());
        const float bArea = (b.x1 - b.x0) * (b.y1 - b.y0);
        if (bArea > area && bArea < 0.25f * frameArea && box.Inside(b, 3.0f)) return true;
    }
    return false;
}

// The things to choose from that show as a bare stand-in shape with no word on or beside them
// (CheckLookAlike's second half): `kind` reads what kind of thing a name names, `labeled` whether
// a word lies on or beside a rectangle, `sample` the drawn colours over a rectangle and `edge`
// along the inside of its sides; what `found` already names is left alone.
template <class Kind, class Labeled, class Sample, class Edge, class Found>
static std::vector<ViewFinding> CheckBareChoice(const LevelView& view, Kind kind, Labeled labeled, Sample sample, Edge edge, Found found) {
    std::vector<ViewFinding> out;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    // Nobody chooses while the player steers nothing (an ending's picture, a cut scene).
    if (std::none_of(view.targets.begin(), view.targets.end(), [](const LevelView::Target& t) { return t.mainActor; })) return out;
    // The choice: the interactables shown in the frame, of two kinds at least (a letter that
    // counts them is no kind: "SeatA" and "SeatB" are seats, and the look-alike rule tells a set
    // of one kind apart).
    auto kindOf = [&](std::string name) {
        // (A zone is named after the thing it works: "CurtainTouch" is the curtain's.)
        for (const char* zone : {"Touch", "Zone", "Trigger", "Area"})
            if (const size_t n = std::strlen(zone); name.size() > n && name.compare(name.size() - n, n, zone) == 0) name.erase(name.size() - n);
        std::string k = kind(name);
        if (k.size() == 1 && std::isupper(static_cast<unsigned char>(k[0]))) k = kind(name.substr(0, name.size() - 1));
        return k;
    };
    std::vector<const LevelView::Target*> choice;
    std::map<std::string, int> kinds;
    for (const auto& t : view.targets) {
        if (t.kind != LevelView::Kind::Interactable || !t.rect.United(t.look).Meets(shown)) continue;
        choice.push_back(&t);
        ++kinds[kindOf(t.name)];
    }
    if (kinds.size() < 2) return out;
    for (const LevelView::Target* t : choice) {
        // (One of a set of its kind, the plugs of a power strip, the prongs of a router, is told by
        // its place among them and by what it belongs to: the look-alike rule reads the set.)
        if (kinds[kindOf(t->name)] > 1) continue;
        // What shows it: the pictures the level marks for it, else its own (a zone that draws
        // nothing of its own and carries no mark shows nothing to judge).
        const bool marked = !t->lookParts.empty();
        const ViewRect box = t->look;
        if (box.Empty() || !box.Inside(shown, 2.0f) || box.x1 - box.x0 < 8 || box.y1 - box.y0 < 8) continue;
        if (found(*t) || labeled(box) || labeled(t->rect)) continue;
        if (RestsOnAThing(view, *t, box)) continue;
        // A bare shape shows at most two colours over its box (its own and what lies around it).
        const std::vector<int> with = sample(box);
        {
            std::map<int, int> colours;
            for (int c : with) ++colours[c];
            int significant = 0;
            for (const auto& [c, count] : colours) significant += count * 10 >= static_cast<int>(with.size()) ? 1 : 0;
            if (with.empty() || significant > 2) continue;
        }
        // Drawn once without its pictures: what changes is what the player sees of it.
        PanelParts parts;
        if (marked) {
            for (const auto& go : t->lookParts)
                if (go) AddPanelParts(*go, true, parts);
        } else if (const engine::GameObject* go = t->object.get()) {
            AddPanelParts(*go, true, parts);
        }
        if (parts.Empty()) continue;
        const std::vector<int> withEdge = edge(box);
        ShowPanelParts(parts, false);
        engine::FrameRender::Render();
        const std::vector<int> without = sample(box), withoutEdge = edge(box);
        ShowPanelParts(parts, true);
        engine::FrameRender::Render();
        std::map<int, int> colours;
        int changed = 0;
        for (size_t p = 0; p < with.size() && p < without.size(); ++p)
            if (with[p] != without[p]) ++colours[with[p]], ++changed;
        // (A sliver that shows is no look: a thing mostly hidden behind another.)
        if (changed < 20) continue;
        int most = 0, colour = 0;
        for (const auto& [c, count] : colours)
            if (count > most) most = count, colour = c;
        // A second colour on it (a glyph, an outline, a face) is a picture of something.
        if (most * 100 < changed * 97) continue;
        // Drawn as the level's walls and floors are, one flat colour out to its edges: a stand-in
        // picture of a thing (a rounded shape outlined in a darker shade) reads as a thing to use;
        // a flat area reads as a part of the room.
        int edgeChanged = 0, edgeFill = 0;
        for (size_t p = 0; p < withEdge.size() && p < withoutEdge.size(); ++p)
            if (withEdge[p] != withoutEdge[p]) ++edgeChanged, edgeFill += withEdge[p] == colour ? 1 : 0;
        if (edgeChanged < 8 || edgeFill * 10 < edgeChanged * 9) continue;
        std::string others;
        int listed = 0;
        for (const LevelView::Target* o : choice)
            if (o != t && listed < 5) others += (listed++ > 0 ? ", " : "") + o->name;
        if (choice.size() > 6) others += ", ...";
        char text[96];
        std::snprintf(text, sizeof text, "%d x %d of the one flat colour #%x%x%x", static_cast<int>(box.x1 - box.x0), static_cast<int>(box.y1 - box.y0),
                      (colour >> 8) & 15, (colour >> 4) & 15, colour & 15);
        out.push_back({t->name, std::string("unlabeled: one of the ") + std::to_string(choice.size()) + " things to choose from (with " + others +
                                    "), it shows as a bare flat area, " + text + (marked ? " where its marked pictures draw it" : "") +
                                    ", with no word on or beside it and no picture of what it is"});
    }
    return out;
}

std::vector<ViewFinding> CheckLookAlike(const LevelView& view) {
    std::vector<ViewFinding> out;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    // A tag that reads the name in code of the thing it labels ("LoneTree" under the lone tree:
    // the name of the object it hangs on, or of a thing of the set beside it) names it for the
    // developer, not for the player. (A name the level's own world gives joined, a program's
    // "PhotoShop" on its taskbar button, is no object's name and stays.)
    for (const auto& t : view.targets) {
        const engine::WorldText* words = t.words.get();
        if (t.kind != LevelView::Kind::Text || !words || !t.rect.Meets(shown)) continue;
        const std::string name = CodeNameIn(words->text());
        if (name.empty()) continue;
        const engine::Transform* parent = words->transform().parent();
        bool named = parent && parent->gameObject().name() == name;
        const ViewRect around{t.rect.x0 - 6, t.rect.y0 - 6, t.rect.x1 + 6, t.rect.y1 + 6};
        for (const auto& o : view.targets)
            if (o.kind != LevelView::Kind::Text && o.name == name && o.rect.Meets(around, 0.0f)) named = true;
        if (named) out.push_back({t.name, "unlabeled: its words \"" + name + "\" are the name in code of what it labels, not words a player reads"});
    }
    auto buffer = engine::Graphics::ScreenBuffer();
    if (!buffer) return out;
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    // Each interactable that shows whole in the frame, drawn as one flat colour (at least four
    // fifths of its rectangle one colour, 4 bits a channel): its colour, or -1.
    struct Look {
        const LevelView::Target* target;
        int colour;
    };
    std::vector<Look> plain;
    // The colours drawn over a rectangle, sampled on a grid of about 400 points (4 bits a channel).
    auto sample = [&](const ViewRect& r) {
        std::vector<int> out;
        const float tw = r.x1 - r.x0, th = r.y1 - r.y0;
        const float step = std::max(1.0f, std::sqrt(tw * th / 400.0f));
        for (float y = r.y0 + step * 0.5f; y < r.y1; y += step)
            for (float x = r.x0 + step * 0.5f; x < r.x1; x += step) {
                const int px = static_cast<int>(x), py = static_cast<int>(y);
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                const engine::Color c = buffer->DevicePixel(px, py);
                auto q = [](float v) { return std::clamp(static_cast<int>(v * 15.0f + 0.5f), 0, 15); };
                out.push_back((q(c.r) << 8) | (q(c.g) << 4) | q(c.b));
            }
        return out;
    };
    for (const auto& t : view.targets) {
        if (t.kind != LevelView::Kind::Interactable || !t.rect.Inside(shown, 2.0f)) continue;
        const float tw = t.rect.x1 - t.rect.x0, th = t.rect.y1 - t.rect.y0;
        if (tw < 4 || th < 4) continue;
        std::map<int, int> colours;
        const std::vector<int> drawn = sample(t.rect);
        const int n = static_cast<int>(drawn.size());
        for (int c : drawn) ++colours[c];
        int most = 0, colour = -1;
        for (const auto& [c, count] : colours)
            if (count > most) most = count, colour = c;
        if (n > 0 && most * 5 >= n * 4) plain.push_back({&t, colour});
    }
    // A word on it or beside it (within a fifth of its size) labels it.
    auto labeledAt = [&](const ViewRect& r) {
        const float gx = std::max(6.0f, 0.2f * (r.x1 - r.x0)), gy = std::max(6.0f, 0.2f * (r.y1 - r.y0));
        const ViewRect around{r.x0 - gx, r.y0 - gy, r.x1 + gx, r.y1 + gy};
        for (const auto& o : view.targets)
            if (o.kind == LevelView::Kind::Text && o.rect.Meets(around, 0.0f)) return true;
        return false;
    };
    auto labeled = [&](const LevelView::Target& t) { return labeledAt(t.rect); };
    auto alike = [](const LevelView::Target& a, const LevelView::Target& b) {
        const float aw = a.rect.x1 - a.rect.x0, ah = a.rect.y1 - a.rect.y0, bw = b.rect.x1 - b.rect.x0, bh = b.rect.y1 - b.rect.y0;
        return std::fabs(aw - bw) <= 0.1f * std::max(aw, bw) && std::fabs(ah - bh) <= 0.1f * std::max(ah, bh);
    };
    // What kind of thing a name names: its last word, past numbers, sides and a copy's mark
    // ("AdamStool" and "WindowStool" are stools, "CouchLeftSeat" and "CouchRightSeat" seats,
    // "FormItemYes" and "FormItemNo" two different answers).
    auto thing = [](std::string name) {
        for (const char* word : {"Left", "Right", "Top", "Bottom", "Middle", "Front", "Back", "(Clone)"})
            for (size_t at; (at = name.find(word)) != std::string::npos;) name.erase(at, std::strlen(word));
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == ' '; }),
                   name.end());
        size_t last = 0;
        for (size_t i = 1; i < name.size(); ++i)
            if (std::isupper(static_cast<unsigned char>(name[i])) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) last = i;
        return name.substr(last);
    };
    std::vector<bool> grouped(plain.size(), false);
    for (size_t i = 0; i < plain.size(); ++i) {
        if (grouped[i]) continue;
        std::vector<size_t> group{i};
        for (size_t j = i + 1; j < plain.size(); ++j)
            if (!grouped[j] && plain[j].colour == plain[i].colour && alike(*plain[i].target, *plain[j].target)) group.push_back(j);
        if (group.size() < 2) continue;
        for (size_t k : group) grouped[k] = true;
        if (std::any_of(group.begin(), group.end(), [&](size_t k) { return labeled(*plain[k].target); })) continue;
        if (std::all_of(group.begin(), group.end(), [&](size_t k) { return thing(plain[k].target->name) == thing(plain[i].target->name); }))
            continue;
        // What another picture covers whole (an ending's picture drawn over the play) draws
        // nothing of itself: the flat colour is the cover's, and the player sees no choice there.
        // Each is drawn once without its own pictures: one whose pixels stay as they were is not
        // shown, and a group of fewer than two shown ones tells nothing apart.
        {
            PanelParts own;
            for (size_t k : group)
                if (const engine::GameObject* go = plain[k].target->object.get()) AddPanelParts(*go, true, own);
            std::vector<std::vector<int>> with;
            for (size_t k : group) with.push_back(sample(plain[k].target->rect));
            ShowPanelParts(own, false);
            engine::FrameRender::Render();
            int drawing = 0;
            for (size_t g = 0; g < group.size(); ++g) {
                const std::vector<int> without = sample(plain[group[g]].target->rect);
                size_t changed = 0;
                for (size_t p = 0; p < with[g].size() && p < without.size(); ++p) changed += with[g][p] != without[p] ? 1u : 0u;
                if (changed * 20 > with[g].size()) ++drawing;
            }
            ShowPanelParts(own, true);
            engine::FrameRender::Render();
            if (drawing < 2) continue;
        }
        std::string others;
        for (size_t k = 1; k < group.size() && k <= 5; ++k) others += (k > 1 ? ", " : "") + plain[group[k]].target->name;
        if (group.size() > 6) others += ", ...";
        const LevelView::Target& first = *plain[i].target;
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%x%x%x", (plain[i].colour >> 8) & 15, (plain[i].colour >> 4) & 15, plain[i].colour & 15);
        out.push_back({first.name, "unlabeled: it and " + std::to_string(group.size() - 1) + " more (" + others + ") are drawn alike, " +
                                       std::to_string(static_cast<int>(first.rect.x1 - first.rect.x0)) + " x " +
                                       std::to_string(static_cast<int>(first.rect.y1 - first.rect.y0)) + " of the one flat colour " + colour +
                                       ", and no word on or beside them tells which is which"});
    }
    // The colours drawn along the inside of a rectangle's sides, a pixel and a half in, every 3 pixels.
    auto edge = [&](const ViewRect& r) {
        std::vector<int> out;
        auto at = [&](float x, float y) {
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            if (px < 0 || py < 0 || px >= w || py >= h) return;
            const engine::Color c = buffer->DevicePixel(px, py);
            auto q = [](float v) { return std::clamp(static_cast<int>(v * 15.0f + 0.5f), 0, 15); };
            out.push_back((q(c.r) << 8) | (q(c.g) << 4) | q(c.b));
        };
        const float x0 = r.x0 + 1.5f, x1 = r.x1 - 1.5f, y0 = r.y0 + 1.5f, y1 = r.y1 - 1.5f;
        for (float x = x0; x <= x1; x += 3.0f) at(x, y0), at(x, y1);
        for (float y = y0 + 3.0f; y < y1; y += 3.0f) at(x0, y), at(x1, y);
        return out;
    };
    for (auto& f : CheckBareChoice(view, thing, labeledAt, sample, edge, [&](const LevelView::Target& t) {
             return std::any_of(out.begin(), out.end(), [&](const ViewFinding& f) { return f.object == t.name; });
         }))
        out.push_back(std::move(f));
    return out;
}

std::vector<ViewFinding> CheckViewPanels(const LevelView& view) {
    std::vector<ViewFinding> out;
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    // A few stray pixels are a picture's filtered edge, not a view drawn past its panel.
    constexpr int kStray = 8;
    for (const auto& p : view.panels) {
        const ViewPanel* panel = p.panel.get();
        if (!panel || p.rect.Empty() || !p.rect.Meets(view.screen)) continue;
        // What the panel shows, as it is split to tell what spills over: each content object,
        // or, for a holder that draws nothing itself, each object it holds.
        PanelParts all;
        std::vector<std::pair<std::string, PanelParts>> pieces;
        for (const auto& root : panel->content) {
            const engine::Transform* t = root.get();
            if (!t || !t->gameObject().activeInHierarchy()) continue;
            AddPanelParts(t->gameObject(), true, all);
            PanelParts own;
            AddPanelParts(t->gameObject(), false, own);
            if (!own.Empty() || t->childCount() == 0) {
                PanelParts whole;
                AddPanelParts(t->gameObject(), true, whole);
                pieces.emplace_back(t->gameObject().name(), std::move(whole));
                continue;
            }
            for (int i = 0; i < t->childCount(); ++i) {
                const engine::GameObject& child = t->GetChild(i)->gameObject();
                PanelParts parts;
                if (child.activeInHierarchy()) AddPanelParts(child, true, parts);
                if (!parts.Empty()) pieces.emplace_back(child.name() + " (in " + t->gameObject().name() + ")", std::move(parts));
            }
        }
        if (all.Empty()) continue;
        const std::vector<uint32_t> with = DrawnWords();
        ShowPanelParts(all, false);
        const std::vector<uint32_t> without = DrawnWords();
        const Spill spill = SpillOutside(with, without, w, h, p.rect);
        if (spill.pixels > kStray) {
            auto finding = [&](const std::string& object, const Spill& s) {
                out.push_back({object, "shown in the panel " + p.name + " at " + p.rect.Text() + ", it draws " + std::to_string(s.pixels) +
                                           " pixels outside it (the first at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + "))"});
            };
            // Each piece drawn alone over the frame without the content tells which spills over
            // (a handful at most: past that the panel's whole content is named).
            const size_t before = out.size();
            int budget = 16;
            for (const auto& [name, parts] : pieces) {
                if (budget-- == 0) break;
                ShowPanelParts(parts, true);
                const Spill alone = SpillOutside(DrawnWords(), without, w, h, p.rect);
                ShowPanelParts(parts, false);
                if (alone.pixels > kStray) finding(name, alone);
            }
            if (out.size() == before) finding(p.name + "'s view", spill);
        }
        ShowPanelParts(all, true);
    }
    if (!view.panels.empty()) engine::FrameRender::Render();  // the frame as it is again
    return out;
}

ViewFinding CheckEndingPicture(const LevelView& view) {
    auto buffer = engine::Graphics::ScreenBuffer();
    if (!buffer || view.frame.Empty()) return {};
    const int w = static_cast<int>(view.screen.x1), h = static_cast<int>(view.screen.y1);
    const float edge = view.frameLine + 6.0f;
    std::map<int, int> colours;  // 4 bits a channel
    int n = 0;
    for (int y = std::max(0, static_cast<int>(view.frame.y0 + edge)); y < std::min(h, static_cast<int>(view.frame.y1 - edge)); y += 3)
        for (int x = std::max(0, static_cast<int>(view.frame.x0 + edge)); x < std::min(w, static_cast<int>(view.frame.x1 - edge)); x += 3) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            if (view.hasTitle && px >= view.title.x0 && px <= view.title.x1 && py >= view.title.y0 && py <= view.title.y1) continue;
            const engine::Color c = buffer->DevicePixel(x, y);
            auto q = [](float v) { return std::clamp(static_cast<int>(v * 15.0f + 0.5f), 0, 15); };
            ++colours[(q(c.r) << 8) | (q(c.g) << 4) | q(c.b)];
            ++n;
        }
    if (n == 0) return {};
    int most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    if (most * 100 >= n * 85) {
        char text[128];
        std::snprintf(text, sizeof text, "one flat colour covers %d%% of the frame: the ending shows nothing", most * 100 / n);
        return {"the ending picture", text};
    }
    return {};
}

ViewFinding CheckEndingSubject(const LevelView& view) {
    int outside = 0;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    for (const auto& t : view.targets) {
        const bool in = t.rect.Meets(shown);
        if (t.kind == LevelView::Kind::MainActor && in && !t.heldInView) return {};
        if (t.kind != LevelView::Kind::Marked) continue;
        if (in) return {};
        ++outside;
    }
    const int marked = outside + view.marksUndrawn;
    if (marked == 0) return {};
    char text[256];
    std::snprintf(text, sizeof text,
                  "bare:no-subject: shows none of the level's %d marked subjects (%d outside the frame, %d drawing nothing on the "
                  "screen) and no main actor: the ending shows nothing of what it is about",
                  marked, outside, view.marksUndrawn);
    return {"the ending picture", text};
}

LevelViewCheck& LevelViewCheck::Install(bool check, const std::string& endScreenshot, std::vector<engine::Resolution> sizes) {
    auto& go = engine::GameObject::Create("LevelViewCheck");
    engine::DontDestroyOnLoad(go);
    auto& component = go.AddComponent<LevelViewCheck>();
    component.check = check;
    component.endScreenshot = endScreenshot;
    component.sizes = std::move(sizes);
    return component;
}

namespace {

// The moments: every state of the level's flow but its first and its last (the page turns in
// and out), once settled; "Introduction" with the title slid in at its large size, "Interaction"
// a while into the play, "End" with the title grown again.
bool IsMoment(const std::string& state) { return !state.empty() && state != "Entry" && state != "Exit"; }
double SettleTime(const std::string& state) {
    if (state == "Introduction") return 1.5;
    if (state == "Interaction") return 5.0;
    if (state == "End") return 2.0;
    return 1.0;
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The screen at another size, laid out for it as a frame at that size would be (the cameras'
// bands, the canvases); the level's own objects do not run in between.
void SetScreen(int w, int h) {
    engine::Screen::SetResolution(w, h, engine::Screen::fullScreen());
    for (auto* fit : engine::FindObjectsOfType<FitCameraToAspect>())
        if (fit->enabled()) fit->Apply();
    engine::Canvas::ForceUpdateCanvases();
}

}  // namespace

void LevelViewCheck::LateUpdate() {
    auto* flow = engine::FindObjectOfType<FlowMachine::LevelFlowBase>();
    if (!flow) return;
    // The run's level (the first one a flow runs in) and the menus: the next level the page
    // turns to is the next run's.
    const std::string& scene = flow->gameObject().scene().name();
    const auto& built = StartupSequence::BuiltScenes();
    const auto kind = built.find(scene);
    const bool menu = kind != built.end() && kind->second.kind == StartupSequence::SceneKind::Menu;
    if (level_.empty() && !menu) level_ = scene;
    if (!menu && scene != level_) {
        Sum();
        return;
    }
    if (flow_.get() != flow) {
        flow_ = engine::Ref<FlowMachine::LevelFlowBase>(flow);
        state_.clear();
        restDone_ = false;
        done_.clear();
    }
    std::string state;
    if (auto* fsm = flow->FSMBehaviour())
        if (auto name = fsm->currentStateName()) state = *name;
    const double now = engine::Time::unscaledTimeAsDouble();
    auto lookAt = [&](const std::string& moment) {
        if (moment == "End") LookAtEnd();
        else if (check) Look(moment, moment != "Introduction");
    };
    // While the pause menu's notebook is open over the level the player sees the notebook, not
    // the level: a moment that falls then is looked at once the notebook has closed and the level
    // has settled again (a restart chosen in it leaves the level before).
    const bool paused = PauseMenuOpen();
    // A state left before its moment is looked at as it is left (a short "Introduction" with the
    // title still at its large size, a short "End" before the page turns).
    if (!menu && !paused && state != state_ && IsMoment(state_) && Once(state_)) lookAt(state_);
    if (state != state_ || paused) {
        state_ = state;
        since_ = now;
    }
    if (!restDone_) {
        restDone_ = true;
        if (check) Look("rest", false);
        return;
    }
    const double in = now - since_;
    if (menu) {
        if (in >= 2.0 && Once("menu") && check) LookAtMenu(scene);
        return;
    }
    if (!paused && IsMoment(state) && in >= SettleTime(state) && Once(state)) lookAt(state);
    // A part the level marks as a moment of its own (a minigame's view), once it has shown 3 s in
    // play, the split and the cameras' blend to it done (the time under the pause menu not counted).
    if (paused || !check || !IsMoment(state) || state == "Introduction") return;
    for (auto* mark : ViewMoment::Shown()) {
        if (mark->gameObject().scene().name() != level_ || now - std::max(mark->shownAt(), since_) < 3.0) continue;
        if (Once(mark->gameObject().name())) {
            Look(mark->gameObject().name(), true);
            break;  // (the look may show or hide marks)
        }
    }
}

void LevelViewCheck::OnApplicationQuit() {
    // (Every other state the run stops in is looked at where it settles on a route that plays it
    // through; an ending is the point of the route that stops in it.)
    auto* flow = engine::FindObjectOfType<FlowMachine::LevelFlowBase>();
    if (!flow || flow_.get() != flow || !restDone_ || state_ != "End" || flow->gameObject().scene().name() != level_) return;
    if (PauseMenuOpen() || !Once(state_)) return;
    LookAtEnd();
}

bool LevelViewCheck::Once(const std::string& moment) {
    if (std::find(done_.begin(), done_.end(), moment) != done_.end()) return false;
    done_.push_back(moment);
    return true;
}

void LevelViewCheck::OnDestroy() { Sum(); }

void LevelViewCheck::Sum() {
    if (summed_ || !check || level_.empty() || moments_ == 0) return;
    summed_ = true;
    std::string kinds;
    for (int k = 0; k < LevelView::kKinds; ++k)
        if (byKind_[k] > 0) kinds += (kinds.empty() ? "" : ", ") + std::to_string(byKind_[k]) + " " + KindName(static_cast<LevelView::Kind>(k));
    engine::Log::Info("ViewCheck: " + level_ + " looked at " + std::to_string(looked_) + " objects at " + std::to_string(moments_) +
                      " moments, " + std::to_string(shown_) + " of them shown (" + kinds + "), at " + std::to_string(1 + sizes.size()) +
                      " sizes at most, the most at one moment " + std::to_string(most_) + "; " + std::to_string(findings_) + " findings");
}

void LevelViewCheck::LookAtEnd() {
    if (check) Look("End", true);
    if (!endScreenshot.empty()) {
        engine::FrameRender::Render();
        if (engine::Graphics::SaveScreenshot(endScreenshot)) engine::Log::Info("End screenshot written to " + endScreenshot);
        else engine::Log::Error("LevelViewCheck: cannot write the end screenshot " + endScreenshot);
    }
}

void LevelViewCheck::LookAtMenu(const std::string& scene) {
    // Nothing of a level played before shows over a menu: its sticker bar, its title, its frame.
    std::vector<ViewFinding> findings;
    const ViewRect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    engine::Camera* camera = engine::Camera::main();
    for (auto* top : engine::FindObjectsOfType<Modules::AchievementSystem::GeneralTopStickerUnit>()) {
        if (!top->stickerMesh || !top->stickerMesh->enabled() || !top->gameObject().activeInHierarchy() || !camera) continue;
        const ViewRect r = OnScreen(*top->stickerMesh, *camera);
        if (r.Meets(screen))
            findings.push_back({top->gameObject().name(), "a level's top-bar sticker (" + top->BindAchievementKey() + ") shows over the menu at " + r.Text()});
    }
    for (auto* title : engine::FindObjectsOfType<Levels::Common::Title::LevelTitleController>())
        if (title->gameObject().activeInHierarchy() && title->gameObject().scene().name() != scene)
            findings.push_back({"the goal title", "a level's title shows over the menu"});
    for (auto* frame : engine::FindObjectsOfType<FrameOutlineGroupControl>())
        if (frame->gameObject().activeInHierarchy() && frame->gameObject().scene().name() != scene)
            findings.push_back({frame->gameObject().name(), "a level's frame shows over the menu"});
    const std::string at = "ViewCheck: " + scene + " at \"menu\"";
    for (const auto& f : findings) engine::Log::Error(at + ": " + f.object + ": " + f.what);
    engine::Log::Info(at + " checked (" + std::to_string(findings.size()) + " findings)");
}

std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*> StickersNotLaidOut() {
    std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*> out;
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    if (!camera) return out;
    std::vector<std::pair<const Modules::AchievementSystem::GeneralTopStickerUnit*, ViewRect>> before;
    for (auto* top : engine::FindObjectsOfType<Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->stickerMesh && top->stickerMesh->enabled() && top->gameObject().activeInHierarchy())
            before.emplace_back(top, OnScreen(*top->stickerMesh, *camera));
    if (before.empty()) return out;
    engine::Canvas::ForceUpdateCanvases();
    for (const auto& [top, r] : before) {
        const ViewRect now = OnScreen(*top->stickerMesh, *camera);
        if (std::abs(now.x0 - r.x0) > 1.0f || std::abs(now.y0 - r.y0) > 1.0f || std::abs(now.x1 - r.x1) > 1.0f || std::abs(now.y1 - r.y1) > 1.0f)
            out.push_back(top);
    }
    return out;
}

void LevelViewCheck::Look(const std::string& moment, bool inPlay) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    LookAtSize(moment, inPlay, true, {});
    bool resized = false;
    // A sticker the run's own frame has not laid out yet (its canvas made this frame) is drawn
    // nowhere a layout would put it: a layout at another size is not this run's picture of it.
    const auto notLaidOut = sizes.empty() ? std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*>{} : StickersNotLaidOut();
    for (const auto& size : sizes) {
        if (size.width == w && size.height == h) continue;
        SetScreen(size.width, size.height);
        resized = true;
        LookAtSize(moment, inPlay, false, notLaidOut);
    }
    if (resized) {
        SetScreen(w, h);
        engine::FrameRender::Render();
    }
}

void LevelViewCheck::LookAtSize(const std::string& moment, bool inPlay, bool own,
                                const std::vector<const Modules::AchievementSystem::GeneralTopStickerUnit*>& notLaidOut) {
    const LevelView view = ReadLevelView(notLaidOut);
    if (view.scene.empty()) return;  // a menu: no level camera
    engine::FrameRender::Render();
    std::vector<std::string> covered;
    std::vector<ViewFinding> findings = moment == "rest" ? CheckViewGeometry(view, inPlay, true) : CheckViewGeometryAsDrawn(view, inPlay, &covered);
    // (At rest the page transition still covers the level: its pixels are the transition's.)
    if (moment != "rest") {
        for (auto& f : CheckBarePage(view)) findings.push_back(std::move(f));
        for (auto& f : CheckInk(view)) findings.push_back(std::move(f));
        for (auto& f : CheckLookAlike(view)) findings.push_back(std::move(f));
    }
    if (moment == "End")
        for (auto ending : {CheckEndingPicture(view), CheckEndingSubject(view)})
            if (!ending.what.empty()) findings.push_back(ending);
    // (A panel clips what it shows at every size alike: its spill is looked for at the run's own.)
    if (moment != "rest" && own)
        for (auto& f : CheckViewPanels(view)) findings.push_back(std::move(f));
    const std::string at = "ViewCheck: " + view.scene + " at \"" + moment + "\" " + SizeText(engine::Screen::width(), engine::Screen::height());
    for (const auto& f : findings) engine::Log::Error(at + ": " + f.object + ": " + f.what);
    for (const auto& t : view.targets)
        if (std::find(covered.begin(), covered.end(), t.name) != covered.end())
            engine::Log::Info(at + ": " + t.name + ": " + t.rect.Text() + " is wholly hidden by a picture drawn over it, under no sticker or title");
    const std::string nothingElse = NothingElseShown(view);
    engine::Log::Info(at + " checked (" + ViewSummary(view) + (nothingElse.empty() ? "" : "; nothing else shows: " + nothingElse) + "; " +
                      std::to_string(findings.size()) + " findings)");
    findings_ += static_cast<int>(findings.size());
    if (!own) return;
    ++moments_;
    looked_ += static_cast<int>(view.targets.size());
    int hidden = 0;
    for (int n : view.notShown) hidden += n;
    shown_ += static_cast<int>(view.targets.size()) - hidden;
    most_ = std::max(most_, static_cast<int>(view.targets.size()));
    for (const auto& t : view.targets) ++byKind_[static_cast<int>(t.kind)];
    for (int k = 0; k < LevelView::kKinds; ++k) byKind_[k] -= view.notShown[k];
}

}  // namespace Codes::Debugger
