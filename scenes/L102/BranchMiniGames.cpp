#include "scenes/L102/BranchMiniGames.h"

#include <string>

#include "Codes/Levels/L102/Container/ViewController/DayEventMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/DonationMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/GasMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneReplacementMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/ShoppingMiniGameController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/render/SpriteMask.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"

namespace Scenes::L102 {

namespace {

using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;

constexpr int kOrder = kMiniGameOrder;
// What a minigame shows in its inner split (the second view that slides in over the frame's split
// content) is drawn over that content, clear of the countdown circle in the frame's top-left corner.
constexpr int kOverSplit = kMiniFrameOrder + 10 - kOrder;
const Vector2 kIconSize{0.5f, 0.5f};

engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order) {
    return PlainArea(name, parent, at, size, color, kOrder + order);
}

// A white picture of `size` units, to cut other pictures with.
std::shared_ptr<engine::Sprite> PaperShape(const char* name, const Vector2& size) {
    const int w = static_cast<int>(size.x * 10.0f), h = static_cast<int>(size.y * 10.0f);
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, w, h, [](int, int, int, int) { return engine::Color(1, 1, 1, 1); }),
                                  {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 10.0f);
}

// A pivot object at `at` with a flat picture hung under it (so turning the pivot turns the picture).
engine::Transform& Pivoted(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector3& pictureAt, const Vector2& size,
                           const Color& color, int order) {
    auto& pivot = Place(name, parent, at);
    Flat(name + "_picture", &pivot.transform(), pictureAt, size, color, order);
    return pivot.transform();
}

// The props are laid out in a box of about 8 by 6 units and drawn at twice that size in the frame.
constexpr float kPropScale = 2.0f;
// The phone row's middle, in the minigame's units: world x -9.5 (the desk left of the phone) while
// the panel waits at kMiniGameEndX.
constexpr float kPhoneRowX = (-9.5f - kMiniGameEndX) / kPropScale;

template <class T>
T& MiniGameRoot(const std::string& name, const Stage& stage, EMiniGame miniGame, float duration, EMiniGame next, EBackground background) {
    auto& root = MiniGameObject(stage, name);
    root.transform().SetLocalScale({kPropScale, kPropScale, 1});
    auto& controller = root.AddComponent<T>();
    controller.SetChainPlace(miniGame, duration, next, background);
    return controller;
}

void PlaceGas(const Stage& frame) {
    auto& gas = MiniGameRoot<GasMiniGameController>("GasMiniGame", frame, EMiniGame::Gas, kGasDuration, EMiniGame::Thermostat, EBackground::Home);
    auto* g = &gas.transform();
    Flat("l102_gas_pump_body_red", g, {-2.2f, 0.2f, 0}, {2.4f, 4.6f}, Color(0.78f, 0.18f, 0.16f, 1), 0);
    Flat("l102_gas_pump_display_dark", g, {-2.2f, 1.4f, 0}, {2.0f, 0.9f}, Color(0.1f, 0.12f, 0.1f, 1), 1);
    gas.priceText = &Label("GasPriceText", g, {-2.2f, 1.4f, 0}, "$0.00", 5.0f, {2.0f, 0.8f}, kOrder + 2, Color(0.5f, 1.0f, 0.5f, 1));
    Flat("l102_gas_tank_bar_frame_grey", g, {-2.2f, 0.1f, 0}, {2.0f, 0.4f}, Color(0.35f, 0.35f, 0.38f, 1), 1);
    // The bar grows to the right from the frame's left edge: its pivot stands at that edge.
    auto& bar = Pivoted("GasFillBar", g, {-3.1f, 0.1f, 0}, {0.9f, 0, 0}, {1.8f, 0.3f}, Color(1.0f, 0.82f, 0.2f, 1), 2);
    gas.fillBar = &bar;
    bar.SetLocalScale({0, 1, 1});
    gas.fillBarMaxScale = 1.0f;
    // The hand on the nozzle is the half split's second view: drawn only where it has opened.
    const auto secondView = SecondViewMaterial(frame);
    auto& handGroup = Place("GasHandGroup", g, {1.6f, -0.4f, 0});
    gas.handGroup = &handGroup.transform();
    Flat("l102_gas_nozzle_black", &handGroup.transform(), {0, 0, 0}, {2.2f, 0.7f}, Color(0.12f, 0.12f, 0.14f, 1), kOverSplit + 3).SetMaterial(secondView);
    gas.nozzleHandlePivot = &Pivoted("GasNozzleHandlePivot", &handGroup.transform(), {-0.4f, -0.4f, 0}, {0.4f, -0.15f, 0}, {0.9f, 0.2f},
                                     Color(0.3f, 0.3f, 0.32f, 1), kOverSplit + 4);
    Flat("l102_gas_hand_skin", &handGroup.transform(), {0.2f, -0.6f, 0}, {1.2f, 0.9f}, Color(0.95f, 0.78f, 0.62f, 1), kOverSplit + 5).SetMaterial(secondView);
    gas.thumbPivot = &Pivoted("GasThumbPivot", &handGroup.transform(), {0.5f, -0.2f, 0}, {0, 0.25f, 0}, {0.3f, 0.6f}, Color(0.92f, 0.74f, 0.58f, 1), kOverSplit + 6);
    for (engine::Transform* pivot : {gas.nozzleHandlePivot.get(), gas.thumbPivot.get()})
        pivot->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->SetMaterial(secondView);
    gas.handSqueezeTarget = &Place("GasHandSqueezeTarget", g, {1.5f, -0.55f, 0}).transform();
    gas.handReleaseTarget = &Place("GasHandReleaseTarget", g, {1.6f, -0.4f, 0}).transform();
    gas.handSqueezeRot = 6.0f;
    gas.thumbSqueezeRot = -20.0f;
    gas.handleSqueezeRot = 18.0f;
    gas.gasIcon = Picture("l102_icon_gas_pump", kIconSize);
    gas.towTruckIcon = Picture("l102_icon_tow_truck", kIconSize);
}

void PlaceDonation(const Stage& frame) {
    auto& donation =
        MiniGameRoot<DonationMiniGameController>("DonationMiniGame", frame, EMiniGame::Donation, kDonationDuration, EMiniGame::DayActivity, EBackground::Home);
    auto* d = &donation.transform();
    Flat("l102_donation_box_blue", d, {1.8f, -0.6f, 0}, {2.2f, 2.4f}, Color(0.25f, 0.45f, 0.8f, 1), 0);
    Label("DonationBoxLabel", d, {1.8f, 0.2f, 0}, "DONATE", 4.0f, {2.2f, 0.6f}, kOrder + 1, Color::white());
    auto& walletHome = Place("DonationWalletHome", d, {-1.6f, -1.6f, 0});
    auto& wallet = Place("DonationWallet", &walletHome.transform(), {0, 0, 0});
    Flat("l102_donation_wallet_brown", &wallet.transform(), {0, 0, 0}, {2.0f, 1.3f}, Color(0.45f, 0.28f, 0.14f, 1), 6);
    donation.walletTransform = &wallet.transform();
    donation.walletOutTarget = &Place("DonationWalletOutTarget", &walletHome.transform(), {0.2f, 0.9f, 0}).transform();
    struct Bill {
        const char* name;
        float value;
        Color color;
    };
    const Bill bills[] = {{"One", 1, Color(0.55f, 0.75f, 0.5f, 1)}, {"Five", 5, Color(0.45f, 0.68f, 0.45f, 1)}, {"Twenty", 20, Color(0.35f, 0.6f, 0.4f, 1)}};
    engine::Transform* billTransforms[3];
    engine::Transform* billTargets[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("Donation") + bills[i].name + "DollarBill";
        // Each bill rests inside the wallet and comes out above it.
        auto& home = Place(name + "Home", &wallet.transform(), {0, 0.1f, 0});
        auto& bill = Place(name, &home.transform(), {0, 0, 0});
        Flat("l102_donation_bill_" + std::string(bills[i].name) + "_green", &bill.transform(), {0, 0, 0}, {1.6f, 0.8f}, bills[i].color, 2 + i);
        Label(name + "Value", &bill.transform(), {0, 0, 0}, "$" + std::to_string(static_cast<int>(bills[i].value)), 4.0f, {1.4f, 0.6f}, kOrder + 3 + i,
              Color(0.1f, 0.25f, 0.1f, 1));
        billTransforms[i] = &bill.transform();
        billTargets[i] = &Place(name + "OutTarget", &home.transform(), {0.6f + 0.2f * static_cast<float>(i), 1.4f, 0}).transform();
    }
    donation.oneDollarBillTransform = billTransforms[0];
    donation.fiveDollarBillTransform = billTransforms[1];
    donation.twentyDollarBillTransform = billTransforms[2];
    donation.oneDollarBillOutTarget = billTargets[0];
    donation.fiveDollarBillOutTarget = billTargets[1];
    donation.twentyDollarBillOutTarget = billTargets[2];
    auto& handHome = Place("DonationHandHome", d, {3.6f, -2.4f, 0});
    auto& hand = Place("DonationHand", &handHome.transform(), {0, 0, 0});
    Flat("l102_donation_hand_skin", &hand.transform(), {0, 0, 0}, {1.0f, 0.7f}, Color(0.95f, 0.78f, 0.62f, 1), 8);
    donation.handTransform = &hand.transform();
    donation.handTarget = &Place("DonationHandTarget", &handHome.transform(), {-1.6f, 1.4f, 0}).transform();
    donation.donationIcon = Picture("l102_icon_donation_heart", kIconSize);
}

void PlacePhoneReplacement(const Stage& frame) {
    auto& phones = MiniGameRoot<PhoneReplacementMiniGameController>("PhoneReplacementMiniGame", frame, EMiniGame::PhoneReplacement,
                                                                     kPhoneReplacementDuration, EMiniGame::DayActivity, EBackground::Home);
    // The choice is made with the phone alone in view (the minigame panel waits off the frame to
    // the left): the row stands on the desk left of Adam's phone, which places it one frame's
    // width right of the panel's middle.
    auto& row = Place("PhoneRow", &phones.transform(), {kPhoneRowX, 0, 0});
    auto* p = &row.transform();
    Flat("l102_store_shelf_wood", p, {0, -1.4f, 0}, {5.2f, 0.3f}, Color(0.6f, 0.45f, 0.3f, 1), 0);
    struct Offer {
        const char* name;
        Color color;
        float price;
        bool replacement;
        const char* label;
    };
    const Offer offers[] = {{"keep", Color(0.35f, 0.35f, 0.38f, 1), 0.0f, false, "KEEP"},
                            {"blue", Color(0.3f, 0.55f, 0.95f, 1), kReplacementPhonePrice, true, "$799"},
                            {"gold", Color(0.95f, 0.78f, 0.3f, 1), kPremiumPhonePrice, true, "$1099"}};
    for (int i = 0; i < 3; ++i) {
        const float x = -1.75f + 1.75f * static_cast<float>(i);
        auto& spot = Place(std::string("PhoneOffer_") + offers[i].name, p, {x, 0, 0});
        Flat(std::string("l102_offer_phone_") + offers[i].name, &spot.transform(), {0, 0, 0}, {1.2f, 2.2f}, offers[i].color, 1);
        Label(std::string("PhoneOfferPrice_") + offers[i].name, &spot.transform(), {0, -1.9f, 0}, offers[i].label, 4.0f, {1.7f, 0.6f}, kOrder + 2,
              Color(0.1f, 0.1f, 0.12f, 1));
        PhoneReplacementMiniGameController::Phone phone;
        phone.phoneTransform = &spot.transform();
        // Adam's phone body is a unit picture stretched to the phone's outline: the new look is
        // one unit too, so it fills the same outline (a larger picture would cover the panel).
        phone.phoneSprite = Picture(std::string("l102_phone_body_") + offers[i].name, {1.0f, 1.0f});
        phone.phoneIcon = Picture(std::string("l102_icon_phone_") + offers[i].name, kIconSize);
        phone.phoneColor = offers[i].color;
        phone.price = offers[i].price;
        phone.replacement = offers[i].replacement;
        phones.phones.push_back(phone);
    }
    auto& hand = Place("PhoneReplacementHand", p, {-1.75f, 2.4f, 0});
    Flat("l102_pointing_hand_skin", &hand.transform(), {0, 1.9f, 0}, {0.7f, 1.0f}, Color(0.95f, 0.78f, 0.62f, 1), 5);
    Flat("l102_pointing_finger_skin", &hand.transform(), {0, 1.2f, 0}, {0.25f, 0.6f}, Color(0.95f, 0.78f, 0.62f, 1), 5);
    phones.handGroup = &hand.transform();
    phones.phoneIndex = 0;
}

// The hiking picture's animator: "Day" off shows the night over the hill (its child "HikingNight"),
// on the day.
std::shared_ptr<engine::AnimatorController> HikingController() {
    auto controller = std::make_shared<engine::AnimatorController>("L102Hiking");
    controller->AddParameter("Day", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    auto nightClip = Clip("L102HikingNight", 1.0f, true);
    nightClip->SetCurve("HikingNight", engine::AnimatedProperty::Active, {engine::Keyframe(0, 1), engine::Keyframe(1, 1)});
    auto dayClip = Clip("L102HikingDay", 1.0f, true);
    dayClip->SetCurve("HikingNight", engine::AnimatedProperty::Active, {engine::Keyframe(0, 0), engine::Keyframe(1, 0)});
    auto& night = layer.AddState("Night", nightClip);
    auto& day = layer.AddState("Day", dayClip);
    night.AddTransition("Day").If("Day").duration = 0.0f;
    day.AddTransition("Night").IfNot("Day").duration = 0.0f;
    return controller;
}

// Adam's thinking bubble: its two small bubbles and the main one, whose paper the day's pictures
// slide within (returned).
engine::Transform& PlaceAdamThinkingBubble(DayEventMiniGameController& day, engine::Transform* d) {
    auto& bubbleObject = Place("AdamThinkingBubble", d, {-0.6f, 0.8f, 0});
    auto* b = &bubbleObject.transform();
    auto disc = [](const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c, int order) -> engine::Transform& {
        auto& holder = Place(name, parent, at);
        Flat(name + "_picture", &holder.transform(), {0, 0, 0}, size, c, order);
        return holder.transform();
    };
    const Color ink(0.1f, 0.1f, 0.12f, 1);
    auto& thinking = bubbleObject.AddComponent<Codes::Levels::Common::Bubbles::Base::ThinkingBubble>();
    thinking.subBubbleOutline0 = &disc("l102_thought_small_outline", b, {-1.9f, -1.5f, 0}, {0.42f, 0.42f}, ink, 10);
    thinking.subBubble0 = &disc("l102_thought_small_white", b, {-1.9f, -1.5f, 0}, {0.3f, 0.3f}, Color::white(), 11);
    thinking.subBubbleOutline1 = &disc("l102_thought_mid_outline", b, {-1.5f, -0.9f, 0}, {0.62f, 0.62f}, ink, 10);
    thinking.subBubble1 = &disc("l102_thought_mid_white", b, {-1.5f, -0.9f, 0}, {0.46f, 0.46f}, Color::white(), 11);
    auto& main = Place("MainBubble", b, {0, 0.6f, 0});
    thinking.mainBubbleOutline = &disc("l102_thought_main_outline", &main.transform(), {0, 0, 0}, {3.4f, 2.6f}, ink, 12);
    thinking.mainBubble = &main.transform();
    Flat("l102_thought_main_white", &main.transform(), {0, 0, 0}, {3.3f, 2.5f}, Color::white(), 13);
    thinking.outlineWidth = 0.1f;
    day.adamThinkingBubble = &thinking;
    return main.transform();
}

// The day's three pictures (hiking with its night, the movie, shopping) and the places they slide
// between inside the main bubble.
void PlaceDayPictures(DayEventMiniGameController& day, engine::Transform* m) {
    day.leftTarget = &Place("DayLeftTarget", m, {-3.4f, 0, 0}).transform();
    day.centerTarget = &Place("DayCenterTarget", m, {0, 0, 0}).transform();
    day.rightTarget = &Place("DayRightTarget", m, {3.4f, 0, 0}).transform();
    // Only the picture inside the bubble shows: the pictures are cut at the bubble's paper, so one
    // sliding in or out is seen entering or leaving it.
    auto& mask = Place("DayPictureMask", m, {0, 0, 0}).AddComponent<engine::SpriteMask>();
    mask.SetSprite(PaperShape("l102_thought_paper_mask", {3.2f, 2.4f}));
    mask.SetCustomRangeActive(true);
    mask.SetBackSortingOrder(kOrder + 13);
    mask.SetFrontSortingOrder(kOrder + 19);
    struct Shape {
        const char* name;
        Vector3 at;
        Vector2 size;
        Color color;
    };
    auto group = [&](const std::string& name, const Vector3& at, std::initializer_list<Shape> shapes) -> engine::Transform& {
        auto& g = Place(name, m, at);
        int order = 14;
        for (const Shape& shape : shapes)
            Flat(shape.name, &g.transform(), shape.at, shape.size, shape.color, order++).SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        return g.transform();
    };
    // Hiking: a sky, a green hill and the sun; the movie: a dark hall, its screen and a row of
    // seats; shopping: a shop window with a bag and its handle.
    auto& hiking = group("HikingGroup", {0, 0, 0},
                         {{"l102_day_hiking_sky", {0, 0, 0}, {3.0f, 2.2f}, Color(0.6f, 0.8f, 0.95f, 1)},
                          {"l102_day_hiking_hill", {0, -0.6f, 0}, {3.0f, 1.0f}, Color(0.4f, 0.68f, 0.35f, 1)},
                          {"l102_day_hiking_sun", {0.9f, 0.6f, 0}, {0.5f, 0.5f}, Color(1.0f, 0.85f, 0.3f, 1)}});
    day.hikingGroupTransform = &hiking;
    auto& night = Place("HikingNight", &hiking, {0, 0, 0});
    Flat("l102_day_hiking_night_sky", &night.transform(), {0, 0.5f, 0}, {3.0f, 1.2f}, Color(0.12f, 0.14f, 0.3f, 1), 17)
        .SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    Flat("l102_day_hiking_moon", &night.transform(), {-0.9f, 0.6f, 0}, {0.4f, 0.4f}, Color(0.95f, 0.95f, 0.85f, 1), 18)
        .SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    day.movieGroupTransform = &group("MovieGroup", {3.4f, 0, 0},
                                     {{"l102_day_movie_hall", {0, 0, 0}, {3.0f, 2.2f}, Color(0.2f, 0.12f, 0.16f, 1)},
                                      {"l102_day_movie_screen", {0, 0.35f, 0}, {2.2f, 1.0f}, Color(0.92f, 0.92f, 0.85f, 1)},
                                      {"l102_day_movie_seats", {0, -0.7f, 0}, {2.6f, 0.4f}, Color(0.75f, 0.2f, 0.25f, 1)}});
    day.shoppingGroupTransform = &group("ShoppingGroup", {-3.4f, 0, 0},
                                        {{"l102_day_shopping_window", {0, 0, 0}, {3.0f, 2.2f}, Color(0.98f, 0.9f, 0.8f, 1)},
                                         {"l102_day_shopping_bag", {0, -0.2f, 0}, {1.2f, 1.1f}, Color(0.9f, 0.5f, 0.25f, 1)},
                                         {"l102_day_shopping_handle", {0, 0.5f, 0}, {0.6f, 0.3f}, Color(0.5f, 0.28f, 0.14f, 1)}});
    auto& animator = hiking.gameObject().AddComponent<engine::Animator>();
    animator.SetController(HikingController());
    day.hikingAnimator = &animator;
    day.movieIcon = Picture("l102_icon_movie_ticket", kIconSize);
}

void PlaceDayActivity(const Stage& frame) {
    auto& day = MiniGameRoot<DayEventMiniGameController>("DayActivityMiniGame", frame, EMiniGame::DayActivity, kDayActivityDuration, EMiniGame::Grocery2,
                                                         EBackground::Store);
    auto* d = &day.transform();
    Flat("l102_vickey_body_purple", d, {2.8f, -1.6f, 0}, {1.4f, 2.8f}, Color(0.6f, 0.4f, 0.75f, 1), 0);
    Flat("l102_adam_body_teal", d, {-2.8f, -1.6f, 0}, {1.4f, 3.0f}, Color(0.25f, 0.55f, 0.6f, 1), 0);
    Scenes::Templates::MangaBubbleLook look;
    auto& question = Scenes::Templates::MangaBubble("VickeyTalkingBubble", d, {1.8f, 1.8f, 0}, {3.2f, 1.4f}, kOrder + 20, look);
    Label("VickeyQuestionText", question.inBubbleContainer.get(), {0, 0, 0}, "What shall we do today?", 3.5f, {3.0f, 1.2f}, kOrder + 23,
          Color(0.1f, 0.1f, 0.12f, 1));
    day.vickeyTalkingBubble = &question;
    // The three pictures slide within the main bubble; only the one at the centre is inside it.
    PlaceDayPictures(day, &PlaceAdamThinkingBubble(day, d));
}

void PlaceShopping(const Stage& frame) {
    auto& shop =
        MiniGameRoot<ShoppingMiniGameController>("ShoppingMiniGame", frame, EMiniGame::Shopping, kShoppingDuration, EMiniGame::Grocery2, EBackground::Store);
    auto* s = &shop.transform();
    // The shop is the inner split's second view: drawn only where the split has opened.
    const auto secondView = SecondViewMaterial(frame);
    Flat("l102_shop_counter_wood", s, {0, 0.2f, 0}, {7.6f, 0.3f}, Color(0.6f, 0.45f, 0.3f, 1), kOverSplit + 0).SetMaterial(secondView);
    const char* names[] = {"LeftBag", "CenterBag", "RightBag"};
    const Color colors[] = {Color(0.85f, 0.3f, 0.4f, 1), Color(0.35f, 0.5f, 0.85f, 1), Color(0.95f, 0.75f, 0.25f, 1)};
    engine::Transform* bags[3];
    for (int i = 0; i < 3; ++i) {
        const float x = -2.4f + 2.4f * static_cast<float>(i);
        auto& bag = Place(names[i], s, {x, 1.1f, 0});
        Flat(std::string("l102_bag_") + names[i], &bag.transform(), {0, 0, 0}, {1.4f, 1.4f}, colors[i], kOverSplit + 1).SetMaterial(secondView);
        bags[i] = &bag.transform();
    }
    shop.leftBagTransform = bags[0];
    shop.centerBagTransform = bags[1];
    shop.rightBagTransform = bags[2];
    auto& vickey = Place("VickeyHand", s, {0, 3.0f, 0});
    Flat("l102_vickey_hand_skin", &vickey.transform(), {0, 0.3f, 0}, {0.7f, 0.9f}, Color(0.98f, 0.82f, 0.7f, 1), kOverSplit + 5).SetMaterial(secondView);
    shop.vickeyHand = &vickey.transform();
    auto& adam = Place("AdamHand", s, {-2.6f, -2.2f, 0});
    Flat("l102_adam_hand_skin", &adam.transform(), {0, 0, 0}, {1.0f, 0.8f}, Color(0.95f, 0.78f, 0.62f, 1), kOverSplit + 5).SetMaterial(secondView);
    shop.adamHand = &adam.transform();
    auto& bubble = Place("ObjectionBubble", s, {-1.2f, -1.2f, 0});
    Flat("l102_objection_bubble_white", &bubble.transform(), {0, 0, 0}, {2.4f, 1.0f}, Color::white(), kOverSplit + 20).SetMaterial(secondView);
    Label("ObjectionText", &bubble.transform(), {0, 0, 0}, "Too much!", 4.0f, {2.2f, 0.8f}, kOrder + kOverSplit + 21, Color(0.75f, 0.1f, 0.1f, 1));
    shop.objectionBubble = &bubble.transform();
    shop.bagIcon = Picture("l102_icon_shopping_bag", kIconSize);
    shop.bagPrice = kBagPrice;
}

}  // namespace

void PlaceBranchMiniGames(const Stage& stage) {
    PlaceGas(stage);
    PlaceDonation(stage);
    PlacePhoneReplacement(stage);
    PlaceDayActivity(stage);
    PlaceShopping(stage);
}

}  // namespace Scenes::L102
