// The templates of "L003" and the close-up of its bulletin board.
//
// Close-up: far above the street, the board (14 x 9, its whole face a valid pin spot) with five
// printed flyers, each with a small trigger at its centre; right of it the pug's back, a pin
// spot of its own (PugLocator). The board game's hand group carries Adam's flyer with the main
// hand below it and the other hand beside it; pan zones switch to the pug close-up when the hand
// goes over the pug and back when it returns over the board.
#include <string>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/L003/Container/ViewController/BulletinBoard.h"
#include "Codes/Levels/L003/Container/ViewController/FlyerControllers.h"
#include "Codes/Levels/L003/Container/ViewController/StreetControllers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L003/L003Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L003 {

using namespace Codes::Levels::L003;
using namespace Codes::Levels::L003::Container;
using namespace Codes::Levels::L003::Container::ViewController;
using Scenes::Templates::AddProp;

namespace {

// Gives the object a body that no force or gravity moves, so its place changes only when code sets
// it. The flyer in the hand and the hand group use it.
engine::Rigidbody2D& KinematicBody(engine::GameObject& go) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(0);
    return body;
}

// The box is centred on the object and, as a trigger, reports overlaps without pushing anything
// away.
engine::BoxCollider2D& BoxTrigger(engine::GameObject& go, const engine::Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

}  // namespace

std::shared_ptr<engine::Prefab> FlyingFlyerTemplate() {
    // A weak pointer, so the template is shared only while a caller still holds it. After the last
    // holder lets go, lock() comes back empty and the next call builds a new one.
    static std::weak_ptr<engine::Prefab> shared;
    if (auto found = shared.lock()) return found;
    auto prefab = std::make_shared<engine::Prefab>("FlyingFlyer", [](engine::GameObject& root) {
        auto& group = root.AddComponent<engine::SortingGroup>();
        group.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
        // The body sits on this child and not on the root, so physics moves the paper away from
        // the root, which stays where it was placed.
        auto& paper = engine::GameObject::Create("FlyerPaper", &root.transform());
        paper.transform().SetLocalPosition({0, 1.6f, 0});
        auto& body = paper.AddComponent<engine::Rigidbody2D>();
        // Weak gravity against strong drag gives a slow, steady fall: with gravity at the usual
        // 9.81, the speed settles near 9.81 * 0.05 / 1.5, about 0.33 units a second.
        body.SetGravityScale(0.05f);
        body.SetDrag(1.5f);
        body.SetMass(0.05f);
        body.SetFreezeRotation(true);
        AddProp("l003_flyer_flying_paper", &paper.transform(), {0, 0, 0}, {0.7f, 0.9f}, 30);
        auto& flyer = root.AddComponent<FlyerReleaseController>();
        // Both pointers lead to parts made on this same root, so each flyer built by the lambda
        // drives its own paper and sorting group.
        flyer.rb2d = &body;
        flyer.flyerSortingGroup = &group;
        flyer.windMag = {0.08f, 0.2f};
        flyer.windDeg = {30.0f, 150.0f};
        flyer.xRotSpeed = 70.0f;
        flyer.yRotSpeed = 200.0f;
        flyer.lifetime = 4.0f;
    });
    shared = prefab;
    return prefab;
}

// Shared in the same way as FlyingFlyerTemplate. The root carries the only body; the pin and the
// cover are child triggers that travel with it.
std::shared_ptr<engine::Prefab> AdamFlyerTemplate() {
    static std::weak_ptr<engine::Prefab> shared;
    if (auto found = shared.lock()) return found;
    auto prefab = std::make_shared<engine::Prefab>("AdamFlyer", [](engine::GameObject& root) {
        KinematicBody(root);
        AddProp("l003_flyer_adam_closeup", &root.transform(), {0, 0, 0}, {2.4f, 3.2f}, 0);
        auto& pin = engine::GameObject::Create("FlyerPin", &root.transform());
        // The paper is 3.2 high, so its top edge is at 1.6 and the pin sits 0.4 below it.
        pin.transform().SetLocalPosition({0, 1.2f, 0});
        AddProp("l003_flyer_pin_head", &pin.transform(), {0, 0, 0}, {0.3f, 0.3f}, 1);
        auto& pinCollider = pin.AddComponent<engine::CircleCollider2D>();
        pinCollider.SetRadius(0.15f);
        pinCollider.SetIsTrigger(true);
        auto& cover = engine::GameObject::Create("FlyerCover", &root.transform());
        // The cover stops 0.1 short of the paper's edge on each side, so a flyer that overlaps
        // something by a thinner strip does not count as touching it.
        auto& coverBox = BoxTrigger(cover, {2.2f, 3.0f});
        cover.AddComponent<Gameplay::FlyerCoverLocator>();
        auto& flyer = root.AddComponent<AdamFlyerController>();
        flyer.pinCollider = &pinCollider;
        flyer.coverCollider = &coverBox;
    });
    shared = prefab;
    return prefab;
}

// A plain picture with no body or collider, shared like the other two templates.
std::shared_ptr<engine::Prefab> StreetFlyerTemplate() {
    static std::weak_ptr<engine::Prefab> shared;
    if (auto found = shared.lock()) return found;
    auto prefab = std::make_shared<engine::Prefab>("StreetFlyer", [](engine::GameObject& root) {
        auto& r = root.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::Sprite::CreatePlaceholder("l003_flyer_street_copy", {55, 70}));
        r.SetSortingOrder(0);
    });
    shared = prefab;
    return prefab;
}

// Builds the parts first and the game's controller last, because the controller's fields point at
// the board, the hands and the base. Sorting orders run from back to front: wall -30, cork -20,
// pug -15, printed flyers -10, Adam's flyer 0 and 1, hands 20 and 21.
BulletinBoardController& BuildBoardCloseUp() {
    auto& closeUp = engine::GameObject::Create("BulletinBoardCloseUp");
    closeUp.transform().SetPosition(kCloseUpCentre);
    AddProp("l003_closeup_wall", &closeUp.transform(), {2, 0, 1}, {34, 18}, -30);

    auto& board = engine::GameObject::Create("CloseUpBoard", &closeUp.transform());
    AddProp("l003_closeup_board_cork", &board.transform(), {0, 0, 0}, {14, 9}, -20);
    auto& face = engine::GameObject::Create("CloseUpBoardFace", &board.transform());
    // Ends 0.2 inside the cork picture on each side, at x 6.8 and y 4.3 from the centre.
    BoxTrigger(face, {13.6f, 8.6f});
    face.AddComponent<FlyerValidityDetector>();
    auto& inBottomLeft = engine::GameObject::Create("ZoomedInBottomLeft", &board.transform());
    // This marker and the next are the corners of the 14 x 9 cork, at half its size each way; they
    // must follow any change of that size.
    inBottomLeft.transform().SetLocalPosition({-7, -4.5f, 0});
    auto& inTopRight = engine::GameObject::Create("ZoomedInTopRight", &board.transform());
    inTopRight.transform().SetLocalPosition({7, 4.5f, 0});
    for (int i = 0; i < 5; ++i) {
        auto& printed = engine::GameObject::Create("InitialFlyer" + std::to_string(i), &board.transform());
        // kInitialFlyers needs at least five entries, in the board's local space.
        printed.transform().SetLocalPosition(kInitialFlyers[i]);
        AddProp("l003_flyer_printed_" + std::to_string(i), &printed.transform(), {0, 0, 0}, {2.0f, 2.6f}, -10);
        auto& centre = engine::GameObject::Create("Centre", &printed.transform());
        auto& circle = centre.AddComponent<engine::CircleCollider2D>();
        // Much smaller than the printed picture, so overlapping a corner is not enough. The cover
        // of an upright Adam's flyer reaches 1.1 sideways, so at equal height it meets this circle
        // once the centres are within 1.4.
        circle.SetRadius(0.3f);
        circle.SetIsTrigger(true);
        printed.AddComponent<InitialFlyerController>().centerCollider = &circle;
    }

    auto& pug = engine::GameObject::Create("CloseUpPug", &board.transform());
    pug.transform().SetLocalPosition(kPugSpot);
    AddProp("l003_pug_closeup_back", &pug.transform(), {0, -0.6f, 0}, {4.5f, 3.0f}, -15);
    auto& spot = engine::GameObject::Create("PugPinSpot", &pug.transform());
    auto& spotCircle = spot.AddComponent<engine::CircleCollider2D>();
    spotCircle.SetRadius(1.0f);
    spotCircle.SetIsTrigger(true);
    // The same detector as on the board's face makes this a pin spot too; the PugLocator beside it
    // tells the two apart.
    spot.AddComponent<FlyerValidityDetector>();
    spot.AddComponent<PugLocator>();

    // The hands: the group is the flyer's place; the main hand holds it from below, the other
    // hand waits at the right and pins it.
    auto& hands = engine::GameObject::Create("HandGroup", &closeUp.transform());
    KinematicBody(hands);
    BoxTrigger(hands, {0.6f, 0.6f});
    hands.AddComponent<Gameplay::HandDetector>();
    auto& mainHand = engine::GameObject::Create("MainHand", &hands.transform());
    // The hand's picture is 2 high, so its top is 1.2 below the group's centre and covers the
    // lowest 0.4 of a flyer held there.
    mainHand.transform().SetLocalPosition({0, -2.2f, 0});
    AddProp("l003_hand_main", &mainHand.transform(), {0, 0, 0}, {1.6f, 2.0f}, 20);
    auto& otherHand = engine::GameObject::Create("OtherHand", &hands.transform());
    otherHand.transform().SetLocalPosition({4.5f, -3.0f, 0});
    AddProp("l003_hand_other", &otherHand.transform(), {0, 0, 0}, {1.6f, 2.0f}, 21);
    // Shown when the board view opens (its zone contacts would pan the camera before).
    hands.SetActive(false);
    // A child of the close-up and not of the hand group, so it stays put while the hands move.
    auto& emptyBase = engine::GameObject::Create("EmptyHandedBase", &closeUp.transform());
    emptyBase.transform().SetLocalPosition({0, -3.0f, 0});

    // Hand pan zones: over the pug, and back over the board.
    auto zone = [&](const std::string& name, float x, float width, ECameraState to) {
        auto& go = engine::GameObject::Create(name, &closeUp.transform());
        go.transform().SetLocalPosition({x, 0, 0});
        BoxTrigger(go, {width, 12});
        auto& pan = go.AddComponent<PanTriggerController>();
        pan.isHandTrigger = true;
        pan.cameraTo = to;
    };
    // This zone spans x 9 to 14 and the next -6 to 6. With the hand's box reaching 0.3 each way,
    // the view changes to the pug at 8.7 and back only at 6.3; the gap keeps it from flickering at
    // a single border.
    zone("HandPanToPug", 11.5f, 5.0f, ECameraState::CloseUpPug);
    zone("HandPanToBoard", 0.0f, 12.0f, ECameraState::CloseUp);

    auto& game = closeUp.AddComponent<BulletinBoardController>();
    game.flyerSource = AdamFlyerTemplate();
    game.handGroup = &hands.transform();
    game.mainHand = &mainHand.transform();
    game.otherHand = &otherHand.transform();
    game.bulletinBoard = &board.transform();
    game.emptyHandedBasePos = &emptyBase.transform();
    // Measured from the close-up's centre, the right limit passes the cork's edge at 7 so that the
    // hand can reach the pug's zone. At the upper y limit of 3, a flyer's pin is at 4.2, still
    // within the face's 4.3.
    game.xBounds = {-6.5f, 11.0f};
    game.yBounds = {-4.0f, 3.0f};
    game.panSpeed = 5.0f;
    game.flyerSpawnPos = kCloseUpCentre;
    game.otherHandPlacePos = {0.9f, 1.0f, 0};
    game.affixPos = {0.3f, 1.3f, 0};
    game.withdrawPos = {0, -9.0f, 0};
    return game;
}

}  // namespace Scenes::L003
