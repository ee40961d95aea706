/*
 * Sets up the fight game in two parts: a "FightGame" object tree that is fully wired and then
 * switched off, and a console outside that tree which stays active. The hero and the thugs come
 * from the same fighter builder, the hero placed directly and the thugs through a template
 * registered under a key, as are the bat and the bun. The spawner holds the spawn places per
 * stage, the flow holds the hero and the spawner, and the console's binding holds all of them
 * together with Adam.
 */
#include "scenes/L044/L044Fight.h"

#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L044/Fight/FightFlow.h"
#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace Scenes::L044 {

namespace {

using namespace Codes::Levels::L044::Fight;
namespace Layer = Brinvale::Constants;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

// Everything here is drawn on this one sorting layer, so the order numbers alone decide what
// covers what: shadows 2, pick-ups 12 and their labels 13, the console 20 and 21, fighters 30, the
// console's label 40.
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;

// A trigger box of a fighter on a child of its own.
template <class TBox>
TBox& FighterBox(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& object = Place(name, parent, at);
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    // As a trigger the box only reports overlaps; the feet capsule is the fighter's one solid
    // shape.
    box.SetIsTrigger(true);
    box.SetSize(size);
    return object.AddComponent<TBox>();
}

// What every fighter is made of: a floating body whose feet meet the train's ends, the mover,
// the skeleton, the identity and the boxes (the hands reach forward, to -x as the art faces).
template <class TFighter>
TFighter& Fighter(engine::GameObject& root, const char* skin, bool enemy) {
    // Heavy enough that the configs' pushes (a heavy blow's lunge, a knockdown's launch) carry a
    // fighter a few steps, not across the train; walking sets the velocity and ignores it.
    auto& body = Scenes::Templates::FloatingBody(root, 6.0f);
    body.SetMass(10.0f);
    auto& feet = Place("Feet", &root.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& capsule = feet.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({0.8f, 0.4f});
    capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
    auto& mover = root.AddComponent<FightSpineFreeMoverController>();
    mover.rb2d = &body;
    // Uncapped at the config's walking speeds (455 x 0.02 = 9.1).
    mover.maxMoveMagnitude = 10.0f;
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        root, {.level = "L044", .skeleton = "Fighter_SkeletonData", .skin = skin, .sortingOrder = 30, .scale = 1.6f, .sortingLayer = kMiddle});
    mover.spineController = spine;
    // Only the shadow's name differs between the two sides; at order 2 it stays beneath the
    // pick-ups as well as the fighters.
    PlainArea(std::string(enemy ? "l044_fight_thug" : "l044_fight_hero") + "_shadow_dark", &root.transform(), {0, 0, 0}, {1.3f, 0.28f},
              Color(0.3f, 0.3f, 0.34f, 1), 2, kMiddle);
    root.AddComponent<Codes::Levels::Common::Fight::Actor::ActorIdentity>();
    auto& fighter = root.AddComponent<TFighter>();
    fighter.isEnemy = enemy;
    fighter.moverController = &mover;
    fighter.isSetMainActor = false;
    FighterBox<Codes::Levels::Common::Fight::ActionBox::HitBox>("HitBox", &root.transform(), {0, 1.3f, 0}, {1.0f, 2.4f});
    // Both attack boxes reach past the body: this one spans x -1.65 to -0.35 and the other hand's
    // -1.75 to -0.25, while the hit box ends at -0.5. Each therefore also overlaps the fighter's
    // own hit box a little.
    fighter.mainAttackBox = &FighterBox<FightAttackBox>("MainHandBox", &root.transform(), {-1.0f, 1.6f, 0}, {1.3f, 0.7f});
    fighter.otherHandAttackBox = &FighterBox<FightAttackBox>("OtherHandBox", &root.transform(), {-1.0f, 1.4f, 0}, {1.5f, 0.8f});
    FighterBox<FightInteractableBox>("InteractBox", &root.transform(), {0, 0.2f, 0}, {1.2f, 0.6f});
    return fighter;
}

// Registers each template only when its key is not found yet, so building the scene again keeps
// the first registration.
void RegisterFightTemplates() {
    if (!engine::Prefab::Find("L044/Fight/Thug"))
        engine::Prefab::Register("L044/Fight/Thug", [](engine::GameObject& root) { Fighter<FightEnemyActorController>(root, "Fighter_Thug", true); });
    const struct {
        const char* key;
        const char* look;
        Vector2 size;
        bool weapon;
    } items[2] = {{"L044/Fight/Bat", "l044_fight_bat_wood", {1.2f, 0.22f}, true}, {"L044/Fight/Bun", "l044_fight_bun_golden", {0.55f, 0.4f}, false}};
    for (const auto& item : items) {
        if (engine::Prefab::Find(item.key)) continue;
        // The item is captured by copy because the array is gone once this function returns, while
        // the builder is kept for later spawns. The copied text pointers stay valid, as they point
        // to string literals.
        engine::Prefab::Register(item.key, [item](engine::GameObject& root) {
            // The pick-up is its own picture (the box fades it when it is taken).
            root.SetLayer(Layer::LayerId::Interactables);
            auto& sprite = root.AddComponent<engine::SpriteRenderer>();
            // The placeholder is asked for at a hundred times the world size: the bat's 1.2 x 0.22
            // becomes 120 x 22.
            sprite.SetSprite(engine::Sprite::CreatePlaceholder(item.look, {item.size.x * 100.0f, item.size.y * 100.0f}));
            sprite.SetSortingLayerName(kMiddle);
            sprite.SetSortingOrder(12);
            // The trigger reaches 0.2 past the picture on each side, so the bat's is 1.6 x 0.62
            // and the bun's 0.95 x 0.8.
            Scenes::Templates::Trigger(root, item.size + Vector2{0.4f, 0.4f});
            Scenes::Templates::Label(std::string(item.look) + "_label", &root.transform(), {0, 0.6f, 0}, item.weapon ? "Bat" : "Bun", 3.5f,
                                     {2.0f, 0.6f}, 13, Color(0.12f, 0.12f, 0.16f, 1))
                .SetSortingLayerName(kMiddle);
            if (item.weapon)
                root.AddComponent<WeaponItemBox>();
            else
                root.AddComponent<FoodItemBox>();
        });
    }
}

// Makes one child per place, named with a running number from 0, and stores their transforms in
// the order of the list. The point itself sits at its parent's origin, so the places read as
// positions relative to that parent.
StageSpawnPoint& SpawnPoint(const std::string& name, engine::Transform* parent, std::initializer_list<Vector3> places) {
    auto& object = Place(name, parent, {0, 0, 0});
    auto& point = object.AddComponent<StageSpawnPoint>();
    int i = 0;
    for (const Vector3& at : places) point.points.emplace_back(&Place(name + "_" + std::to_string(i++), &object.transform(), at).transform());
    return point;
}

}  // namespace

// The binding keeps Adam's address, so he must outlive the console. The templates are registered
// first, so their keys exist before anything can spawn from them.
void BuildFightGame(Codes::Levels::L044::WaitInSubwayMainActorController& adam) {
    RegisterFightTemplates();
    auto& root = engine::GameObject::Create("FightGame");

    auto& heroObject = Place("Hero", &root.transform(), kFightHeroStart);
    heroObject.SetLayer(Layer::LayerId::Player);
    auto& input = heroObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& hero = Fighter<FightHeroActorController>(heroObject, "Fighter_Hero", false);
    // Only the hero is given an input; the thug template leaves its fighter without one.
    hero.inputController = &input;

    auto& spawnerObject = Place("StageSpawner", &root.transform(), {0, 0, 0});
    auto& spawner = spawnerObject.AddComponent<StageSpawnController>();
    auto* s = &spawnerObject.transform();
    const float ex = kFightEnemySpawnX;
    // Entry 0 is stage 1, with two places, and entry 1 is stage 2, with three. All share x 6.4, to
    // the left of the hero's start at 12.6, which is the way the art faces, and their y values
    // stay inside the floor band of -6.8 to -3.6.
    spawner.stageEnemySpawnPoints = {&SpawnPoint("Stage1Enemies", s, {{ex, -4.6f, 0}, {ex, -5.6f, 0}}),
                                     &SpawnPoint("Stage2Enemies", s, {{ex, -4.4f, 0}, {ex, -5.2f, 0}, {ex, -6.0f, 0}})};
    spawner.stageWeaponSpawnPoints = {&SpawnPoint("Stage1Weapons", s, {{9.2f, -6.4f, 0}}), &SpawnPoint("Stage2Weapons", s, {{9.2f, -6.4f, 0}, {7.6f, -6.4f, 0}})};
    // Stage 2's bats and buns alternate along the front of the floor without overlapping: the
    // bats' triggers at 7.6 and 9.2 just meet at 8.4, and the buns' at 6.0 and 10.6 end at 6.475
    // and start at 10.125.
    spawner.stageFoodSpawnPoints = {&SpawnPoint("Stage1Food", s, {{7.4f, -6.4f, 0}}), &SpawnPoint("Stage2Food", s, {{6.0f, -6.4f, 0}, {10.6f, -6.4f, 0}})};

    auto& flowObject = Place("FightFlow", &root.transform(), {0, 0, 0});
    auto& flow = flowObject.AddComponent<FightFlowController>();
    flow.heroPlayer = &hero;
    flow.stageController = &spawner;
    // Switched off last, once the whole tree is built and wired. The console below has no parent,
    // so it does not go dark with it.
    root.SetActive(false);

    // The console Adam plays the fight on.
    auto& console = Place("FightConsole", nullptr, kFightConsole);
    console.SetLayer(Layer::LayerId::Interactables);
    PlainArea("l044_fight_console_dark", &console.transform(), {0, 0.2f, 0}, {0.8f, 0.45f}, Color(0.18f, 0.2f, 0.26f, 1), 20, kMiddle);
    PlainArea("l044_fight_console_screen_green", &console.transform(), {0, 0.22f, 0}, {0.45f, 0.28f}, Color(0.45f, 0.85f, 0.5f, 1), 21, kMiddle);
    // Raised by 0.3, the trigger covers y -0.2 to 0.8 around the console's origin, which takes in
    // the whole picture but not the label below.
    Scenes::Templates::Trigger(console, {1.2f, 1.0f}).SetOffset({0, 0.3f});
    Scenes::Templates::Label("FightConsoleLabel", &console.transform(), {0, -0.45f, 0}, "Fight game", 4.5f, {3.6f, 0.8f}, 40,
                             Color(0.12f, 0.12f, 0.16f, 1))
        .SetSortingLayerName(kMiddle);
    auto& binding = console.AddComponent<FightGameBinding>();
    binding.hintIconKeyName = "Grab";
    binding.fightRoot = &root;
    binding.flow = &flow;
    binding.spawner = &spawner;
    binding.hero = &hero;
    binding.adam = &adam;
}

}  // namespace Scenes::L044
