// The fight boxes in a live 2D world: an attack box reports a hit once per start of overlap and
// only on hit boxes of another fighter of the other side; interactable boxes sort what they touch;
// scale, close and fade; the attack frame command re-sends the frame in its container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Fight/ActionBox/ActionBox.h"
#include "Codes/Levels/Common/Fight/Actor/ActorIdentity.h"
#include "Codes/Levels/Common/Fight/Command/AttackFrameCommand.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace Codes::Levels::Common::Fight;
using ActionBox::AttackFrame;
using ActionBox::EActionBoxType;
using AnyBox = Codes::Levels::Common::Fight::ActionBox::ActionBox;

namespace {

class RecordingAttackBox : public ActionBox::AttackBox {
public:
    ENGINE_TYPE_NAME(RecordingAttackBox)
    std::vector<AttackFrame> frames;

protected:
    void OnAttackHit(const AttackFrame& frame) override { frames.push_back(frame); }
};

class RecordingInteractableBox : public ActionBox::InteractableBox {
public:
    ENGINE_TYPE_NAME(RecordingInteractableBox)
    std::vector<std::string> touched;

protected:
    void OnWeaponItemEnter(AnyBox& box) override { touched.push_back("weapon:" + box.gameObject().name()); }
    void OnFoodItemEnter(AnyBox& box) override { touched.push_back("food:" + box.gameObject().name()); }
    void OnOtherBoxEnter(AnyBox& box) override { touched.push_back("other:" + box.gameObject().name()); }
};

// Item boxes of the level, reduced to their kind.
template <EActionBoxType Kind>
class ItemBox : public ActionBox::ActionBox {
public:
    ENGINE_TYPE_NAME(ItemBox)

protected:
    void AssignBoxType() override { actionBoxType = Kind; }
};

struct Boxes : ::testing::Test {
    engine::HeadlessEngine e;

    // A fighter root at `at` with its identity.
    Actor::ActorIdentity& Fighter(const std::string& id, bool enemy, engine::Vector3 at) {
        auto& go = engine::GameObject::Create(id);
        go.transform().SetPosition(at);
        auto& identity = go.AddComponent<Actor::ActorIdentity>();
        identity.SetIdentity(id, enemy);
        return identity;
    }
    // A box of type T on a child of the fighter, a 1 x 1 trigger at world `at`; `moving` boxes
    // carry a kinematic body so their pairs count.
    template <class T>
    T& Box(Actor::ActorIdentity& owner, const std::string& name, engine::Vector3 at, bool moving = false) {
        auto& go = engine::GameObject::Create(name, &owner.transform());
        go.transform().SetPosition(at);
        if (moving) go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& collider = go.AddComponent<engine::BoxCollider2D>();
        collider.SetSize({1, 1});
        collider.SetIsTrigger(true);
        go.AddComponent<MorvLib::EditorToolbox::ColliderGizmo>();
        T& box = go.AddComponent<T>();
        box.SetIdentity(owner);
        return box;
    }
};

}  // namespace

TEST_F(Boxes, AnAttackReportsOnlyOnHitBoxesOfAnotherFighterOfTheOtherSide) {
    auto& hero = Fighter("hero", false, {0, 0, 0});
    auto& ally = Fighter("ally", false, {-4, 0, 0});
    auto& enemy = Fighter("enemy", true, {3, 0, 0});
    auto& fist = Box<RecordingAttackBox>(hero, "Fist", {1, 0, 0}, true);
    // Everything overlaps the fist; only the enemy's body counts.
    Box<ActionBox::HitBox>(hero, "OwnBody", {1, 0, 0});
    Box<ActionBox::HitBox>(ally, "AllyBody", {1, 0, 0});
    auto& enemyBody = Box<ActionBox::HitBox>(enemy, "EnemyBody", {1.2f, 0.1f, 0});
    Box<RecordingAttackBox>(enemy, "EnemyFist", {1, 0, 0});
    Box<ActionBox::InteractableBox>(enemy, "EnemyHands", {1, 0, 0});
    // Same id as the attacker on the other side: still the attacker's own body.
    auto& mirror = Fighter("mirror", true, {5, 0, 0});
    Box<ActionBox::HitBox>(mirror, "MirrorBody", {1, 0, 0}).entityID = "hero";
    fist.SetCurrentDamageValue(12);
    fist.SetCurrentStateType(4);

    e.step(10);
    ASSERT_EQ(fist.frames.size(), 1u) << "one report for one start of overlap";
    const AttackFrame& f = fist.frames[0];
    EXPECT_EQ(f.sourceEntityID, "hero");
    EXPECT_EQ(f.targetEntityID, "enemy");
    EXPECT_EQ(f.damageValue, 12);
    EXPECT_EQ(f.stateType, 4);
    EXPECT_EQ(f.sourcePosition, (engine::Vector3{0, 0, 0}));  // the fighters, not the boxes
    EXPECT_EQ(f.targetPosition, (engine::Vector3{3, 0, 0}));
    EXPECT_EQ(f.attackBoxPosition, (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(f.hitBoxPosition, (engine::Vector3{1.2f, 0.1f, 0}));
    EXPECT_EQ(enemyBody.actionBoxType, EActionBoxType::Hit);
    EXPECT_EQ(fist.actionBoxType, EActionBoxType::Attack);

    // Out and in again: a new start of overlap, a new report with what was set last.
    fist.transform().SetPosition({1, 10, 0});
    e.step(2);
    fist.SetCurrentDamageValue(30);
    fist.transform().SetPosition({1, 0, 0});
    e.step(3);
    ASSERT_EQ(fist.frames.size(), 2u);
    EXPECT_EQ(fist.frames[1].damageValue, 30);

    // A closed box hears nothing, even on a new overlap.
    fist.transform().SetPosition({1, 10, 0});
    e.step(2);
    fist.CloseCollider();
    fist.transform().SetPosition({1, 0, 0});
    e.step(3);
    EXPECT_EQ(fist.frames.size(), 2u);
    EXPECT_TRUE(fist.gameObject().activeSelf());
}

TEST_F(Boxes, AnInteractableBoxSortsWhatItTouches) {
    auto& hero = Fighter("hero", false, {0, 0, 0});
    auto& hands = Box<RecordingInteractableBox>(hero, "Hands", {0, 0, 0}, true);
    auto& props = Fighter("props", true, {0, 0, 0});
    Box<ItemBox<EActionBoxType::WeaponItem>>(props, "Bat", {0, 0, 0});
    Box<ItemBox<EActionBoxType::FoodItem>>(props, "Apple", {0, 0, 0});
    Box<ActionBox::HitBox>(props, "Body", {0, 0, 0});
    auto& plain = engine::GameObject::Create("NoBox");  // a collider without a box is ignored
    plain.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    e.step(3);
    EXPECT_EQ(hands.touched, (std::vector<std::string>{"weapon:Bat", "food:Apple", "other:Body"}));
}

TEST_F(Boxes, BoxScaleStartsFromTheScaleTheBoxWasCreatedWith) {
    struct Case {
        engine::Vector3 created;
        float x, y;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {{3, 3, 1}, 2, 0.5f, {6, 1.5f, 1}},
        {{3, 3, 4}, 2, 0.5f, {6, 1.5f, 1}},  // z is always 1
        {{-1, 2, 1}, 1, 1, {-1, 2, 1}},
    };
    auto& hero = Fighter("hero", false, {0, 0, 0});
    for (const Case& c : cases) {
        auto& go = engine::GameObject::Create("Box", &hero.transform());
        go.transform().SetLocalScale(c.created);
        auto& box = go.AddComponent<ActionBox::HitBox>();
        box.SetBoxScale(c.x, c.y);
        box.SetBoxScale(c.x, c.y);  // not cumulative
        EXPECT_EQ(go.transform().localScale(), c.expected);
    }
}

TEST_F(Boxes, SetBoxActiveSwitchesComponentColliderGizmoAndObject) {
    auto& hero = Fighter("hero", false, {0, 0, 0});
    auto& fist = Box<RecordingAttackBox>(hero, "Fist", {0, 0, 0}, true);
    fist.SetBoxActive(false);
    EXPECT_FALSE(fist.enabled());
    EXPECT_FALSE(fist.GetCollider2D()->enabled());
    EXPECT_FALSE(fist.colliderGizmo->enabled());
    EXPECT_FALSE(fist.gameObject().activeSelf());
    fist.SetBoxActive(true);
    EXPECT_TRUE(fist.enabled() && fist.GetCollider2D()->enabled() && fist.colliderGizmo->enabled());
    EXPECT_TRUE(fist.gameObject().activeSelf());
}

TEST_F(Boxes, FadeOutEndsWithTheObjectInactiveOnRealTimeAndOnlyWithASprite) {
    auto& hero = Fighter("hero", false, {0, 0, 0});
    auto& bare = Box<ActionBox::HitBox>(hero, "Bare", {0, 0, 0});
    bare.CloseColliderFadeOut(0.2f);
    auto& shown = Box<ActionBox::HitBox>(hero, "Shown", {0, 0, 0});
    auto& sprite = shown.gameObject().AddComponent<engine::SpriteRenderer>();
    shown.CloseColliderFadeOut(0.2f);
    shown.ShowLocalMoveUpAnim(2.0f, 0.2f);
    engine::Time::SetTimeScale(0.0f);  // the fade and the rise ignore the time scale
    e.step(30);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(bare.GetCollider2D()->enabled());
    EXPECT_TRUE(bare.gameObject().activeSelf()) << "no sprite: the collider closes, the object stays";
    EXPECT_FALSE(shown.GetCollider2D()->enabled());
    EXPECT_FLOAT_EQ(sprite.color().a, 0.0f);
    EXPECT_FALSE(shown.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(shown.transform().localPosition().y, 2.0f);
}

namespace {
class FightTestContainer : public MorvLib::MVCContainer::AbstractGameContainer<FightTestContainer> {
public:
    void Init() override {}
};
}  // namespace

TEST_F(Boxes, TheAttackFrameCommandResendsItsFrameInItsContainer) {
    auto& listenerObject = engine::GameObject::Create("Judge");
    auto& judge = listenerObject.AddComponent<Actor::ActorIdentity>();
    std::vector<AttackFrame> heard;
    auto handler = MorvLib::Module::SimpleEvent::SimpleEvent<Event::NotifyAttackFrameArgs>::Create(
        &judge, [&](MorvLib::Module::SimpleEvent::Sender, const Event::NotifyAttackFrameArgs& args) {
            heard.push_back(args.attackFrame);
        });
    auto* container = FightTestContainer::Container();
    container->RegisterEvent(handler);
    AttackFrame frame;
    frame.sourceEntityID = "hero";
    frame.damageValue = 7;
    Command::AttackFrameCommand command(frame);
    container->SendCommand(command);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sourceEntityID, "hero");
    EXPECT_EQ(heard[0].damageValue, 7);
    container->UnRegisterEvent(handler);
    container->Clear();
}
