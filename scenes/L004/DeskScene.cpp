#include "scenes/L004/DeskScene.h"

#include <memory>

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenAnimation.h"

namespace Scenes::L004 {

namespace {

using namespace Codes::Levels::L004;
using Codes::Levels::L004::Container::Model::EGameView;
using Codes::Levels::Common::Characters::Mover::SmoothMoverController;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;
using Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter;
using Desk::int2;

std::shared_ptr<engine::Sprite> Placeholder(const std::string& name, const engine::Vector2& units,
                                            const engine::Vector2& pivot = {0.5f, 0.5f}) {
    return engine::Sprite::CreatePlaceholder(name, {units.x * 100.0f, units.y * 100.0f}, pivot);
}

engine::GameObject& Object(const std::string& name, engine::Transform& parent, const engine::Vector3& local) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(local);
    return go;
}

engine::SpriteRenderer& Picture(engine::GameObject& go, const std::string& sprite, const engine::Vector2& units, int order) {
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(Placeholder(sprite, units));
    r.SetSortingOrder(order);
    return r;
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

std::shared_ptr<engine::Texture2D> Page(const char* name, int w, int h) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    tex->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool ruled = (y % 16) == 0;
            tex->SetPixel(x, y, ruled ? engine::Color(0.72f, 0.8f, 0.93f, 1) : engine::Color(0.97f, 0.96f, 0.9f, 1));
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
// the drawing's background beneath (the pencil's grey, green once the anchors are joined).
Codes::Modules::ScratchPaint::ScratchManager& Canvas(const std::string& name, engine::Transform& parent,
                                                     const engine::Vector3& centre, const engine::Vector2& units,
                                                     engine::Camera* camera) {
    using namespace Codes::Modules::ScratchPaint;
    constexpr float ppu = 10.0f;
    const int w = static_cast<int>(units.x * ppu), h = static_cast<int>(units.y * ppu);
    auto& surface = Object(name + "Page", parent, centre);
    surface.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-40);
    auto& module = Object(name + "Canvas", parent, centre);
    auto& canvas = module.AddComponent<ScratchCanvas>();
    canvas.renderTextureQuality = Core::ScratchQuality::Medium;
    canvas.mainCamera = camera;
    auto& progress = module.AddComponent<ScratchEraseProgress>();
    progress.canvas = &canvas;
    auto& manager = module.AddComponent<ScratchManager>();
    manager.canvas = &canvas;
    manager.progress = &progress;
    manager.mainCamera = camera;
    manager.spriteCanvas = &surface;
    manager.renderType = ScratchManager::ScratchRenderType::SpriteRenderer;
    manager.scratchSurfaceSprite = engine::Sprite::Create(Page((name + "_page").c_str(), w, h), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                                         {0.5f, 0.5f}, ppu);
    manager.eraseTexture = SoftBrush();
    manager.eraseTextureScale = {0.04f, 0.04f};
    manager.maskShader = Core::ScratchShaders::Mask();
    manager.brushShader = Core::ScratchShaders::Brush();
    manager.maskProgressShader = Core::ScratchShaders::MaskProgress();
    manager.maskProgressCutOffShader = Core::ScratchShaders::MaskProgressCutOff();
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
    auto& renderer = Picture(picture, std::string("l004_desk_") + shape.name, {w - 0.1f, h - 0.1f}, 0);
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

DeskParts BuildDeskAndHands(engine::Transform& parent, engine::Camera* camera, engine::VirtualCamera* drawingCamera) {
    DeskParts parts;
    auto& desk = Object("Desk", parent, {});
    parts.root = &desk;

    // ---- the desk top
    auto& top = Object("DeskTop", desk.transform(), {});
    Picture(Object("DeskTopBoard", top.transform(), {0, -25, 0}), "l004_desk_top_wood", {90, 52}, -60);
    for (float side : {-43.0f, 43.0f}) {
        auto& border = Object(side < 0 ? "DeskBorderLeft" : "DeskBorderRight", top.transform(), {side, -25, 0});
        border.SetTag("L004DeskBorder");
        Box(border, {6, 60}, true);
    }

    // The books: the drawable areas (tagged), the two canvases and the inner book's anchors.
    auto& innerArea = Object("InnerBookDrawableArea", top.transform(), {0, -18, 0});
    innerArea.SetTag("L004DrawableArea");
    Box(innerArea, {24, 8}, true);
    parts.innerBookDrawableArea = &innerArea;
    auto& textArea = Object("TextBookDrawableArea", top.transform(), {0, -18, 0});
    textArea.SetTag("L004DrawableArea");
    Box(textArea, {24, 8}, true);
    textArea.SetActive(false);
    parts.textBookDrawableArea = &textArea;
    auto& bg = Picture(Object("InnerBookDrawingBackground", top.transform(), {0, -18, 0}), "l004_inner_book_drawing_lines", {24, 8}, -50);
    bg.SetColor(engine::Color(0.25f, 0.25f, 0.3f, 1));
    parts.drawingBackground = &bg;
    parts.innerBookCanvas = &Canvas("InnerBook", top.transform(), {0, -18, 0}, {24, 8}, camera);
    parts.textBookCanvas = &Canvas("TextBook", top.transform(), {0, -18, 0}, {24, 8}, camera);
    auto& checkerGo = Object("InnerBookConnectivity", top.transform(), {});
    auto& startAnchor = Object("StartAnchor", checkerGo.transform(), DeskLayout::kStartAnchor);
    auto& endAnchor = Object("EndAnchor", checkerGo.transform(), DeskLayout::kEndAnchor);
    Picture(Object("StartDot", startAnchor.transform(), {}), "l004_anchor_dot_start", {0.8f, 0.8f}, -30);
    Picture(Object("EndDot", endAnchor.transform(), {}), "l004_anchor_dot_end", {0.8f, 0.8f}, -30);
    auto& checker = checkerGo.AddComponent<Codes::Modules::ConnectivityCheck::DrawingConnectivityChecker>();
    checker.startingPoint = &startAnchor.transform();
    checker.endPoint = &endAnchor.transform();
    checker.startingAndEndAreaLength = 2;
    checker.cellLength = 1;
    parts.checker = &checker;

    // The hand-area triggers.
    auto& triggers = Object("HandAreaTriggers", top.transform(), {});
    auto& raise = Object("RaiseHandArea", triggers.transform(), {0, -4, 0});
    Box(raise, {84, 8}, true);
    raise.AddComponent<Gameplay::HandAreaDetector>().gameView = EGameView::Top;
    auto& into = Object("IntoDeskArea", triggers.transform(), {-36, -48, 0});
    Box(into, {8, 4}, true);
    into.AddComponent<Gameplay::HandAreaDetector>().gameView = EGameView::Down;
    Picture(Object("DeskOpeningMark", into.transform(), {}), "l004_desk_opening", {8, 4}, -45);
    parts.handAreaTriggers = &triggers;

    // The pencil and the eraser.
    auto& pencilGo = Object("Pencil", top.transform(), DeskLayout::kPencilOnDesk);
    pencilGo.SetTag("L004Pencil");
    Box(pencilGo, {4, 1}, true);
    Picture(pencilGo, "l004_pencil", {4, 0.6f}, 20);
    Authored(pencilGo, "PutDown", engine::TweenAnimation::Kind::PunchScale, {0.15f, 0.15f, 0}, 0.25f);
    auto& eraserGo = Object("Eraser", top.transform(), DeskLayout::kEraserOnDesk);
    eraserGo.SetTag("L004Eraser");
    Box(eraserGo, {3, 2}, true);
    Picture(eraserGo, "l004_eraser", {3, 1.6f}, 20);
    parts.eraser = &eraserGo;

    // The book picture that turns into the phone once the desk is emptied.
    auto& bookViewGo = Object("DeskBookView", top.transform(), {30, -45, 0});
    auto& bookPicture = Picture(Object("DeskBookPicture", bookViewGo.transform(), {}), "l004_desk_books_0", {8, 4}, -44);
    auto& bookPhone = Object("DeskBookPhone", bookViewGo.transform(), {});
    Picture(bookPhone, "l004_desk_phone_picture", {3, 4}, -44);
    auto& bookView = bookViewGo.AddComponent<Gameplay::DeskBookView>();
    bookView.bookViewRenderer = &bookPicture;
    bookView.mobilePhone = &bookPhone.transform();
    bookView.bookViewSprites = {Placeholder("l004_desk_books_0", {8, 4}), Placeholder("l004_desk_books_1", {8, 4})};
    parts.bookView = &bookView;

    // The pupil's hand.
    auto& handGo = Object("PupilHand", top.transform(), DeskLayout::kHandStart);
    auto& handBody = FloatingBody(handGo);
    auto& handCollider = handGo.AddComponent<engine::CircleCollider2D>();
    handCollider.SetRadius(1);
    handCollider.SetIsTrigger(true);
    auto& handMover = handGo.AddComponent<SmoothMoverController>();
    handMover.rb2d = &handBody;
    handMover.easeStep = 0.3f;
    auto& handInput = handGo.AddComponent<GameInput>();
    auto& handActor = handGo.AddComponent<InteractableActor>();
    handActor.filter = InteractionDetectionFilter::MostClosedXY;
    handActor.actorCollider = &handCollider;
    auto& handSorting = handGo.AddComponent<engine::SortingGroup>();
    handSorting.SetSortingOrder(100);
    auto& handPicture = Object("HandPicture", handGo.transform(), {});
    auto& handRenderer = Picture(handPicture, "l004_hand_empty", {3, 4}, 0);
    Authored(handPicture, "Erasing", engine::TweenAnimation::Kind::LocalRotate, {0, 0, 8}, 0.1f, nullptr, -1);
    Authored(handPicture, "NoInteraction", engine::TweenAnimation::Kind::ShakePosition, {0.3f, 0.3f, 0}, 0.3f);
    Authored(handPicture, "QuestionShaking", engine::TweenAnimation::Kind::LocalRotate, {0, 0, 6}, 0.25f, nullptr, -1);
    auto& pencilInHand = Object("PencilInHand", handGo.transform(), {0, 1, 0});
    auto& eraserInHand = Object("EraserInHand", handGo.transform(), {0, 1, 0});
    auto& pencilTip = Object("PencilTip", handGo.transform(), DeskLayout::kPencilTipOffset);
    auto& tipCollider = pencilTip.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.2f);
    tipCollider.SetIsTrigger(true);
    pencilTip.AddComponent<Gameplay::PencilTipDetector>();
    auto& eraserTip = Object("EraserTip", handGo.transform(), {0, 2, 0});
    auto& pencilPutDown = Object("PencilPutDown", handGo.transform(), {});
    auto& pencilFootprint = Footprint(pencilPutDown, {2, 6}, {0, 2.5f});
    auto& eraserPutDown = Object("EraserPutDown", handGo.transform(), {});
    auto& eraserFootprint = Footprint(eraserPutDown, {3, 2}, {0, 1});

    auto& hand = handGo.AddComponent<Hands::InClassHandMainActorController>();
    hand.inputController = &handInput;
    hand.moverController = &handMover;
    hand.interactableActor = &handActor;
    hand.screenXRange = Range(-42, 42);
    hand.screenYRange = Range(-50, 0);
    hand.preInsideDeskPosition = {-36, -47, 0};
    hand.insideDeskPosition = {-36, -50, 0};
    hand.raiseHandPosition = {25, -26, 0};
    hand.handAreaTriggerGroup = &triggers;
    hand.handSortingGroup = &handSorting;
    hand.innerBookScratchManager = parts.innerBookCanvas;
    hand.textBookScratchManager = parts.textBookCanvas;
    hand.handSpriteRenderer = &handRenderer;
    hand.emptyHand = Placeholder("l004_hand_empty", {3, 4});
    hand.openHand = Placeholder("l004_hand_open", {3, 4});
    hand.raisedHand = Placeholder("l004_hand_raised", {3, 5});
    hand.pencilHandIdle = Placeholder("l004_hand_pencil", {3, 6});
    hand.pencilHandPoking = Placeholder("l004_hand_pencil_poking", {3, 6});
    hand.eraserHandIdle = Placeholder("l004_hand_eraser", {3, 4});
    hand.eraserHandErasing = Placeholder("l004_hand_eraser_rubbing", {3, 4});
    hand.answerQuestionHand = Placeholder("l004_hand_answering", {3, 5});
    hand.drawingConnectivityChecker = &checker;
    hand.drawingBgSpriteRenderer = &bg;
    hand.pencilOnDesk = &pencilGo.transform();
    hand.eraserOnDesk = &eraserGo.transform();
    hand.pencilInHandPosition = &pencilInHand.transform();
    hand.eraserInHandPosition = &eraserInHand.transform();
    hand.pencilPutDownCollider = &pencilFootprint;
    hand.eraserPutDownCollider = &eraserFootprint;
    hand.pencilTip = &pencilTip.transform();
    hand.eraserTip = &eraserTip.transform();
    hand.cameraDrawing = drawingCamera;
    parts.hand = &hand;
    parts.handInput = &handInput;

    auto& pencil = pencilGo.AddComponent<Hands::PencilInteractable>();
    pencil.pickupDelay = hand.pickupDelay;
    pencil.putDownPosition = &pencilInHand.transform();
    parts.pencil = &pencil;

    // ---- inside the desk
    auto& inside = Object("DeskInside", desk.transform(), {});
    Picture(Object("DeskInsideBack", inside.transform(), DeskLayout::kGridPosition), "l004_desk_inside_back", {26, 14}, -100);
    auto& opening = Object("DeskInsideOpening", inside.transform(), {0, -91, 0});
    Box(opening, {24, 2}, true);
    opening.AddComponent<Gameplay::GridHandHeightDetector>();

    auto& gridGo = Object("MovableObjectsManager", inside.transform(), DeskLayout::kGridPosition);
    auto& leftBottom = Object("LeftBottomPoint", gridGo.transform(), {-10.25f, -3.6f, 0});
    auto& active = Object("ActiveBookGroup", gridGo.transform(), {});
    auto& next = Object("NextBookGroup", gridGo.transform(), {0, 9, 0});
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

    auto& phoneGo = Object("Phone", gridGo.transform(), {0, 0, 0});
    Box(phoneGo, {2, 3.4f}, true);
    auto& phoneRenderer = Picture(phoneGo, "l004_phone_screen_off", {2, 3.4f}, 50);
    auto& button = Object("PowerButton", phoneGo.transform(), {0.9f, 1.2f, 0});
    Authored(phoneGo, "PhoneWake", engine::TweenAnimation::Kind::PunchScale, {0.1f, 0.1f, 0}, 0.3f);
    auto& phone = phoneGo.AddComponent<Desk::PhoneInteractable>();
    phone.ButtonPosition = &button.transform();
    phone.screenOnSprite = Placeholder("l004_phone_screen_on", {2, 3.4f});
    phone.screenOffSprite = phoneRenderer.sprite();
    phoneGo.SetActive(false);
    parts.phone = &phone;

    // The puff of dust when rows vanish: one burst, no stream.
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

    auto& grid = gridGo.AddComponent<Desk::MovableObjectsManager>();
    grid.poofParticle = &poof;
    grid.bookGroups = {&wave0.transform(), &wave1.transform()};
    grid.activeBookGroup = &active.transform();
    grid.nextBookGroup = &next.transform();
    grid.leftBottomPoint = &leftBottom.transform();
    grid.mobilePhone = &phoneGo.transform();
    grid.deskBookView = &bookView;
    grid.xUnitNumber = 10;
    grid.yUnitNumber = 4;
    parts.grid = &grid;

    // The desk hand.
    auto& deskHandGo = Object("DeskHand", parent, DeskLayout::kDeskHandStart);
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
    auto& deskRenderer = Picture(deskPicture, "l004_desk_hand_open", {1.6f, 2.2f}, 300);
    Authored(deskPicture, "InvalidGrab", engine::TweenAnimation::Kind::ShakePosition, {0.25f, 0.25f, 0}, 0.4f);
    auto& fingertip = Object("Fingertip", deskHandGo.transform(), {0, 0.6f, 0});
    auto& deskHand = deskHandGo.AddComponent<Desk::TetrisHandController>();
    deskHand.inputController = &deskInput;
    deskHand.moverController = &deskMover;
    deskHand.interactableActor = &deskActor;
    deskHand.screenXRange = Range(-11, 11);
    deskHand.screenYRange = Range(-104, -92);
    deskHand.movableObjectsManager = &grid;
    deskHand.handViewTransform = &handView.transform();
    deskHand.handSpriteRenderer = &deskRenderer;
    deskHand.defaultHandSprite = deskRenderer.sprite();
    deskHand.grabHandSprite = Placeholder("l004_desk_hand_grab", {1.6f, 2.2f});
    deskHand.touchHandSprite = Placeholder("l004_desk_hand_touch", {1.6f, 2.2f});
    deskHand.touchPosition = &fingertip.transform();
    grid.tetrisHandController = &deskHand;
    parts.deskHand = &deskHand;
    parts.deskHandInput = &deskInput;
    return parts;
}

}  // namespace Scenes::L004
