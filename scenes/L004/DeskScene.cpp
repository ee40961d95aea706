#include "scenes/L004/DeskScene.h"

#include <cstdint>
#include <memory>
#include <span>

#include "Codes/Levels/L004/Container/Interaction/ClassInteractables.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenAnimation.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/ScratchSurface.h"

namespace Scenes::L004 {

namespace {

using namespace Codes::Levels::L004;
using Codes::Levels::L004::Container::Model::EGameView;
using Codes::Levels::Common::Characters::Mover::SmoothMoverController;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;
using Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter;
using Desk::int2;
using Scenes::Templates::AddPicture;
using Scenes::Templates::Picture;

std::shared_ptr<engine::Sprite> Placeholder(const std::string& name, const engine::Vector2& units,
                                            const engine::Vector2& pivot = {0.5f, 0.5f}) {
    return engine::Sprite::CreatePlaceholder(name, {units.x * 100.0f, units.y * 100.0f}, pivot);
}

engine::GameObject& Object(const std::string& name, engine::Transform& parent, const engine::Vector3& local) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(local);
    return go;
}

engine::BoxCollider2D& Box(engine::GameObject& go, const engine::Vector2& size, bool trigger, const engine::Vector2& offset = {}) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetIsTrigger(trigger);
    return box;
}

engine::PolygonCollider2D& Footprint(engine::GameObject& go, const engine::Vector2& size, const engine::Vector2& centre) {
    auto& poly = go.AddComponent<engine::PolygonCollider2D>();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    poly.SetPoints({{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy}, {centre.x + hx, centre.y + hy}, {centre.x - hx, centre.y + hy}});
    poly.SetIsTrigger(true);
    return poly;
}

// A tween of the object's tween animation, waiting until something plays or restarts it.
void Authored(engine::GameObject& owner, const char* id, engine::TweenAnimation::Kind kind, const engine::Vector3& value,
              float duration, engine::Transform* target = nullptr, int loops = 1) {
    auto* tweens = owner.GetComponent<engine::TweenAnimation>();
    if (!tweens) tweens = &owner.AddComponent<engine::TweenAnimation>();
    engine::TweenAnimation::Entry entry;
    entry.id = id;
    entry.kind = kind;
    entry.value = value;
    entry.duration = duration;
    entry.target = target;
    entry.loops = loops;
    entry.loopType = engine::LoopType::Yoyo;
    entry.autoPlay = false;
    tweens->Add(entry);
}

MorvLib::Types::MinMaxFloat Range(float min, float max) {
    MorvLib::Types::MinMaxFloat r;
    r.Min = min;
    r.Max = max;
    return r;
}

engine::Rigidbody2D& FloatingBody(engine::GameObject& go) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    return body;
}

// A ruled page of w x h pixels, a line every `ruleEvery` rows.
std::shared_ptr<engine::Texture2D> Page(const char* name, int w, int h, int ruleEvery) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    tex->name = name;
    // Two colours, each converted once and written row by row into the picture's own bytes (r g
    // b a): converted and stored pixel by pixel, the two pages took half of the level's first
    // frame.
    const engine::Color32 rule(engine::Color(0.72f, 0.8f, 0.93f, 1)), paper(engine::Color(0.97f, 0.96f, 0.9f, 1));
    const std::span<uint8_t> bytes = tex->GetRawTextureData();
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const engine::Color32& c = (y % ruleEvery) == 0 ? rule : paper;
        uint8_t* row = bytes.data() + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            row[4 * x] = c.r, row[4 * x + 1] = c.g, row[4 * x + 2] = c.b, row[4 * x + 3] = c.a;
        }
    }
    tex->Apply(false);
    return tex;
}

std::shared_ptr<engine::Texture2D> SoftBrush() {
    constexpr int n = 16;
    auto tex = std::make_shared<engine::Texture2D>(n, n, engine::TextureFormat::RGBA32, false);
    tex->name = "l004_pencil_brush";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f - n * 0.5f) / (n * 0.5f), dy = (y + 0.5f - n * 0.5f) / (n * 0.5f);
            tex->SetPixel(x, y, engine::Color(1, 1, 1, dx * dx + dy * dy < 1 ? 1.0f : 0.0f));
        }
    tex->Apply(false);
    return tex;
}

// A page the pencil draws on: the page is a scratch surface, a stroke scratches it away and shows
// the drawing's background beneath (the pencil's grey, green once the anchors are joined). The
// page has 30 pixels to a unit of the hand's space and its mask half as many, so in the drawing
// view's close-up a mask pixel is about two screen pixels at 1280 x 720; the brush (16 pixels,
// scaled by 0.75) draws a line 12 page pixels wide, 0.15 world units.
Codes::Modules::ScratchPaint::ScratchManager& Canvas(const std::string& name, engine::Transform& parent,
                                                     const engine::Vector3& centre, const engine::Vector2& units,
                                                     engine::Camera* camera) {
    using namespace Codes::Modules::ScratchPaint;
    constexpr float ppu = 30.0f;
    const int w = static_cast<int>(units.x * ppu), h = static_cast<int>(units.y * ppu);
    auto& surface = Object(name + "Page", parent, centre);
    surface.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-5);
    auto& module = Object(name + "Canvas", parent, centre);
    auto& manager = Scenes::Templates::SpriteScratchSet(module, surface, camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Medium, true);
    manager.scratchSurfaceSprite = engine::Sprite::Create(Page((name + "_page").c_str(), w, h, static_cast<int>(ppu * 1.6f)), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                                         {0.5f, 0.5f}, ppu);
    manager.eraseTexture = SoftBrush();
    manager.eraseTextureScale = {0.75f, 0.75f};
    return manager;
}

}  // namespace

Desk::TetrisObjectInteractable& AddDeskBlock(const DeskBlock& shape, engine::Transform& group) {
    const float w = static_cast<float>(shape.sizeX) * Desk::MovableObjectsManager::X_UNIT_LENGTH;
    const float h = static_cast<float>(shape.sizeY) * Desk::MovableObjectsManager::Y_UNIT_LENGTH;
    auto& go = Object(shape.name, group, {});
    Box(go, {w - 0.1f, h - 0.1f}, false, {w * 0.5f, h * 0.5f});
    auto& spriteGroup = Object("SpriteGroup", go.transform(), {});
    auto& picture = Object("Picture", spriteGroup.transform(), {w * 0.5f, h * 0.5f, 0});
    auto& renderer = AddPicture(picture, std::string("l004_desk_") + shape.name, {w - 0.1f, h - 0.1f}, 0);
    picture.AddComponent<engine::SortingGroup>();
    auto& ghost = Object("Ghost", go.transform(), {});
    ghost.AddComponent<engine::SortingGroup>();
    auto& ghostPicture = Object("GhostPicture", ghost.transform(), {});
    auto& ghostRenderer = ghostPicture.AddComponent<engine::SpriteRenderer>();
    ghost.SetActive(false);
    // The grab punch moves the picture, so the kill of the sprite group's own tweens leaves it.
    Authored(spriteGroup, "GrabPunch", engine::TweenAnimation::Kind::PunchScale, {0.08f, 0.08f, 0}, 0.2f, &picture.transform());

    auto& block = go.AddComponent<Desk::TetrisObjectInteractable>();
    block.spriteGroup = &spriteGroup.transform();
    block.objectSpriteRenderer = &renderer;
    block.ghost = &ghost.transform();
    block.ghostSpriteRenderer = &ghostRenderer;
    block.initialCoordinate = shape.at;
    block.bottomLeftCoordinate = shape.at;
    block.sizeX = shape.sizeX;
    block.sizeY = shape.sizeY;
    return block;
}

namespace {

// A drawable area's centre (in the hand space) and size (in hand-space units).
void AreaInHandSpace(engine::GameObject& area, engine::Transform& space, float scale, engine::Vector3& centre, engine::Vector2& size) {
    auto* box = area.GetComponent<engine::BoxCollider2D>();
    const engine::Vector3 lossy = area.transform().lossyScale();
    const engine::Vector2 off = box ? box->offset() : engine::Vector2();
    centre = space.InverseTransformPoint(area.transform().TransformPoint({off.x, off.y, 0}));
    const engine::Vector2 world = box ? engine::Vector2(box->size().x * lossy.x, box->size().y * lossy.y) : engine::Vector2(1, 1);
    size = {world.x / scale, world.y / scale};
}

// The desk top's board and its borders (only on the desk's own top view: the classroom has its
// own eraser and desk).
void AddDeskTopBoard(engine::GameObject& top, const DeskHooks& hooks) {
    if (!hooks.eraser) {
        AddPicture(Object("DeskTopBoard", top.transform(), {0, -25, 0}), "l004_desk_top_wood", {90, 52}, -60);
        for (float side : {-43.0f, 43.0f}) {
            auto& border = Object(side < 0 ? "DeskBorderLeft" : "DeskBorderRight", top.transform(), {side, -25, 0});
            border.SetTag("L004DeskBorder");
            Box(border, {6, 60}, true);
        }
    }
}

// Where the two books' pages lie in the hand space.
struct BookPages {
    engine::Vector3 innerCentre{0, -18, 0}, textCentre{0, -18, 0};
    engine::Vector2 innerSize{24, 8}, textSize{24, 8};
};

// The books' drawable areas (tagged): the classroom's, measured in the hand space, or new ones.
BookPages AddDrawableAreas(DeskParts& parts, engine::GameObject& top, float s, const DeskHooks& hooks) {
    BookPages pages;
    if (hooks.innerBookArea) {
        parts.innerBookDrawableArea = hooks.innerBookArea;
        AreaInHandSpace(*hooks.innerBookArea, top.transform(), s, pages.innerCentre, pages.innerSize);
    } else {
        auto& innerArea = Object("InnerBookDrawableArea", top.transform(), pages.innerCentre);
        innerArea.SetTag("L004DrawableArea");
        Box(innerArea, pages.innerSize, true);
        parts.innerBookDrawableArea = &innerArea;
    }
    if (hooks.textBookArea) {
        parts.textBookDrawableArea = hooks.textBookArea;
        AreaInHandSpace(*hooks.textBookArea, top.transform(), s, pages.textCentre, pages.textSize);
    } else {
        auto& textArea = Object("TextBookDrawableArea", top.transform(), pages.textCentre);
        textArea.SetTag("L004DrawableArea");
        Box(textArea, pages.textSize, true);
        textArea.SetActive(false);
        parts.textBookDrawableArea = &textArea;
    }
    return pages;
}

// The books: the drawable areas, the two canvases and the inner book's anchors with the checker
// that tells when a stroke joins them.
void AddBooks(DeskParts& parts, engine::GameObject& top, float s, engine::Camera* camera, const DeskHooks& hooks) {
    const BookPages pages = AddDrawableAreas(parts, top, s, hooks);
    const engine::Vector3 innerCentre = pages.innerCentre;
    const engine::Vector2 innerSize = pages.innerSize;
    auto& bg = AddPicture(Object("InnerBookDrawingBackground", top.transform(), innerCentre), "l004_inner_book_drawing_lines", innerSize, -6);
    bg.SetColor(engine::Color(0.25f, 0.25f, 0.3f, 1));
    parts.drawingBackground = &bg;
    parts.innerBookCanvas = &Canvas("InnerBook", top.transform(), innerCentre, innerSize, camera);
    parts.textBookCanvas = &Canvas("TextBook", top.transform(), pages.textCentre, pages.textSize, camera);
    // The anchors a third of the page apart from its middle; their dots (and the boxes a walk
    // aims at) an eighth of its height.
    auto& checkerGo = Object("InnerBookConnectivity", top.transform(), {});
    const float third = innerSize.x / 3.0f;
    auto& startAnchor = Object("DrawingStartAnchor", checkerGo.transform(), innerCentre - engine::Vector3(third, 0, 0));
    auto& endAnchor = Object("DrawingEndAnchor", checkerGo.transform(), innerCentre + engine::Vector3(third, 0, 0));
    const float cell = innerSize.y / 8.0f;
    AddPicture(Object("StartDot", startAnchor.transform(), {}), "l004_anchor_dot_start", {cell * 0.8f, cell * 0.8f}, -4);
    Box(startAnchor, {cell, cell}, true);
    Box(endAnchor, {cell, cell}, true);
    AddPicture(Object("EndDot", endAnchor.transform(), {}), "l004_anchor_dot_end", {cell * 0.8f, cell * 0.8f}, -4);
    // On the classroom's book the inner page shows and hides with the upright book.
    if (hooks.innerBookArea) {
        if (engine::Transform* book = hooks.innerBookArea->transform().parent()) {
            for (engine::GameObject* go : {&bg.gameObject(), &parts.innerBookCanvas->gameObject(),
                                           parts.innerBookCanvas->spriteCanvas.get(), &startAnchor, &endAnchor})
                go->transform().SetParent(book);
        }
    }
    // And the text book's page shows while its drawable area is in use (the inner book covered).
    if (hooks.textBookArea) {
        for (engine::GameObject* go : {&parts.textBookCanvas->gameObject(), parts.textBookCanvas->spriteCanvas.get()})
            go->transform().SetParent(&hooks.textBookArea->transform());
    }
    auto& checker = checkerGo.AddComponent<Codes::Modules::ConnectivityCheck::DrawingConnectivityChecker>();
    checker.startingPoint = &startAnchor.transform();
    checker.endPoint = &endAnchor.transform();
    // The checker measures world positions. Its cells are a quarter of a dot and each anchor's
    // area is the dot, so a stroke joins a dot only when it passes over it or just beside it
    // (the stroke marks the cells around its path): with cells of a page's eighth a stroke two
    // cells (a quarter of the page) above both dots joined them.
    const float dot = cell * 0.8f;
    checker.startingAndEndAreaLength = dot * s;
    checker.cellLength = dot * 0.25f * s;
    parts.checker = &checker;
}

// The hand-area triggers: the classroom's, or the desk's own.
void AddHandAreaTriggers(DeskParts& parts, engine::GameObject& top, const DeskHooks& hooks) {
    engine::GameObject* triggerGroup = hooks.handAreaTriggers;
    if (!triggerGroup) {
        auto& triggers = Object("HandAreaTriggers", top.transform(), {});
        auto& raise = Object("RaiseHandArea", triggers.transform(), {0, -4, 0});
        Box(raise, {84, 8}, true);
        raise.AddComponent<Gameplay::HandAreaDetector>().gameView = EGameView::Top;
        auto& into = Object("IntoDeskArea", triggers.transform(), {-36, -48, 0});
        Box(into, {8, 4}, true);
        into.AddComponent<Gameplay::HandAreaDetector>().gameView = EGameView::Down;
        AddPicture(Object("DeskOpeningMark", into.transform(), {}), "l004_desk_opening", {8, 4}, -45);
        triggerGroup = &triggers;
    }
    parts.handAreaTriggers = triggerGroup;
}

// The pencil, and the eraser (the classroom's, or the desk's own).
engine::GameObject& AddPencilAndEraser(DeskParts& parts, engine::GameObject& top, const DeskHooks& hooks) {
    auto& pencilGo = Object("Pencil", top.transform(), hooks.pencilAt);
    pencilGo.SetTag("L004Pencil");
    Box(pencilGo, {4, 1}, true);
    AddPicture(pencilGo, "l004_pencil", {4, 0.6f}, 20);
    Authored(pencilGo, "PutDown", engine::TweenAnimation::Kind::PunchScale, {0.15f, 0.15f, 0}, 0.25f);
    engine::GameObject* eraserObject = hooks.eraser;
    if (!eraserObject) {
        auto& eraserGo = Object("Eraser", top.transform(), DeskLayout::kEraserOnDesk);
        eraserGo.SetTag("L004Eraser");
        Box(eraserGo, {3, 2}, true);
        AddPicture(eraserGo, "l004_eraser", {3, 1.6f}, 20);
        eraserObject = &eraserGo;
    }
    parts.eraser = eraserObject;
    return pencilGo;
}

// The book picture that turns into the phone once the desk is emptied (the classroom's, or the
// desk's own).
void AddBookView(DeskParts& parts, engine::GameObject& top, const DeskHooks& hooks) {
    Gameplay::DeskBookView* bookViewHook = hooks.bookView;
    if (!bookViewHook) {
        auto& bookViewGo = Object("DeskBookView", top.transform(), {30, -45, 0});
        auto& bookPicture = AddPicture(Object("DeskBookPicture", bookViewGo.transform(), {}), "l004_desk_books_0", {8, 4}, -44);
        auto& bookPhone = Object("DeskBookPhone", bookViewGo.transform(), {});
        AddPicture(bookPhone, "l004_desk_phone_picture", {3, 4}, -44);
        auto& bookView = bookViewGo.AddComponent<Gameplay::DeskBookView>();
        bookView.bookViewRenderer = &bookPicture;
        bookView.mobilePhone = &bookPhone.transform();
        bookView.bookViewSprites = {Picture("l004_desk_books_0", {8, 4}), Picture("l004_desk_books_1", {8, 4})};
        bookViewHook = &bookView;
    }
    parts.bookView = bookViewHook;
}

// What the pupil's hand is made of: its body, input and reach, its picture, and the places it
// holds the pencil and the eraser at and puts them down by.
struct PupilHand {
    engine::GameObject* go = nullptr;
    SmoothMoverController* mover = nullptr;
    GameInput* input = nullptr;
    InteractableActor* actor = nullptr;
    engine::SortingGroup* sorting = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Transform* pencilInHand = nullptr;
    engine::Transform* eraserInHand = nullptr;
    engine::Transform* pencilTip = nullptr;
    engine::Transform* eraserTip = nullptr;
    engine::PolygonCollider2D* pencilFootprint = nullptr;
    engine::PolygonCollider2D* eraserFootprint = nullptr;
};

PupilHand AddPupilHandBody(engine::GameObject& top, const DeskHooks& hooks) {
    PupilHand h;
    auto& handGo = Object("PupilHand", top.transform(), hooks.handStart);
    h.go = &handGo;
    auto& handBody = FloatingBody(handGo);
    auto& handCollider = handGo.AddComponent<engine::CircleCollider2D>();
    handCollider.SetRadius(1);
    handCollider.SetIsTrigger(true);
    h.mover = &handGo.AddComponent<SmoothMoverController>();
    h.mover->rb2d = &handBody;
    h.mover->easeStep = 0.3f;
    h.input = &handGo.AddComponent<GameInput>();
    h.actor = &handGo.AddComponent<InteractableActor>();
    h.actor->filter = InteractionDetectionFilter::MostClosedXY;
    h.actor->actorCollider = &handCollider;
    h.sorting = &handGo.AddComponent<engine::SortingGroup>();
    h.sorting->SetSortingOrder(100);
    auto& handPicture = Object("HandPicture", handGo.transform(), {});
    h.renderer = &AddPicture(handPicture, "l004_hand_empty", {3, 4}, 0);
    Authored(handPicture, "Erasing", engine::TweenAnimation::Kind::LocalRotate, {0, 0, 8}, 0.1f, nullptr, -1);
    Authored(handPicture, "NoInteraction", engine::TweenAnimation::Kind::ShakePosition, {0.3f, 0.3f, 0}, 0.3f);
    Authored(handPicture, "QuestionShaking", engine::TweenAnimation::Kind::LocalRotate, {0, 0, 6}, 0.25f, nullptr, -1);
    return h;
}

void AddPupilHandHolds(PupilHand& h) {
    auto& handGo = *h.go;
    h.pencilInHand = &Object("PencilInHand", handGo.transform(), {0, 1, 0}).transform();
    h.eraserInHand = &Object("EraserInHand", handGo.transform(), {0, 1, 0}).transform();
    auto& pencilTip = Object("PencilTip", handGo.transform(), DeskLayout::kPencilTipOffset);
    auto& tipCollider = pencilTip.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.2f);
    tipCollider.SetIsTrigger(true);
    pencilTip.AddComponent<Gameplay::PencilTipDetector>();
    h.pencilTip = &pencilTip.transform();
    h.eraserTip = &Object("EraserTip", handGo.transform(), {0, 2, 0}).transform();
    auto& pencilPutDown = Object("PencilPutDown", handGo.transform(), {});
    h.pencilFootprint = &Footprint(pencilPutDown, {2, 6}, {0, 2.5f});
    auto& eraserPutDown = Object("EraserPutDown", handGo.transform(), {});
    h.eraserFootprint = &Footprint(eraserPutDown, {3, 2}, {0, 1});
}

// The pupil's hand: the main actor on the desk top, with its pictures for each thing it holds.
void AddPupilHand(DeskParts& parts, engine::GameObject& top, const DeskHooks& hooks, engine::VirtualCamera* drawingCamera,
                  engine::GameObject& pencilGo) {
    auto h = AddPupilHandBody(top, hooks);
    AddPupilHandHolds(h);
    auto& hand = h.go->AddComponent<Hands::InClassHandMainActorController>();
    hand.inputController = h.input;
    hand.moverController = h.mover;
    hand.interactableActor = h.actor;
    hand.screenXRange = Range(-hooks.handX, hooks.handX);
    hand.screenYRange = Range(-50, 0);
    hand.preInsideDeskPosition = hooks.preInside;
    hand.insideDeskPosition = hooks.inside;
    hand.raiseHandPosition = hooks.raise;
    hand.handAreaTriggerGroup = parts.handAreaTriggers;
    hand.handSortingGroup = h.sorting;
    hand.innerBookScratchManager = parts.innerBookCanvas;
    hand.textBookScratchManager = parts.textBookCanvas;
    hand.handSpriteRenderer = h.renderer;
    hand.emptyHand = Picture("l004_hand_empty", {3, 4});
    hand.openHand = Picture("l004_hand_open", {3, 4});
    hand.raisedHand = Picture("l004_hand_raised", {3, 5});
    // The hand with the pencil reaches up to the pencil's tip: its picture's top edge is the tip.
    const engine::Vector2 pencilPivot{0.5f, 1.0f - DeskLayout::kPencilTipOffset.y / 6.0f};
    hand.pencilHandIdle = Placeholder("l004_hand_pencil", {3, 6}, pencilPivot);
    hand.pencilHandPoking = Placeholder("l004_hand_pencil_poking", {3, 6}, pencilPivot);
    hand.eraserHandIdle = Picture("l004_hand_eraser", {3, 4});
    hand.eraserHandErasing = Picture("l004_hand_eraser_rubbing", {3, 4});
    hand.answerQuestionHand = Picture("l004_hand_answering", {3, 5});
    hand.drawingConnectivityChecker = parts.checker;
    hand.drawingBgSpriteRenderer = parts.drawingBackground;
    h.mover->moveSpeed = hand.emptyHandSpeed;
    hand.pencilOnDesk = &pencilGo.transform();
    hand.eraserOnDesk = &parts.eraser->transform();
    hand.pencilInHandPosition = h.pencilInHand;
    hand.eraserInHandPosition = h.eraserInHand;
    hand.pencilPutDownCollider = h.pencilFootprint;
    hand.eraserPutDownCollider = h.eraserFootprint;
    hand.pencilTip = h.pencilTip;
    hand.eraserTip = h.eraserTip;
    hand.cameraDrawing = drawingCamera;
    parts.hand = &hand;
    parts.handInput = h.input;

    auto& pencil = pencilGo.AddComponent<Hands::PencilInteractable>();
    pencil.pickupDelay = hand.pickupDelay;
    pencil.putDownPosition = h.pencilInHand;
    parts.pencil = &pencil;
    if (auto* eraserItem = parts.eraser->GetComponent<Container::Interaction::EraserInteractable>()) {
        eraserItem->inHandPosition = h.eraserInHand;
        eraserItem->pencilTipPosition = h.pencilTip;
    }
}

// The grid's groups: its corner, the active and the next group, and the two waves of books.
struct GridGroups {
    engine::GameObject* go = nullptr;
    engine::GameObject* leftBottom = nullptr;
    engine::GameObject* active = nullptr;
    engine::GameObject* next = nullptr;
    engine::GameObject* wave0 = nullptr;
    engine::GameObject* wave1 = nullptr;
};

GridGroups AddGridGroups(engine::GameObject& inside, const engine::Vector3& gridAt) {
    GridGroups g;
    auto& gridGo = Object("MovableObjectsManager", inside.transform(), gridAt);
    g.go = &gridGo;
    g.leftBottom = &Object("LeftBottomPoint", gridGo.transform(), {-10.25f, -3.6f, 0});
    g.active = &Object("ActiveBookGroup", gridGo.transform(), {});
    g.next = &Object("NextBookGroup", gridGo.transform(), {0, 9, 0});
    auto& wave0 = Object("BookGroup0", gridGo.transform(), {});
    auto& wave1 = Object("BookGroup1", gridGo.transform(), {});
    for (const DeskBlock& b : {DeskBlock{"Wave0MathBook", {0, 0}, 3, 1}, DeskBlock{"Wave0Notebook", {3, 0}, 3, 1},
                               DeskBlock{"Wave0Atlas", {7, 0}, 3, 1}, DeskBlock{"Wave0Eraser", {4, 1}, 1, 1}})
        AddDeskBlock(b, wave0.transform());
    for (const DeskBlock& b : {DeskBlock{"Wave1LunchBox", {0, 0}, 2, 2}, DeskBlock{"Wave1Dictionary", {2, 0}, 3, 1},
                               DeskBlock{"Wave1Folder", {5, 0}, 5, 1}, DeskBlock{"Wave1Comic", {2, 1}, 4, 1},
                               DeskBlock{"Wave1PencilCase", {3, 2}, 4, 1}})
        AddDeskBlock(b, wave1.transform());
    wave1.SetActive(false);
    g.wave0 = &wave0;
    g.wave1 = &wave1;
    return g;
}

// The phone at the bottom of the desk, hidden until the books are cleared.
engine::GameObject& AddPhone(DeskParts& parts, engine::GameObject& gridGo) {
    auto& phoneGo = Object("Phone", gridGo.transform(), {0, 0, 0});
    Box(phoneGo, {2, 3.4f}, true);
    auto& phoneRenderer = AddPicture(phoneGo, "l004_phone_screen_off", {2, 3.4f}, 50);
    auto& button = Object("PowerButton", phoneGo.transform(), {0.9f, 1.2f, 0});
    Authored(phoneGo, "PhoneWake", engine::TweenAnimation::Kind::PunchScale, {0.1f, 0.1f, 0}, 0.3f);
    auto& phone = phoneGo.AddComponent<Desk::PhoneInteractable>();
    phone.ButtonPosition = &button.transform();
    phone.screenOnSprite = Picture("l004_phone_screen_on", {2, 3.4f});
    phone.screenOffSprite = phoneRenderer.sprite();
    phoneGo.SetActive(false);
    parts.phone = &phone;
    return phoneGo;
}

// The puff of dust when rows vanish: one burst, no stream.
engine::ParticleSystem& AddPoof(engine::GameObject& gridGo) {
    auto& poofGo = Object("Poof", gridGo.transform(), {0, 0, -1});
    auto& poof = poofGo.AddComponent<engine::ParticleSystem>();
    poof.main.playOnAwake = false;
    poof.main.loop = false;
    poof.main.duration = 0.5f;
    poof.main.startLifetime = 0.5f;
    poof.main.startSpeed = 4.0f;
    poof.main.startSize = 0.6f;
    poof.main.startColor = engine::Color(0.85f, 0.82f, 0.75f, 0.8f);
    poof.emission.rateOverTime = 0.0f;
    poof.emission.SetBursts({engine::ParticleSystem::Burst{0.0f, 24.0f}});
    poof.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    poof.shape.radius = 6.0f;
    poof.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    return poof;
}

// Inside the desk: its back and opening, and the grid of books with the phone under them.
void AddDeskInside(DeskParts& parts, engine::GameObject& desk, const DeskHooks& hooks) {
    auto& inside = Object("DeskInside", desk.transform(), {});
    const engine::Vector3 gridAt = hooks.gridAt;
    if (!hooks.bookView)
        AddPicture(Object("DeskInsideBack", inside.transform(), gridAt), "l004_desk_inside_back", {26, 14}, -100);
    auto& opening = Object("DeskInsideOpening", inside.transform(), gridAt + engine::Vector3(0, 9, 0));
    Box(opening, {24, 2}, true);
    opening.AddComponent<Gameplay::GridHandHeightDetector>();

    const auto groups = AddGridGroups(inside, gridAt);
    auto& phoneGo = AddPhone(parts, *groups.go);
    auto& poof = AddPoof(*groups.go);
    auto& grid = groups.go->AddComponent<Desk::MovableObjectsManager>();
    grid.poofParticle = &poof;
    grid.bookGroups = {&groups.wave0->transform(), &groups.wave1->transform()};
    grid.activeBookGroup = &groups.active->transform();
    grid.nextBookGroup = &groups.next->transform();
    grid.leftBottomPoint = &groups.leftBottom->transform();
    grid.mobilePhone = &phoneGo.transform();
    grid.deskBookView = parts.bookView;
    grid.xUnitNumber = 10;
    grid.yUnitNumber = 4;
    parts.grid = &grid;
}

// The desk hand: the main actor inside the desk, grabbing and moving the books.
void AddDeskHand(DeskParts& parts, engine::Transform& parent, const DeskHooks& hooks) {
    const engine::Vector3 gridAt = hooks.gridAt;
    auto& grid = *parts.grid;
    auto& deskHandGo = Object("DeskHand", parent, gridAt + engine::Vector3(0, 5, 0));
    auto& deskBody = FloatingBody(deskHandGo);
    auto& deskCollider = deskHandGo.AddComponent<engine::CircleCollider2D>();
    deskCollider.SetRadius(0.3f);
    deskCollider.SetIsTrigger(true);
    auto& deskMover = deskHandGo.AddComponent<SmoothMoverController>();
    deskMover.rb2d = &deskBody;
    deskMover.easeStep = 0.3f;
    deskMover.moveSpeed = 100;
    auto& deskInput = deskHandGo.AddComponent<GameInput>();
    auto& deskActor = deskHandGo.AddComponent<InteractableActor>();
    deskActor.filter = InteractionDetectionFilter::MostClosedXY;
    deskActor.actorCollider = &deskCollider;
    auto& handView = Object("HandView", deskHandGo.transform(), {});
    auto& deskPicture = Object("DeskHandPicture", handView.transform(), {0, -0.6f, 0});
    auto& deskRenderer = AddPicture(deskPicture, "l004_desk_hand_open", {1.6f, 2.2f}, 300);
    Authored(deskPicture, "InvalidGrab", engine::TweenAnimation::Kind::ShakePosition, {0.25f, 0.25f, 0}, 0.4f);
    auto& fingertip = Object("Fingertip", deskHandGo.transform(), {0, 0.6f, 0});
    auto& deskHand = deskHandGo.AddComponent<Desk::TetrisHandController>();
    deskHand.inputController = &deskInput;
    deskHand.moverController = &deskMover;
    deskHand.interactableActor = &deskActor;
    deskHand.screenXRange = Range(gridAt.x - 11, gridAt.x + 11);
    deskHand.screenYRange = Range(gridAt.y - 4, gridAt.y + 8);
    deskHand.movableObjectsManager = &grid;
    deskHand.handViewTransform = &handView.transform();
    deskHand.handSpriteRenderer = &deskRenderer;
    deskHand.defaultHandSprite = deskRenderer.sprite();
    deskHand.grabHandSprite = Picture("l004_desk_hand_grab", {1.6f, 2.2f});
    deskHand.touchHandSprite = Picture("l004_desk_hand_touch", {1.6f, 2.2f});
    deskHand.touchPosition = &fingertip.transform();
    grid.tetrisHandController = &deskHand;
    parts.deskHand = &deskHand;
    parts.deskHandInput = &deskInput;
}

}  // namespace

DeskParts BuildDeskAndHands(engine::Transform& parent, engine::Camera* camera, engine::VirtualCamera* drawingCamera,
                            const DeskHooks& hooks) {
    DeskParts parts;
    auto& desk = Object("Desk", parent, {});
    parts.root = &desk;
    const float s = hooks.handSpaceScale;

    // ---- the desk top: everything here lives in the hand's space (the space of its ranges)
    auto& top = Object("DeskTop", desk.transform(), hooks.handSpaceOrigin);
    top.transform().SetLocalScale({s, s, 1});
    AddDeskTopBoard(top, hooks);
    AddBooks(parts, top, s, camera, hooks);
    AddHandAreaTriggers(parts, top, hooks);
    auto& pencilGo = AddPencilAndEraser(parts, top, hooks);
    AddBookView(parts, top, hooks);
    AddPupilHand(parts, top, hooks, drawingCamera, pencilGo);

    // ---- inside the desk
    AddDeskInside(parts, desk, hooks);
    AddDeskHand(parts, parent, hooks);
    return parts;
}

}  // namespace Scenes::L004
