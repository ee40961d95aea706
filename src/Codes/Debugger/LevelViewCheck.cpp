#include "Codes/Debugger/LevelViewCheck.h"

#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Modules/InputSystem/GameInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/StartupSequence.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "engine/math/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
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

}  // namespace

bool SteeredNow(const Levels::Common::Characters::Base::LevelMainActorController& actor) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    if (!manager || manager->GetMainActorComponent() != &actor) return false;
    const auto* input = actor.inputController.get();
    return !input || input->IsInGameInputEnabled();
}

LevelView ReadLevelView() {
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
    }
    for (auto* top : engine::FindObjectsOfType<Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->stickerMesh && top->stickerMesh->enabled() && top->gameObject().activeInHierarchy())
            view.stickerBar.push_back(OnScreen(*top->stickerMesh, *camera));

    if (auto* title = dynamic_cast<Levels::Common::Title::LevelTitleController*>(flow->levelTitleController.get());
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
        for (auto* part : actor->gameObject().GetComponentsInChildren<ViewSteeredPart>(false))
            if (part->enabled() && part->GetComponentInParent<LevelMainActorController>() == actor)
                r = r.United(part->shownPart ? Cover(*part->shownPart, static_cast<const LevelMainActorController*>(nullptr), *camera)
                                             : Cover(part->gameObject(), actor, *camera));
        if (r.Empty())
            for (auto* c : actor->gameObject().GetComponentsInChildren<engine::Collider2D>(false))
                if (c->enabled() && !c->isTrigger()) r = r.United(Through(*camera, c->bounds()));
        if (r.Empty()) r = Cover(actor->gameObject(), actor, *camera);
        if (!films.empty()) r = r.United(FilmedCover(actor->gameObject(), actor, *camera, films));
        if (!r.Empty()) view.targets.push_back({actor->gameObject().name(), r, SteeredNow(*actor)});
    }
    using Codes::Modules::InteractableSystem::Core::InteractableBase;
    for (auto* item : engine::FindObjectsOfType<InteractableBase>()) {
        if (!item->enabled() || !item->gameObject().activeInHierarchy() || item->gameObject().scene().name() != scene) continue;
        ViewRect r = Cover(item->gameObject(), item, *camera);
        if (!films.empty()) r = r.United(FilmedCover(item->gameObject(), item, *camera, films));
        if (!r.Empty()) view.targets.push_back({item->gameObject().name(), r, false});
    }
    for (auto* target : engine::FindObjectsOfType<ViewTarget>()) {
        if (!target->enabled() || !target->gameObject().activeInHierarchy() || target->gameObject().scene().name() != scene) continue;
        const ViewRect r = MarkedTargetCover(*target, *camera, films);
        if (!r.Empty()) view.targets.push_back({target->gameObject().name(), r, false});
    }
    return view;
}

std::vector<ViewFinding> CheckViewGeometry(const LevelView& view, bool inPlay) {
    std::vector<ViewFinding> out;
    const ViewRect shown = view.frame.Empty() ? view.screen : view.frame;
    for (const auto& t : view.targets) {
        // What does not show in the frame at all is ahead of the player (a scrolling level's
        // next things); the main actor must show, whole, once the level is played.
        if (t.mainActor && inPlay && !t.rect.Inside(shown, 2.0f))
            out.push_back({t.name, "the main actor " + t.rect.Text() + " is not whole inside the frame " + shown.Text()});
        if (!t.rect.Meets(shown)) continue;
        for (const auto& s : view.stickerBar)
            if (t.rect.Meets(s, 2.0f)) {
                out.push_back({t.name, t.rect.Text() + " lies under the sticker bar's sticker at " + s.Text()});
                break;
            }
        if (view.hasTitle && t.rect.Meets(view.title, 2.0f))
            out.push_back({t.name, t.rect.Text() + " lies under the goal title's band " + view.title.Text()});
    }
    if (view.hasTitle) {
        if (!view.title.Inside(shown, 2.0f))
            out.push_back({"the goal title", view.title.Text() + " is not inside the frame " + shown.Text()});
        for (const auto& s : view.stickerBar)
            if (view.title.Meets(s, 1.0f)) {
                out.push_back({"the goal title", view.title.Text() + " runs under the sticker bar's sticker at " + s.Text()});
                break;
            }
    }
    return out;
}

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
    std::vector<float> contrasts;
    for (size_t i = 0; i < with.size() && i < without.size(); ++i) {
        if (Distance(with[i], without[i]) < 0.1f) continue;  // no letter here
        contrasts.push_back(engine::ColorUtility::ContrastRatio(view.titleInk, without[i]));
    }
    if (contrasts.empty()) return {"the goal title", "nothing of it is drawn at " + view.title.Text()};
    // A quarter of the letter pixels: dark patches under the letters count, a few pixels of a
    // letter's antialiased edge over a light line do not.
    const size_t quarter = contrasts.size() / 4;
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<std::ptrdiff_t>(quarter), contrasts.end());
    const float contrast = contrasts[quarter];
    if (contrast >= 3.0f) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "its ink (%.2f, %.2f, %.2f) has a contrast of %.2f against what lies under its letters (a quarter of them), less than 3",
                  view.titleInk.r, view.titleInk.g, view.titleInk.b, contrast);
    return {"the goal title", text};
}

std::vector<ViewFinding> CheckViewPixels(const LevelView& view) {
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
    if (view.hasTitle)
        if (auto f = CheckTitleInk(view); !f.what.empty()) out.push_back(std::move(f));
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

LevelViewCheck& LevelViewCheck::Install(bool check, const std::string& endScreenshot) {
    auto& go = engine::GameObject::Create("LevelViewCheck");
    engine::DontDestroyOnLoad(go);
    auto& component = go.AddComponent<LevelViewCheck>();
    component.check = check;
    component.endScreenshot = endScreenshot;
    return component;
}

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
    if (!menu && scene != level_) return;
    if (flow_.get() != flow) {
        flow_ = engine::Ref<FlowMachine::LevelFlowBase>(flow);
        state_.clear();
        restDone_ = false;
        done_.clear();
    }
    static const char* const kStates[] = {"Entry", "Introduction", "Interaction", "End", "Exit"};
    std::string state;
    for (const char* s : kStates)
        if (flow->IsInState(s)) state = s;
    const double now = engine::Time::unscaledTimeAsDouble();
    auto once = [&](const std::string& moment) {
        if (std::find(done_.begin(), done_.end(), moment) != done_.end()) return false;
        done_.push_back(moment);
        return true;
    };
    // A short "Introduction" is looked at as it ends (the title still at its large size).
    if (state_ == "Introduction" && state != "Introduction" && once("Introduction") && check) Look("Introduction", false);
    // So is a short "End" (the page turns before the title has grown whole).
    if (state_ == "End" && state != "End" && once("End")) LookAtEnd();
    if (state != state_) {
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
        if (in >= 2.0 && once("menu") && check) LookAtMenu(scene);
        return;
    }
    if (state == "Introduction" && in >= 1.5 && once("Introduction")) {
        if (check) Look("Introduction", false);
    } else if (state == "Interaction" && in >= 5.0 && once("Interaction")) {
        if (check) Look("Interaction", true);
    } else if (state == "End" && in >= 2.0 && once("End")) {
        LookAtEnd();
    }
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

void LevelViewCheck::Look(const std::string& moment, bool inPlay) {
    const LevelView view = ReadLevelView();
    if (view.scene.empty()) return;  // a menu: no level camera
    engine::FrameRender::Render();
    std::vector<ViewFinding> findings = CheckViewGeometry(view, inPlay);
    // (At rest the page transition still covers the level: its pixels are the transition's.)
    if (moment != "rest")
        for (auto& f : CheckViewPixels(view)) findings.push_back(std::move(f));
    if (moment == "End")
        if (auto flat = CheckEndingPicture(view); !flat.what.empty()) findings.push_back(flat);
    if (moment != "rest")
        for (auto& f : CheckViewPanels(view)) findings.push_back(std::move(f));
    const std::string at = "ViewCheck: " + view.scene + " at \"" + moment + "\"";
    for (const auto& f : findings) engine::Log::Error(at + ": " + f.object + ": " + f.what);
    engine::Log::Info(at + " checked (" + std::to_string(view.targets.size()) + " objects, " +
                      std::to_string(findings.size()) + " findings)");
}

}  // namespace Codes::Debugger
