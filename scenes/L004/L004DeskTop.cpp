// The desk in "L004". On the desk top: the open text book with the inner book hidden in it
// (upright, or covered by the text book), the drawing area over the books, the eraser, and the
// hand's area triggers (the top edge raises the hand, the bottom edge goes into the desk, the
// middle keeps it on the desk top). "HandPlace" marks where the pupil's hand rests and
// "DeskInside/DeskPuzzle" the place of the puzzle inside the desk, beside the books' picture
// ("DeskBookView") that the phone replaces in the end.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/TagName.h"
#include "Codes/Levels/L004/Container/Interaction/ClassInteractables.h"
#include "Codes/Levels/L004/Container/ViewController/ClassViewControllers.h"
#include "Codes/Levels/L004/Gameplay/ClassGameplay.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenAnimation.h"
#include "scenes/L004/L004Scene.h"

namespace Scenes::L004 {

using namespace Codes::Levels::L004;
using Codes::Levels::L004::Container::Model::EGameView;
using Templates::AddProp;
using Tag = Brinvale::Constants::TagName;

namespace {

engine::BoxCollider2D& AddTrigger(engine::GameObject& go, const engine::Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

void AddHandArea(engine::Transform& parent, const std::string& name, const engine::Vector3& at, const engine::Vector2& size,
                 EGameView view) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    AddTrigger(go, size);
    go.AddComponent<Gameplay::HandAreaDetector>().gameView = view;
}

// The appearance of a book form when it comes back: a short squash.
void AddAppearTween(engine::GameObject& go) {
    go.AddComponent<engine::TweenAnimation>().Add(
        {.id = "Appear", .kind = engine::TweenAnimation::Kind::PunchScale, .value = {0.08f, -0.08f, 0}, .duration = 0.3f,
         .autoPlay = false});
}

std::shared_ptr<engine::Prefab> EraserHoleTemplate() {
    static std::shared_ptr<engine::Prefab> hole = engine::Prefab::Register("L004EraserHole", [](engine::GameObject& root) {
        auto& r = root.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::Sprite::CreatePlaceholder("l004_eraser_hole", {25, 25}));
        r.SetSortingOrder(2);
    });
    return hole;
}

// The books: the open text book, the inner book standing up on it or lying covered, and the
// area the pencil draws in.
void AddBooks(engine::GameObject& desk) {
    auto& books = engine::GameObject::Create("Books", &desk.transform());
    books.transform().SetLocalPosition({-5, -1, 0});
    AddProp("l004_text_book_open", &books.transform(), {0, 0, 0}, {14, 9}, -10);
    auto& textBookArea = engine::GameObject::Create("TextBookDrawableArea", &books.transform());
    textBookArea.SetTag(Tag::L004DrawableArea);
    textBookArea.transform().SetLocalPosition({3.5f, 0, 0});
    AddTrigger(textBookArea, {6, 8});
    textBookArea.SetActive(false);

    auto& upright = engine::GameObject::Create("InnerBookUpright", &books.transform());
    upright.SetLayer(Brinvale::Constants::LayerId::Interactables);
    upright.transform().SetLocalPosition({-3, 0.5f, 0});
    AddProp("l004_inner_book_upright", &upright.transform(), {0, 0, 0}, {6, 7}, -8);
    AddTrigger(upright, {6, 7});
    auto& uprightArea = engine::GameObject::Create("InnerBookDrawableArea", &upright.transform());
    uprightArea.SetTag(Tag::L004DrawableArea);
    AddTrigger(uprightArea, {5, 6});
    AddAppearTween(upright);
    auto& uprightBook = upright.AddComponent<Container::Interaction::InnerBookUprightInteractable>();
    uprightBook.textBookDrawableArea = &textBookArea;
    uprightBook.movementDelay = 0.3f;

    auto& covered = engine::GameObject::Create("InnerBookCovered", &books.transform());
    covered.SetLayer(Brinvale::Constants::LayerId::Interactables);
    covered.transform().SetLocalPosition({-3, -3.2f, 0});
    AddProp("l004_inner_book_covered", &covered.transform(), {0, 0, 0}, {6, 1.5f}, -8);
    AddTrigger(covered, {6, 1.5f});
    AddAppearTween(covered);
    covered.AddComponent<Container::Interaction::InnerBookCoveredInteractable>().movementDelay = 0.3f;

    auto& drawing = engine::GameObject::Create("DrawingArea", &books.transform());
    AddTrigger(drawing, {13, 8});
    drawing.AddComponent<Container::ViewController::DrawingAreaController>();
}

// The eraser: on the desk until the hand takes it.
void AddEraser(engine::GameObject& desk) {
    auto& eraser = engine::GameObject::Create("Eraser", &desk.transform());
    eraser.SetLayer(Brinvale::Constants::LayerId::Interactables);
    eraser.SetTag(Tag::L004Eraser);
    eraser.transform().SetLocalPosition({9, -5, 0});
    eraser.AddComponent<engine::SortingGroup>().SetSortingOrder(10);
    AddProp("l004_eraser", &eraser.transform(), {0, 0, 0}, {2.6f, 1.3f}, 0);
    auto& eraserCollider = AddTrigger(eraser, {2.6f, 1.3f});
    auto& holes = engine::GameObject::Create("EraserHoles", &eraser.transform());
    auto& pokePoint = engine::GameObject::Create("EraserPokePoint", &eraser.transform());
    auto& eraserTweens = eraser.AddComponent<engine::TweenAnimation>();
    using Kind = engine::TweenAnimation::Kind;
    eraserTweens.Add({.id = "PutDown", .kind = Kind::Move, .value = eraser.transform().position(), .duration = 0.25f,
                      .ease = engine::Ease::OutSine, .autoPlay = false, .restartFromHere = true});
    eraserTweens.Add({.id = "Poked", .kind = Kind::PunchScale, .value = {0.15f, -0.15f, 0}, .duration = 0.2f, .autoPlay = false});
    eraserTweens.Add({.id = "Recover", .kind = Kind::PunchScale, .value = {-0.05f, 0.05f, 0}, .duration = 0.15f, .autoPlay = false});
    eraserTweens.Add({.id = "OverRecover", .kind = Kind::PunchScale, .value = {0.03f, -0.03f, 0}, .duration = 0.2f, .autoPlay = false});
    auto& eraserItem = eraser.AddComponent<Container::Interaction::EraserInteractable>();
    eraserItem.pickupDelay = 0.3f;
    eraserItem.onDeskSortingOrder = 10;
    eraserItem.inHandSortingOrder = 30;
    eraserItem.holeParent = &holes.transform();
    eraserItem.holeTemplate = EraserHoleTemplate();
    eraserItem.pencilTipPosition = &pokePoint.transform();
    eraserItem.interactableCollider = &eraserCollider;
}

// Where the hand rests, and its area triggers (active while the hand is on the desk top).
void AddHandPlaceAndAreas(engine::GameObject& desk) {
    auto& handPlace = engine::GameObject::Create("HandPlace", &desk.transform());
    handPlace.transform().SetLocalPosition({6, -3, 0});
    auto& areas = engine::GameObject::Create("HandAreaTriggerGroup", &desk.transform());
    AddHandArea(areas.transform(), "HandAreaTop", {0, 9.4f, 0}, {36, 1.2f}, EGameView::Top);
    AddHandArea(areas.transform(), "HandAreaDown", {0, -9.6f, 0}, {36, 1.2f}, EGameView::Down);
    AddHandArea(areas.transform(), "HandAreaMiddle", {0, -1, 0}, {30, 12}, EGameView::Middle);
}

// Inside the desk: its puzzle's place, and the books that thin out to show the phone.
void AddDeskInside() {
    auto& inside = engine::GameObject::Create("DeskInside");
    inside.transform().SetPosition(kDeskInsideCentre);
    AddProp("l004_desk_inside", &inside.transform(), {0, 0, 0}, {36, 20}, -20);
    // The lid's shadow along the top and the seams of the bottom's boards: the inside reads as a
    // desk's, not a flat page, once its books and blocks are gone (the shadow light enough for
    // the page's dark title).
    const engine::Color shadow(0.76f, 0.53f, 0.35f, 1), seam(0.66f, 0.45f, 0.29f, 1);
    Scenes::Templates::PlainArea("l004_desk_inside_lid_shadow", &inside.transform(), {0, 8.0f, 0}, {36, 4}, shadow, -19);
    for (float y : {3.0f, -2.0f, -7.0f})
        Scenes::Templates::PlainArea("l004_desk_inside_board_seam", &inside.transform(), {0, y, 0}, {36, 0.25f}, seam, -19);
    engine::GameObject::Create("DeskPuzzle", &inside.transform()).transform().SetLocalPosition({-4, -6, 0});
    auto& bookView = engine::GameObject::Create("DeskBookView", &inside.transform());
    bookView.transform().SetLocalPosition({12, 0, 0});
    auto& bookPicture = AddProp("l004_desk_books", &bookView.transform(), {0, 0, 0}, {8, 12}, -15);
    auto& phone = AddProp("l004_mobile_phone", &bookView.transform(), {0, 0, 0}, {3, 5.5f}, -14);
    auto& view = bookView.AddComponent<Gameplay::DeskBookView>();
    view.mobilePhone = &phone.transform();
    view.bookViewRenderer = &bookPicture;
    for (const char* name : {"l004_desk_books", "l004_desk_books_fewer", "l004_desk_books_few"})
        view.bookViewSprites.push_back(engine::Sprite::CreatePlaceholder(name, {800, 1200}));
}

}  // namespace

engine::GameObject& BuildDesk() {
    auto& desk = engine::GameObject::Create("Desk");
    desk.transform().SetPosition(kDeskTopCentre);
    // The desk top reaches past the middle view's top edge: no bare page shows above it.
    AddProp("l004_desk_top", &desk.transform(), {0, 0, 0}, {36, 22}, -20);
    auto& border = engine::GameObject::Create("DeskBorder", &desk.transform());
    border.SetTag(Tag::L004DeskBorder);
    border.transform().SetLocalPosition({0, 8.5f, 0});
    AddTrigger(border, {36, 1});
    AddBooks(desk);
    AddEraser(desk);
    AddHandPlaceAndAreas(desk);
    AddDeskInside();
    return desk;
}

}  // namespace Scenes::L004
