// The battle of "L028". The fight layout: the kitchen fades to a dark arena with hexagons, Adam
// slides left and Mom and Dad right, Adam's panel rises from below (his health and mana bars, the
// bonus signs, the shield and heart icons, the two-by-two action grid with its arrow and the item
// bag above it) and Mom's comes down from above (her two long bars). Every picture is a stand-in
// named after what it shows.
#include "scenes/L028/L028Battle.h"

#include <memory>
#include <string>

#include "Codes/Levels/L028/Container/ViewController/AdamTurnBaseController.h"
#include "Codes/Levels/L028/Container/ViewController/HurtEffectController.h"
#include "Codes/Levels/L028/Container/ViewController/MomTurnBaseController.h"
#include "Codes/Levels/L028/RpgInputController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"

namespace Scenes::L028 {

namespace {

using namespace Codes::Levels::L028;
using namespace Codes::Levels::L028::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;

const Color kInk(0.12f, 0.12f, 0.15f, 1);
// Base sorting order for both panels, with the parts stacked in small steps above it: plates at
// 60, bar tracks at 61, bar fills and action buttons at 62, signs, icons and button labels at 63,
// the action arrow at 64, the bag from 65 to 67. A new part needs a step between what it covers
// and what covers it.
constexpr int kPanelOrder = 60;

// A bar of `fullWidth` x `height` growing to the right from its object's origin (its width is
// the renderer's size), on a dark track of the same size.
engine::SpriteRenderer& Bar(const std::string& name, engine::Transform& parent, const Vector3& at, float fullWidth, float height,
                            const Color& color) {
    // A function-level static, so the small white texture is painted on the first call and shared
    // by the later bars; their colours come from the renderers' tint.
    static const std::shared_ptr<engine::Texture2D> white =
        Scenes::Templates::PaintedPicture("l028_bar_plain", 8, 8, [](int, int, int, int) { return Color::white(); });
    auto& track = Place(name + "Track", &parent, at);
    auto& back = track.AddComponent<engine::SpriteRenderer>();
    // The pivot {0, 0.5} sits at the middle of the left edge, so changing the width moves the
    // right end and leaves the left end in place. Eight pixels at 8 pixels per unit give a sprite
    // one unit square before it is sized.
    back.SetSprite(engine::Sprite::Create(white, {0, 0, 8, 8}, {0.0f, 0.5f}, 8.0f));
    back.SetDrawMode(engine::SpriteDrawMode::Sliced);
    back.SetSize({fullWidth, height});
    back.SetColor(Color(0.05f, 0.05f, 0.08f, 1));
    back.SetSortingOrder(kPanelOrder + 1);
    // The fill is a sibling of the track at the same spot, not its child, so resizing the fill
    // leaves the dark track at full length. The fill is what gets returned; its sorting order, one
    // above the track's, keeps it visible.
    auto& go = Place(name, &parent, at);
    auto& bar = go.AddComponent<engine::SpriteRenderer>();
    bar.SetSprite(engine::Sprite::Create(white, {0, 0, 8, 8}, {0.0f, 0.5f}, 8.0f));
    bar.SetDrawMode(engine::SpriteDrawMode::Sliced);
    bar.SetSize({fullWidth, height});
    bar.SetColor(color);
    bar.SetSortingOrder(kPanelOrder + 2);
    return bar;
}

// Adam's item effects: each of the three states pops a glow of its own around him.
std::shared_ptr<engine::AnimatorController> ItemEffectsController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L028ItemEffects");
    auto& layer = controller->AddLayer("Base Layer");
    auto none = std::make_shared<engine::AnimationClip>("None", 1.0f, true);
    layer.AddState("None", none);
    // Builds one state that plays once and falls back to "None". The glow name is the path the
    // curves animate, relative to the Animator's object, so it must match a child placed under
    // "ItemEffects" in BuildAdamSide.
    auto effect = [&](const char* state, const char* glow) {
        auto clip = std::make_shared<engine::AnimationClip>(state, 0.6f, false);
        // The glow grows from nothing to 3.4 wide and 4.4 tall in 0.2 seconds, then takes 0.4
        // seconds to shrink. Ending on 0 matters because "None" has no curves in this controller
        // to hide the glow afterwards.
        clip->SetCurve(glow, P::LocalScaleX, {{0, 0}, {0.2f, 3.4f}, {0.6f, 0}});
        clip->SetCurve(glow, P::LocalScaleY, {{0, 0}, {0.2f, 4.4f}, {0.6f, 0}});
        auto& s = layer.AddState(state, clip);
        auto& back = s.AddTransition("None");
        // The transition has no condition; it waits for the exit time, where 1.0 means one full
        // pass of the clip, here 0.6 seconds.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    };
    // The state names come from the turn controller's own constants, so renaming one there carries
    // over to the animator.
    effect(AdamTurnBaseController::healthBonusState, "HealGlow");
    effect(AdamTurnBaseController::attackBonusState, "AttackGlow");
    effect(AdamTurnBaseController::defendBonusState, "DefendGlow");
    return controller;
}

// The hit splash on Adam: "ANM_AttackSplash" pops the star and it vanishes again.
std::shared_ptr<engine::AnimatorController> AdamSplashController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L028AdamSplash");
    auto& layer = controller->AddLayer("Base Layer");
    auto none = std::make_shared<engine::AnimationClip>("None", 1.0f, true);
    // The idle clip pins the star's scale at 0 from its first key to its last, so the star stays
    // out of sight while this state loops.
    none->SetCurve("Star", P::LocalScaleX, {{0, 0}, {1, 0}});
    none->SetCurve("Star", P::LocalScaleY, {{0, 0}, {1, 0}});
    auto splash = std::make_shared<engine::AnimationClip>("ANM_AttackSplash", 0.4f, false);
    // The star peaks at scale 2.4 after 0.15 seconds and is back at 0 when the clip ends at 0.4,
    // so the step back to "None" shows no jump.
    splash->SetCurve("Star", P::LocalScaleX, {{0, 0}, {0.15f, 2.4f}, {0.4f, 0}});
    splash->SetCurve("Star", P::LocalScaleY, {{0, 0}, {0.15f, 2.4f}, {0.4f, 0}});
    layer.AddState("None", none);
    auto& splashing = layer.AddState("ANM_AttackSplash", splash);
    auto& back = splashing.AddTransition("None");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// A row of three bonus signs, hidden and at scale 0 until a bonus shows one.
engine::Transform& BonusSigns(const std::string& name, engine::Transform& parent, const Vector3& at, const Color& color) {
    auto& row = Place(name, &parent, at);
    for (int i = 0; i < 3; ++i) {
        // Signs stand 0.55 apart and are 0.4 wide, which puts them at 0, 0.55 and 1.1 along the
        // row with gaps of 0.15. They are children of the returned row, so whoever holds the row
        // can reach them through it.
        PlainArea(name + "Sign" + std::to_string(i), &row.transform(), {0.55f * static_cast<float>(i), 0, 0}, {0.4f, 0.4f}, color,
                  kPanelOrder + 3);
    }
    return row.transform();
}

// What the parts of the battle hand to its fighters while it is built.
struct BattleParts {
    // These pointers borrow scene objects and own nothing. They start null, are set by the builder
    // of each part and are read by BuildFighters, after which the struct can go.
    engine::SpriteRenderer* arenaBack = nullptr;
    engine::SpriteRenderer* arenaFloor = nullptr;
    engine::SpriteRenderer* titlePlate = nullptr;
    engine::SpriteRenderer* pagePlate = nullptr;
    engine::GameObject* hexagons = nullptr;
    engine::SpriteRenderer* shield = nullptr;
    Codes::Levels::Common::Bubbles::BaseMangaBubble* bubble = nullptr;
    engine::WorldText* text = nullptr;
    engine::Animator* itemEffects = nullptr;
    engine::Animator* adamSplash = nullptr;
    engine::GameObject* adamPanel = nullptr;
    engine::SpriteRenderer* adamHealth = nullptr;
    engine::SpriteRenderer* adamMana = nullptr;
    engine::Transform* attackSigns = nullptr;
    engine::Transform* defendSigns = nullptr;
    engine::SpriteRenderer* shieldIcon = nullptr;
    engine::SpriteRenderer* heartIcon = nullptr;
    engine::Transform* attackButton = nullptr;
    engine::Transform* defendButton = nullptr;
    engine::Transform* bagButton = nullptr;
    engine::Transform* fleeButton = nullptr;
    engine::SpriteRenderer* arrow = nullptr;
    engine::GameObject* bag = nullptr;
    std::vector<engine::Ref<engine::Transform>> items;
    engine::SpriteRenderer* itemArrow = nullptr;
    engine::GameObject* momPanel = nullptr;
    engine::SpriteRenderer* momHealth = nullptr;
    engine::SpriteRenderer* momMana = nullptr;
};

// The arena behind everything, faded out until the fight layout.
void BuildArena(const BattleSetting& s, BattleParts& p) {
    auto& arena = Place("Arena", &s.content, {0, 0, 0});
    // The arena's layers lie behind the fight from back to front: backdrop -97, floor -96,
    // hexagons -95, title plate -94.
    auto& arenaBack = PlainArea("l028_arena_back_violet", &arena.transform(), {0, 0, 0}, {31.0f, 17.0f}, Color(0.16f, 0.1f, 0.26f, 1), -97);
    auto& arenaFloor =
        PlainArea("l028_arena_floor_indigo", &arena.transform(), {0, -6.0f, 0}, {31.0f, 5.0f}, Color(0.1f, 0.06f, 0.2f, 1), -96);
    // Pale plates under the page's title (top left) and its page number (bottom right), so their
    // dark ink stays readable on the dark arena; they fade with it.
    auto& titlePlate =
        PlainArea("l028_arena_title_plate_lilac", &arena.transform(), {-9.3f, 7.3f, 0}, {12.4f, 2.4f}, Color(0.86f, 0.82f, 0.92f, 1), -94);
    // This plate sits at order 61 instead of with the arena, because Adam's panel plate at 60
    // reaches x = 15 and would cover it: the page plate spans x from 12.5 to 15.5.
    auto& pagePlate =
        PlainArea("l028_arena_page_plate_lilac", &arena.transform(), {14.0f, -7.4f, 0}, {3.0f, 2.2f}, Color(0.86f, 0.82f, 0.92f, 1), kPanelOrder + 1);
    // The hexagons get a holder of their own, so the menu receives one transform for the whole
    // group; they are not in its list of fading renderers.
    auto& hexagons = Place("Hexagons", &arena.transform(), {0, 0, 0});
    const Vector3 hexagonSpots[] = {{-11, 5, 0}, {-5, 6.5f, 0}, {0.5f, 3.5f, 0}, {7, 6, 0}, {12, 2.5f, 0}, {-13, -1, 0}, {10, -2, 0}};
    int h = 0;
    for (const auto& at : hexagonSpots) {
        // The running number keeps the names distinct, from 0 to 6 for the seven spots.
        auto& hexagon = AddProp("l028_arena_hexagon_magenta" + std::to_string(h++), &hexagons.transform(), at, {2.2f, 2.2f}, -95);
        hexagon.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 30.0f));
    }
    p.arenaBack = &arenaBack;
    p.arenaFloor = &arenaFloor;
    p.titlePlate = &titlePlate;
    p.pagePlate = &pagePlate;
    p.hexagons = &hexagons;
}

// Adam's side: the shield around him, his bubble, the item effects and the splash on him.
void BuildAdamSide(const BattleSetting& s, BattleParts& p) {
    // Parented to Adam's figure, like the bubble, glows and splash below, so they move with him
    // when he slides. On him the shield is at order 20, the glows at 21 and the star at 22.
    auto& shield = AddProp("l028_adam_shield_bubble_cyan", &s.adamFigure, {0.2f, 1.0f, 0}, {3.6f, 4.8f}, 20);
    auto& bubble = Scenes::Templates::MangaBubble("AdamBubble", &s.adamFigure, {3.8f, 5.2f, 0}, {6.5f, 1.8f}, 40,
                                                  {.prefix = "l028_adam", .ink = kInk, .cornerX = 0.3f, .sortingLayer = "Front"});
    // The text hangs in the bubble's inner container, so it follows the bubble. It is left without
    // words here; the fighter gets a pointer to it as bubbleText.
    auto& textObject = Place("AdamBubbleText", bubble.InBubbleContainer(), {0, 0, 0});
    auto& text = textObject.AddComponent<engine::WorldText>();
    text.SetFontSize(4);
    text.SetColor(Color(0.1f, 0.3f, 0.7f, 1));
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // Slightly smaller than the 6.5 by 1.8 bubble, leaving a margin of 0.15 at the sides and 0.1
    // above and below.
    text.SetRectSize({6.2f, 1.6f});
    text.SetSortingLayerName("Front");
    text.SetSortingOrder(43);
    auto& effects = Place("ItemEffects", &s.adamFigure, {0, 1.0f, 0});
    // The three glows start with zero size and show once a clip scales them up. Their names are
    // the curve paths used in ItemEffectsController, so rename both together.
    PlainArea("HealGlow", &effects.transform(), {0, 0, 0}, {0, 0}, Color(0.3f, 0.9f, 0.4f, 0.5f), 21);
    PlainArea("AttackGlow", &effects.transform(), {0, 0, 0}, {0, 0}, Color(0.95f, 0.3f, 0.2f, 0.5f), 21);
    PlainArea("DefendGlow", &effects.transform(), {0, 0, 0}, {0, 0}, Color(0.3f, 0.5f, 0.95f, 0.5f), 21);
    // The Animator sits on the parent of the glows because the curve paths name its direct
    // children; the splash below is set up the same way with "Star".
    auto& itemEffects = effects.AddComponent<engine::Animator>();
    itemEffects.SetController(ItemEffectsController());
    auto& adamSplashObject = Place("AdamSplash", &s.adamFigure, {0.5f, 1.5f, 0});
    PlainArea("Star", &adamSplashObject.transform(), {0, 0, 0}, {0, 0}, Color(1.0f, 0.55f, 0.1f, 1), 22);
    auto& adamSplash = adamSplashObject.AddComponent<engine::Animator>();
    adamSplash.SetController(AdamSplashController());
    p.shield = &shield;
    p.bubble = &bubble;
    p.text = &text;
    p.itemEffects = &itemEffects;
    p.adamSplash = &adamSplash;
}

// Adam's panel: bars, signs, icons, the action grid and the item bag.
void BuildAdamPanel(const BattleSetting& s, BattleParts& p) {
    // The panel starts at its home height, and BuildFighters gives the menu the fight height.
    // Everything below is placed relative to the panel, so moving this one transform carries the
    // bars, buttons and bag along.
    auto& adamPanel = Place("AdamInterface", &s.content, {0, kAdamPanelHomeY, 0});
    PlainArea("l028_adam_panel_plate_navy", &adamPanel.transform(), {0, 0, 0}, {30.0f, 3.6f}, Color(0.08f, 0.08f, 0.18f, 0.9f),
              kPanelOrder);
    // The bar starts at -14.4 and ends at -5.1 when full, just short of the shield icon, whose
    // left edge is at -4.7.
    auto& adamHealth = Bar("AdamHealthBar", adamPanel.transform(), {-14.4f, 0.8f, 0}, 9.3f, 0.55f, Color(0.3f, 0.85f, 0.35f, 1));
    auto& adamMana = Bar("AdamManaBar", adamPanel.transform(), {-14.4f, 0.05f, 0}, 9.3f, 0.35f, Color(0.25f, 0.55f, 0.95f, 1));
    auto& attackSigns = BonusSigns("AttackBonusSigns", adamPanel.transform(), {-14.1f, -0.9f, 0}, Color(0.95f, 0.3f, 0.2f, 1));
    auto& defendSigns = BonusSigns("DefendBonusSigns", adamPanel.transform(), {-11.6f, -0.9f, 0}, Color(0.3f, 0.6f, 1.0f, 1));
    auto& shieldIcon = AddProp("l028_icon_shield_steel", &adamPanel.transform(), {-4.3f, 0.6f, 0}, {0.8f, 0.9f}, kPanelOrder + 3);
    // Both icons start inactive; Adam's controller receives their transforms.
    shieldIcon.gameObject().SetActive(false);
    auto& heartIcon = AddProp("l028_icon_heart_pink", &adamPanel.transform(), {-3.2f, 0.6f, 0}, {0.8f, 0.8f}, kPanelOrder + 3);
    heartIcon.gameObject().SetActive(false);
    // Each action's button says what it does, in dark ink on its stand-in.
    auto button = [&](const char* name, const char* text, const Vector3& at) -> engine::Transform& {
        // Buttons are 3.2 wide on centres 4 apart, so 0.8 stays free between columns: the left one
        // spans 0.4 to 3.6, the right one 4.4 to 7.6. The label is a child of the button, one
        // order above it, so it moves with it and stays readable.
        auto& t = AddProp(name, &adamPanel.transform(), at, {3.2f, 1.1f}, kPanelOrder + 2).transform();
        Scenes::Templates::Label("Label", &t, {0, 0, -0.01f}, text, 6, {3.0f, 1.0f}, kPanelOrder + 3, Color(0.08f, 0.08f, 0.14f, 1));
        return t;
    };
    auto& attackButton = button("l028_battle_button_attack_red", "Attack", {2.0f, 0.75f, 0});
    auto& defendButton = button("l028_battle_button_defend_blue", "Defend", {6.0f, 0.75f, 0});
    auto& bagButton = button("l028_battle_button_bag_brown", "Bag", {2.0f, -0.75f, 0});
    auto& fleeButton = button("l028_battle_button_flee_grey", "Flee", {6.0f, -0.75f, 0});
    // The arrow starts level with "Attack" and just left of it, spanning x from -0.4 to 0.2.
    auto& arrow = AddProp("l028_battle_arrow_yellow", &adamPanel.transform(), {-0.1f, 0.75f, 0}, {0.6f, 0.6f}, kPanelOrder + 4);
    // The tan panel, the items and their arrow share this parent, so the bag can be handled as one
    // object.
    auto& bag = Place("Inventory", &adamPanel.transform(), {11.5f, 0.0f, 0});
    PlainArea("l028_bag_panel_tan", &bag.transform(), {0, 0, 0}, {6.8f, 3.0f}, Color(0.75f, 0.62f, 0.42f, 1), kPanelOrder + 5);
    std::vector<engine::Ref<engine::Transform>> items;
    // Names and labels are matched by index, so keep both arrays in the same order and in step
    // with the loop's count of 3. That order also becomes the order of the menu's
    // inventoryButtons.
    const char* itemNames[] = {"l028_item_heal_potion_green", "l028_item_attack_bonus_red", "l028_item_defend_bonus_blue"};
    const char* itemLabels[] = {"Heal", "Attack+", "Defend+"};
    for (int i = 0; i < 3; ++i) {
        // The items land at x = -2.2, 0 and 2.2 within the bag.
        auto& item =
            AddProp(itemNames[i], &bag.transform(), {-2.2f + 2.2f * static_cast<float>(i), 0.35f, 0}, {1.4f, 1.4f}, kPanelOrder + 6).transform();
        Scenes::Templates::Label("Label", &item, {0, 0, -0.01f}, itemLabels[i], 3.2f, {1.36f, 0.6f}, kPanelOrder + 7,
                                 Color(0.08f, 0.08f, 0.14f, 1));
        items.emplace_back(&item);
    }
    // Starts at x = -2.2, directly under the first item.
    auto& itemArrow = AddProp("l028_bag_arrow_yellow", &bag.transform(), {-2.2f, -0.9f, 0}, {0.5f, 0.5f}, kPanelOrder + 6);
    p.adamPanel = &adamPanel;
    p.adamHealth = &adamHealth;
    p.adamMana = &adamMana;
    p.attackSigns = &attackSigns;
    p.defendSigns = &defendSigns;
    p.shieldIcon = &shieldIcon;
    p.heartIcon = &heartIcon;
    p.attackButton = &attackButton;
    p.defendButton = &defendButton;
    p.bagButton = &bagButton;
    p.fleeButton = &fleeButton;
    p.arrow = &arrow;
    p.bag = &bag;
    p.items = items;
    p.itemArrow = &itemArrow;
}

// Mom's panel: her two long bars.
void BuildMomPanel(const BattleSetting& s, BattleParts& p) {
    auto& momPanel = Place("MomInterface", &s.content, {0, kMomPanelHomeY, 0});
    // The plate is shifted right by 6.4 and spans -2.1 to 14.9, while the bars run from -1.7 to
    // 13.67, so they stay on it at full length.
    PlainArea("l028_mom_panel_plate_wine", &momPanel.transform(), {6.4f, 0, 0}, {17.0f, 1.9f}, Color(0.2f, 0.06f, 0.1f, 0.9f),
              kPanelOrder);
    auto& momHealth = Bar("MomHealthBar", momPanel.transform(), {-1.7f, 0.3f, 0}, 15.37f, 0.55f, Color(0.9f, 0.25f, 0.3f, 1));
    auto& momMana = Bar("MomManaBar", momPanel.transform(), {-1.7f, -0.45f, 0}, 15.37f, 0.35f, Color(0.95f, 0.6f, 0.2f, 1));
    p.momPanel = &momPanel;
    p.momHealth = &momHealth;
    p.momMana = &momMana;
}

// The battle's object: the menu on its own input, and the two fighters.
void BuildFighters(const BattleSetting& s, const BattleParts& p) {
    auto& battle = Place("Battle", &s.content, {0, 0, 0});
    // The input component is added before the menu because the menu is given a pointer to it.
    auto& input = battle.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& menu = battle.AddComponent<RpgInputController>();
    menu.isSetMainActor = false;
    menu.inputController = &input;
    menu.adam = &s.adamSide;
    menu.momDadGroup = &s.parents;
    menu.adamInterface = &p.adamPanel->transform();
    menu.momInterface = &p.momPanel->transform();
    menu.arrow = &p.arrow->transform();
    menu.attackButton = p.attackButton;
    menu.defendButton = p.defendButton;
    // The bag button fills the menu's healButton slot; healing is one of the items inside the bag.
    menu.healButton = p.bagButton;
    menu.fleeButton = p.fleeButton;
    menu.inventoryArrow = &p.itemArrow->transform();
    menu.hexagonHolder = &p.hexagons->transform();
    for (auto* r : s.homeBackgrounds) menu.homeBackgroundRenderers.emplace_back(r);
    // Both plates are listed with the arena's back and floor so they fade along with them; a new
    // arena picture that should fade belongs in this list too.
    menu.fightBackgroundRenderers = {p.arenaBack, p.arenaFloor, p.titlePlate, p.pagePlate};
    menu.inventoryButtons = p.items;
    menu.adamFightPositionX = kAdamFightX;
    menu.momFightPositionX = kMomFightX;
    menu.adamInterfaceFightPositionY = kAdamPanelFightY;
    menu.momInterfaceFightPositionY = kMomPanelFightY;

    // Both fighters are components of the same object as the menu. No pointer between the three is
    // set here.
    auto& adam = battle.AddComponent<AdamTurnBaseController>();
    adam.healthBar = p.adamHealth;
    adam.manaBar = p.adamMana;
    adam.defenceShieldRenderer = p.shield;
    adam.talkingBubble = p.bubble;
    adam.bubbleText = p.text;
    adam.shieldIcon = &p.shieldIcon->transform();
    adam.heartIcon = &p.heartIcon->transform();
    adam.inventory = &p.bag->transform();
    adam.attackBonusSigns = p.attackSigns;
    adam.defendBonusSigns = p.defendSigns;
    adam.itemEffectsAnimator = p.itemEffects;
    adam.attackSplashAnimator = p.adamSplash;
    // The balance of the fight is set in this function: Adam's attack amount of 4 is half of Mom's
    // healthMax of 8, and her 2 is a fifth of his 10.
    adam.healthMax = 10.0f;
    adam.manaMax = 1.5f;
    adam.attackAmount = 4.0f;
    adam.healAmount = 3.0f;
    adam.defendAmount = 2.0f;

    auto& mom = battle.AddComponent<MomTurnBaseController>();
    mom.healthBar = p.momHealth;
    mom.manaBar = p.momMana;
    // Mom's bubble, controller and figures come from the setting, unlike Adam's bubble, which is
    // built above.
    mom.talkingBubble = &s.parentsBubble;
    mom.momDadController = &s.momDad;
    mom.momDad = &s.figures;
    mom.healthMax = 8.0f;
    mom.manaMax = 3.0f;
    mom.attackAmount = 2.0f;
    // A violet that stands apart from the red her health bar is built with.
    mom.secondPhaseHealthBarColor = Color(0.65f, 0.2f, 0.85f, 1);
}

// The hit feedback: the content shakes; a red veil over the view flashes on Adam's hits.
void BuildHitFeedback(const BattleSetting& s) {
    // The veil starts fully transparent as well as inactive, and order 120 puts it over the
    // panels. At 33 by 19 it reaches one unit past the arena on each side, which gives it room as
    // it shakes along with the content it is parented to.
    auto& red = PlainArea("l028_hurt_veil_red", &s.content, {0, 0, 0}, {33.0f, 19.0f}, Color(0.9f, 0.05f, 0.05f, 0), 120);
    red.gameObject().SetActive(false);
    // Added to the content object itself and not to "Battle", since the content is what shakes.
    auto& hurt = s.content.gameObject().AddComponent<HurtEffectController>();
    hurt.redHurtEffect = &red;
}

}  // namespace

// The first four builders fill separate fields of the parts and do not read one another's.
// BuildFighters has to follow them, because it dereferences the panels, arrows, icons, bag and
// hexagons, which are null until then. The hit feedback needs no parts.
void BuildBattle(const BattleSetting& s) {
    BattleParts parts;
    BuildArena(s, parts);
    BuildAdamSide(s, parts);
    BuildAdamPanel(s, parts);
    BuildMomPanel(s, parts);
    BuildFighters(s, parts);
    BuildHitFeedback(s);
}

}  // namespace Scenes::L028
