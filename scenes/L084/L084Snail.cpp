#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L084/Container/ViewController/SnailGameControllers.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "scenes/L084/L084Parts.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L084 {

namespace {
using namespace Scenes::Templates::BuilderNames;
using namespace Codes::Levels::L084::Container::ViewController::SnailGame;
using namespace Codes::Levels::L084::Gameplay::SnailGame;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Place;
using engine::AnimatedProperty;
constexpr int kOrder = 102;
constexpr float kSnailFieldScale = 0.34f;
constexpr float kTrackPeriod = 4.0f;
constexpr int kBillCount = 4;

// The house's sinking: the material's "_SinkClip" has the renderer cut that share of the house
// away from its bottom; this moves the picture down by the same share of its height, so the house
// goes down into the snail's body along a fixed line instead of being eaten away from below.
class L084HouseSink : public engine::Component {
public:
    ENGINE_TYPE_NAME(L084HouseSink)
    engine::Ref<engine::SpriteRenderer> house;
    float height = 1.6f;
    float restY = 0.0f;
    void LateUpdate() override {
        auto* r = house.get();
        if (!r) return;
        auto material = r->material();
        const float sink = material ? material->GetFloat(SnailActorController::kSinkClip) : 0.0f;
        auto p = r->transform().localPosition();
        p.y = restY - sink * height;
        r->transform().SetLocalPosition(p);
    }
};

// The race's fire, its puffs and the snail's trail are drawn at their own size in the world, not
// shrunk with the thought bubble they sit in: while the bubble is shut (or nearly) they are not
// drawn, so a paused fire or a trail left behind does not hang in the air over the bedroom.
class L084DrawnWhileBubbleOpen : public engine::Component {
public:
    ENGINE_TYPE_NAME(L084DrawnWhileBubbleOpen)
    std::vector<engine::Ref<engine::Renderer>> drawn;
    void LateUpdate() override {
        const float scale = std::abs(transform().lossyScale().x);
        openScale_ = std::max(openScale_, scale);
        const bool open = openScale_ > 0.0f && scale >= 0.5f * openScale_;
        if (open == shown_) return;
        shown_ = open;
        for (auto& r : drawn)
            if (auto* p = r.get()) p->SetEnabled(open);
    }

private:
    float openScale_ = 0.0f;
    bool shown_ = true;
};

// The crawl state's scene event: the rainbow trail streams while the snail crawls.
class L084TrailWhileCrawling : public engine::StateMachineBehaviour {
public:
    explicit L084TrailWhileCrawling(engine::Ref<RainbowTrail> trail) : trail_(std::move(trail)) {}
    const char* TypeName() const override { return "L084TrailWhileCrawling"; }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        if (auto* t = trail_.get()) t->ToggleTrail(true);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        if (auto* t = trail_.get()) t->ToggleTrail(false);
    }

private:
    engine::Ref<RainbowTrail> trail_;
};

engine::ParticleSystem& Puff(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color, float rate, bool loop) {
    auto& go = Place(name, parent, at);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = false;
    p.main.loop = loop;
    p.main.duration = 0.5f;
    p.main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    p.main.startSpeed = engine::MinMaxCurve(1.0f, 2.0f);
    p.main.startSize = engine::MinMaxCurve(0.3f, 0.6f);
    p.main.startColor = color;
    p.main.maxParticles = 16;
    p.emission.rateOverTime = rate;
    go.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(kOrder + 9);
    return p;
}

// The track: its sand, the dashes that scroll left, and the snail's lane between its walls.
engine::GameObject& BuildSnailTrack(engine::Transform* t) {
    PlainArea("l084_snail_track_sand", t, {0, 0, 0}, {20.0f, 12.6f}, Color(0.93f, 0.86f, 0.66f, 1), kOrder);
    auto& track = Place("SnailTrack", t, {0, 0, 0});
    for (int i = -1; i <= 2; ++i)
        PlainArea("l084_snail_track_dash_white", &track.transform(), {kTrackPeriod * static_cast<float>(i), -2.6f, 0}, {1.6f, 0.3f},
                  Color(1, 1, 1, 1), kOrder + 1);
    for (const auto& [name, y] : {std::pair{"SnailLaneTop", 3.3f}, std::pair{"SnailLaneBottom", -3.3f}})
        Place(name, t, {0, y, 0}).AddComponent<engine::BoxCollider2D>().SetSize({21.0f, 1.0f});
    for (const auto& [name, x] : {std::pair{"SnailLaneLeft", -7.5f}, std::pair{"SnailLaneRight", 7.5f}})
        Place(name, t, {x, 0, 0}).AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 8.0f});
    return track;
}

// The race's manager, with the fire at the left end and the bills that come in from the right.
SnailGameManagerController& BuildSnailManager(engine::Transform* t, engine::GameObject& track) {
    PlainArea("l084_snail_fire_orange", t, {-9.2f, 0, 0}, {1.6f, 5.0f}, Color(0.98f, 0.5f, 0.15f, 1), kOrder + 2);
    auto& fire = Puff("SnailFire", t, {-9.2f, 1.0f, 0}, Color(1.0f, 0.7f, 0.2f, 1), 12.0f, true);
    auto& burn = Place("BurnTrigger", t, {-9.2f, 0, 0});
    auto& burnBox = Scenes::Templates::Trigger(burn, {1.2f, 6.0f});

    auto& managerObject = Place("SnailGameManager", t, {0, 0, 0});
    auto& manager = managerObject.AddComponent<SnailGameManagerController>();
    manager.fireParticles = &fire;
    manager.burnTrigger = &burnBox;
    manager.trackGroup = &track.transform();
    manager.loopX = -kTrackPeriod;
    manager.spawnPoints.emplace_back(&Place("BillSpawn", t, {9.6f, 0.6f, 0}).transform());
    for (int i = 0; i < kBillCount; ++i) {
        auto& bill = Place("Bill" + std::to_string(i), t, {9.4f, 0.6f, 0});
        auto& body = bill.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        Scenes::Templates::Trigger(bill, {1.2f, 0.7f});
        auto& shadow = PlainArea("l084_bill_shadow_grey", &bill.transform(), {0.1f, -0.9f, 0}, {1.2f, 0.25f}, Color(0.4f, 0.4f, 0.4f, 0.5f), kOrder + 3);
        auto& note = PlainArea("l084_bill_money_green", &bill.transform(), {0, 0, 0}, {1.2f, 0.7f}, Color(0.45f, 0.75f, 0.45f, 1), kOrder + 4);
        auto& money = bill.AddComponent<FlyingMoney>();
        money.moneyRenderer = &note;
        money.shadowRenderer = &shadow;
        money.poofParticles = &Puff("BillPoof", &bill.transform(), {0, 0, 0}, Color(0.9f, 1.0f, 0.9f, 1), 0.0f, false);
        manager.allMoney.emplace_back(&money);
    }
    return manager;
}

// The snail: its body, its house (which sinks), its crawl, the rainbow trail behind it and its
// actor; returns the trail's line.
engine::LineRenderer& BuildSnail(engine::Transform* t, SnailGameManagerController& manager, Codes::Modules::InputSystem::GameInput& input) {
    auto& snailObject = Place("Snail", t, {-4.0f, 0.6f, 0});
    auto& body = Scenes::Templates::FloatingBody(snailObject, 0.0f);
    snailObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.8f);
    auto& pick = Place("SnailPickUp", &snailObject.transform(), {0.6f, 0, 0});
    manager.collectionTrigger = &Scenes::Templates::Trigger(pick, {1.8f, 1.8f});
    PlainArea("l084_snail_body_olive", &snailObject.transform(), {0.4f, -0.5f, 0}, {2.4f, 0.6f}, Color(0.6f, 0.65f, 0.35f, 1), kOrder + 5);
    auto& house = PlainArea("l084_snail_house_purple", &snailObject.transform(), {-0.1f, 0.3f, 0}, {1.6f, 1.6f}, Color(0.55f, 0.35f, 0.7f, 1),
                            kOrder + 5);
    // The house's own material carries its sink ("_SinkClip").
    house.SetSharedMaterial(std::make_shared<engine::Material>());
    auto& sink = snailObject.AddComponent<L084HouseSink>();
    sink.house = &house;
    sink.restY = 0.3f;
    auto still = Scenes::Templates::Clip("L084SnailStill", 1.0f, true);
    still->SetCurve("", AnimatedProperty::LocalScaleY, {{0, 1}, {1, 1}});
    auto crawl = Scenes::Templates::Clip("L084SnailCrawl", 0.5f, true);
    crawl->SetCurve("", AnimatedProperty::LocalScaleY, {{0, 1}, {0.25f, 0.92f}, {0.5f, 1}});
    // The trail behind the snail, streaming while it crawls (the crawl state switches it).
    auto& trailObject = Place("RainbowTrail", t, {0, 0, 0});
    auto& line = trailObject.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetStartWidth(0.12f);
    line.SetEndWidth(0.04f);
    line.SetStartColor(Color(1.0f, 0.3f, 0.3f, 1));
    line.SetEndColor(Color(0.4f, 0.5f, 1.0f, 1));
    line.SetSortingOrder(kOrder + 4);
    line.SetUseWorldSpace(true);
    auto& trail = trailObject.AddComponent<RainbowTrail>();
    trail.trailLine = &line;
    trail.snailTransform = &snailObject.transform();
    trail.shiftDistance = 0.5f;
    auto& animator = snailObject.AddComponent<engine::Animator>();
    const engine::Ref<RainbowTrail> trailRef(&trail);
    animator.SetController(BoolStates("L084Snail", "Moving", "Still", still, "Crawl", crawl,
                                      [trailRef](engine::AnimatorState& on) { on.AddBehaviour<L084TrailWhileCrawling>(trailRef); }));
    auto& mover = snailObject.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &body;
    auto& actor = snailObject.AddComponent<SnailActorController>();
    actor.snailAnimator = &animator;
    actor.smoothMover = &mover;
    actor.houseRenderer = &house;
    actor.houseParticles = &Puff("HouseSparkle", &snailObject.transform(), {0, 0.8f, 0}, Color(0.85f, 0.75f, 1.0f, 1), 0.0f, false);
    actor.inputController = &input;
    return line;
}

}  // namespace

// The race: the track's dashes scrolling left, the fire at the left end, the snail in its lane
// between two walls, and the bills coming in from the right along the lane.
void BuildSnailGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input) {
    auto* t = GameField(content, "SnailField", kSnailFieldScale);
    auto& track = BuildSnailTrack(t);
    auto& manager = BuildSnailManager(t, track);
    auto& line = BuildSnail(t, manager, input);
    auto& drawnWhileOpen = t->gameObject().AddComponent<L084DrawnWhileBubbleOpen>();
    for (auto* r : t->gameObject().GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) drawnWhileOpen.drawn.emplace_back(r);
    drawnWhileOpen.drawn.emplace_back(&line);
}

}  // namespace Scenes::L084
