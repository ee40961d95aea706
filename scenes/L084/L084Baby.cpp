/*
 * Builds the baby minigame as a tree of objects under the bubble's content and wires its
 * controllers together; apart from the note's drift, what moves during play is driven by those
 * controllers and the animators. The manager gets the baby's group, the mouth point, the sway
 * animator and a pool of noises, while the bottle's actor gets its mover, hurt trigger, launch
 * animator and the player's input. Each part is made before the controller that points at it. The
 * note template has to be registered before the spawner looks it up by name.
 */
#include <string>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L084/Container/ViewController/BabyGameControllers.h"
#include "Codes/Levels/L084/Container/ViewController/MiniGameControllers.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "scenes/L084/L084Parts.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L084 {

namespace {
using namespace Scenes::Templates::BuilderNames;
using namespace Codes::Levels::L084::Container::ViewController;
using namespace Codes::Levels::L084::Container::ViewController::BabyGame;
using namespace Codes::Levels::L084::Gameplay::BabyGame;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Place;
using engine::AnimatedProperty;
// Base drawing order of the field. The bubble's outline and cloud sit at 100 and 101, so starting
// at 102 puts the game over them.
constexpr int kOrder = 102;
// Fits the field into its bubble: the 19.6 x 11.6 backdrop becomes 5.88 x 3.48 inside a main
// bubble of 6.2 x 3.8.
constexpr float kBabyFieldScale = 0.3f;
constexpr int kNoiseCount = 8;
// Used both to register the note and to find it again, so the two names cannot drift apart.
constexpr const char* kNoteTemplate = "L084MusicNote";

// A note of the crying: it drifts outward along its own turned x axis and is gone after 1.5 s
// (switched off, so the spawner sends it out again in a later ring).
class L084NoteDrift : public engine::Component {
public:
    ENGINE_TYPE_NAME(L084NoteDrift)
    float speed = 1.2f;
    float lifetime = 1.5f;
    float age = 0.0f;
    // Without this reset a note switched on again would still hold an age of 1.5 or more and go
    // out in its first update.
    void OnEnable() override { age = 0.0f; }
    void Update() override {
        // The note's rotation alone sets its course: turned 90 degrees about z, it drifts straight
        // up. The step is taken on position() and not the local position, so the field's 0.3 scale
        // does not shorten the 1.8 units covered in 1.5 s.
        const engine::Vector3 dir = transform().rotation() * engine::Vector3{1, 0, 0};
        transform().SetPosition(transform().position() + dir * (speed * engine::Time::deltaTime()));
        age += engine::Time::deltaTime();
        if (age >= lifetime) gameObject().SetActive(false);
    }
};

// Fills a note's root object when the template is built. The drift sits on the root, so switching
// that off hides the picture under it too.
void BuildNote(engine::GameObject& root) {
    PlainArea("l084_music_note_violet", &root.transform(), {0, 0, 0}, {0.3f, 0.3f}, Color(0.55f, 0.35f, 0.75f, 1), kOrder + 8);
    root.AddComponent<L084NoteDrift>();
}
}  // namespace

// The baby in its cradle at the left of the bubble, crying its fans of noise to the right; the
// bottle above and behind it, out of every fan's way, kept inside the bubble by four walls.
void BuildBabyGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input) {
    auto* t = GameField(content, "BabyField", kBabyFieldScale);
    PlainArea("l084_baby_nursery_peach", t, {0, 0, 0}, {19.6f, 11.6f}, Color(0.98f, 0.86f, 0.78f, 1), kOrder);
    // The walls' inner faces meet the backdrop's edges: 10.3 less half of 1 is 9.8, half of 19.6,
    // and 6.3 less 0.5 is 5.8, half of 11.6. The walls overlap at the corners, so no gap is left
    // there; change the backdrop's size and these numbers must follow.
    for (const auto& [name, at, size] : {std::tuple{"BabyWallLeft", Vector3{-10.3f, 0, 0}, Vector2{1, 12}},
                                         std::tuple{"BabyWallRight", Vector3{10.3f, 0, 0}, Vector2{1, 12}},
                                         std::tuple{"BabyWallTop", Vector3{0, 6.3f, 0}, Vector2{21, 1}},
                                         std::tuple{"BabyWallBottom", Vector3{0, -6.3f, 0}, Vector2{21, 1}}})
        Place(name, t, at).AddComponent<engine::BoxCollider2D>().SetSize(size);

    auto& group = Place("BabyGroup", t, {-6.5f, -1.0f, 0});
    PlainArea("l084_baby_cradle_pink", &group.transform(), {0, -1.6f, 0}, {4.0f, 1.6f}, Color(0.92f, 0.6f, 0.7f, 1), kOrder + 1);
    auto& wave = Place("BabyWave", &group.transform(), {0, 0, 0});
    PlainArea("l084_baby_face_crying", &wave.transform(), {0, 0, 0}, {2.0f, 2.0f}, Color(0.97f, 0.8f, 0.7f, 1), kOrder + 2);
    PlainArea("l084_baby_mouth_open_red", &wave.transform(), {0.8f, -0.2f, 0}, {0.5f, 0.5f}, Color(0.8f, 0.2f, 0.25f, 1), kOrder + 3);
    auto still = Scenes::Templates::Clip("L084WaveStill", 1.0f, true);
    // A flat curve still writes the angle, so the baby is set upright here instead of keeping the
    // tilt it had when the sway ended.
    still->SetCurve("BabyWave", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 0}});
    auto sway = Scenes::Templates::Clip("L084WaveSway", 1.0f, true);
    // Starts and ends at -8 degrees, so the loop closes without a jump.
    sway->SetCurve("BabyWave", AnimatedProperty::LocalRotationZ, {{0, -8}, {0.5f, 8}, {1, -8}});
    // The animator sits on the group because the curves address the child "BabyWave" by name;
    // rename or move that child and they no longer reach it.
    auto& waveAnimator = group.AddComponent<engine::Animator>();
    // "Sway" is here twice on purpose: first as the bool parameter, then as the name of the state
    // it switches on.
    waveAnimator.SetController(BoolStates("L084BabyWave", "Sway", "Still", still, "Sway", sway));
    // A child of the field, not of the wave, so it stays put while the face sways. The mouth
    // picture's centre is at x -5.7 in field units, which puts this point just past its right
    // edge.
    auto& mouth = Place("BabyMouth", t, {-5.4f, -1.2f, 0});

    auto& managerObject = Place("BabyGameManager", t, {0, 0, 0});
    auto& manager = managerObject.AddComponent<BabyGameManagerController>();
    manager.babyGroup = &group.transform();
    manager.babyMouth = &mouth.transform();
    manager.waveAnimator = &waveAnimator;
    for (int i = 0; i < kNoiseCount; ++i) {
        auto& noiseObject = Place("Noise" + std::to_string(i), t, {0, 0, 0});
        // The picture hangs on its own pivot beside the hit box, so turning the pivot leaves the
        // hit box as it is.
        auto& pivot = Place("NoiseIcon", &noiseObject.transform(), {0, 0, 0});
        PlainArea("l084_noise_wave_orange", &pivot.transform(), {0, 0, 0}, {0.5f, 0.9f}, Color(0.98f, 0.6f, 0.2f, 1), kOrder + 4);
        auto& hitBox = Place("NoiseHitBox", &noiseObject.transform(), {0, 0, 0});
        Scenes::Templates::Trigger(hitBox, {0.6f, 0.6f});
        hitBox.AddComponent<NoiseHitBoxLocator>();
        auto& noise = noiseObject.AddComponent<NoiseProjectile>();
        noise.iconPivot = &pivot.transform();
        manager.noiseProjectiles.emplace_back(&noise);
    }

    // The bottle: its body moved by the smooth mover, its hurt area, and its launch (a spin up and away).
    auto& bottle = Place("Bottle", t, {-8.6f, 3.2f, 0});
    auto& body = Scenes::Templates::FloatingBody(bottle, 0.0f);
    // The solid box that meets the walls. The hurt trigger below is 0.1 larger on each side, so it
    // is reached before the solid box is.
    bottle.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 1.6f});
    auto& hurt = Place("BottleHurt", &bottle.transform(), {0, 0, 0});
    auto& hurtBox = Scenes::Templates::Trigger(hurt, {1.0f, 1.8f});
    // The clips turn this child alone, so the bottle's colliders do not spin with the pictures.
    auto& look = Place("BottleLook", &bottle.transform(), {0, 0, 0});
    PlainArea("l084_bottle_milk_white", &look.transform(), {0, -0.2f, 0}, {0.8f, 1.2f}, Color(0.96f, 0.96f, 0.98f, 1), kOrder + 5);
    PlainArea("l084_bottle_teat_amber", &look.transform(), {0, 0.6f, 0}, {0.4f, 0.4f}, Color(0.9f, 0.7f, 0.35f, 1), kOrder + 5);
    auto rest = Scenes::Templates::Clip("L084BottleRest", 1.0f, true);
    rest->SetCurve("BottleLook", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 0}});
    auto launch = Scenes::Templates::Clip("L084BottleLaunch", 1.0f, false);
    // One full turn, not looped: it ends at 360 degrees, which looks the same as the rest clip's
    // 0, so going back to rest shows no snap.
    launch->SetCurve("BottleLook", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 360}});
    auto& launchAnimator = bottle.AddComponent<engine::Animator>();
    launchAnimator.SetController(
        Scenes::Templates::TriggeredStates("L084Bottle", {rest, launch}, {{"Reset", "L084BottleRest"}, {"Launch", "L084BottleLaunch"}}));
    auto& mover = bottle.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &body;
    auto& actor = bottle.AddComponent<BottleActorController>();
    actor.smoothMover = &mover;
    actor.hurtTrigger = &hurtBox;
    actor.launchAnimator = &launchAnimator;
    actor.inputController = &input;

    // The notes of the crying, sent in rings from over the baby's head while the game runs.
    static const std::shared_ptr<engine::Prefab> note = engine::Prefab::Register(kNoteTemplate, &BuildNote);
    // Under the group but outside the wave, so the source of the notes does not sway. It lies 0.6
    // above the top of the face, which is 2 high around the group's origin.
    auto& spawnerObject = Place("NoteSpawner", &group.transform(), {0, 1.6f, 0});
    auto& spawner = spawnerObject.AddComponent<NoteSpawnerController>();
    spawner.notes.push_back(engine::Prefab::Find(kNoteTemplate));
    spawner.noteBurst = {4, 6};
    (void)note;
}

}  // namespace Scenes::L084
