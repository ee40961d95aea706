/*
 * Runs the zombie dream's bubble, patrols, night clock, shooting view, bullets and zombies, which
 * talk to each other through events and one shared game state. Being caught follows the same path
 * in both phases: the state goes to Busy, the caught command is sent, and a timer later sends the
 * game reset and sets Normal. Each part that hears the reset restores itself from values it stored
 * in Start, so Start has to run before anything moves. The state also gates the work: the night
 * clock halts in Busy, while spawning, chasing, aiming and firing need FPS.
 */
#include "Codes/Levels/L057/Container/ViewController/DreamControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L057/ZombieDreamMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L057::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
namespace tween = engine::tween;

namespace {

// Ties an event handler to its owner's destruction, which lets the handlers below capture this.
// The handler is moved into the registered closure, so the caller need not keep it.
template <class TArgs, class TOwner, class F>
void HearDream(TOwner& owner, F&& handler) {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        owner, SimpleEvent<TArgs>::Create(&owner, [handler = std::forward<F>(handler)](Sender, const TArgs& args) { handler(args); }));
}

void PlayDreamClip(Spine* spine, const char* clip) {
    if (spine) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

}  // namespace

// ---- the dream bubble ----

void DreamBubbleControl::Start() {
    // Main and outline bubbles are paired by index, so unequal lists cannot be matched. The early
    // return leaves the start lists empty and no handler registered.
    if (subBubblesMain.size() != subBubblesOutline.size()) {
        D::Err("ERROR: Bubble Main and Bubble Outline are not the same size!");
        return;
    }
    // An unset bubble still adds an entry, which keeps these lists at the same indexes as
    // subBubblesMain for ResetBubble.
    for (auto& main : subBubblesMain) {
        startPositions_.push_back(main ? main->localPosition() : engine::Vector3{});
        startScales_.push_back(main ? main->localScale() : engine::Vector3{1, 1, 1});
    }
    HearDream<Event::CaughtAdamEventArgs>(*this, [this](const auto&) { ShrinkAndExplode(); });
    HearDream<Event::GameResetEventArgs>(*this, [this](const auto&) { ResetBubble(); });
    SyncOutlines();
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void DreamBubbleControl::SyncOutlines() {
    // The shorter length is used because this can be called even if Start found the lists unequal.
    const size_t n = std::min(subBubblesMain.size(), subBubblesOutline.size());
    for (size_t i = 0; i < n; ++i) {
        auto* main = subBubblesMain[i].get();
        auto* outline = subBubblesOutline[i].get();
        if (!main || !outline) continue;
        outline->SetLocalPosition(main->localPosition());
        // The outline is larger than its bubble by a fixed amount, except at zero. With
        // outlineWidth 0.1 a scale of 1 gives 1.1, but 0 gives 0; adding the width there would
        // leave a small dot after the burst.
        const engine::Vector3 s = main->localScale();
        outline->SetLocalScale(s.x == 0.0f ? engine::Vector3{0, 0, 0}
                                           : engine::Vector3{s.x + outlineWidth, s.y + outlineWidth, s.z + outlineWidth});
    }
}

// Works in two phases: every bubble first shrinks to shrinkSize, then flies outwards while it
// fades to nothing. The delay of the second phase equals the length of the first, so the two scale
// tweens on one bubble follow each other.
void DreamBubbleControl::ShrinkAndExplode() {
    D::Info(engine::Format("L057: the dream bubble {0} bursts", gameObject().name()));
    for (auto& ref : subBubblesMain) {
        auto* main = ref.get();
        if (!main) continue;
        const engine::Vector3 p = main->localPosition();
        const float d = engine::Random::Range(kMinFlight, kMaxFlight);
        const float length = p.magnitude();
        // The flight goes straight away from the parent's origin. A bubble at (3, 4, 0) has length
        // 5 and direction (0.6, 0.8, 0), so a flight of 10 ends at (9, 12, 0). One sitting on the
        // origin has no direction and bursts in place, which also avoids dividing by zero.
        const engine::Vector3 dir = length <= 0.00001f ? engine::Vector3{0, 0, 0} : p / length;
        tween::Scale(*main, engine::Vector3{shrinkSize, shrinkSize, shrinkSize}, kShrinkTime).SetEase(engine::Ease::OutCubic);
        tween::LocalMove(*main, p + dir * d, kBurstTime).SetEase(engine::Ease::Linear).SetDelay(kShrinkTime);
        tween::Scale(*main, engine::Vector3{0, 0, 0}, kBurstTime).SetEase(engine::Ease::OutCubic).SetDelay(kShrinkTime);
    }
}

void DreamBubbleControl::ResetBubble() {
    // The second bound covers the case where Start returned early and stored no start values.
    for (size_t i = 0; i < subBubblesMain.size() && i < startPositions_.size(); ++i) {
        auto* main = subBubblesMain[i].get();
        if (!main) continue;
        // Tweens are killed first, or a burst still running would overwrite the restored position
        // and scale on the next frame.
        tween::Kill(*main);
        main->SetLocalPosition(startPositions_[i]);
        main->SetLocalScale(startScales_[i]);
    }
}

void DreamBubbleControl::OnEndEnter() {
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] {
        // Touches the direct children only; deeper objects keep their tags.
        for (auto* child : transform().children()) child->gameObject().SetTag("Untagged");
    });
}

// ---- the patrol zombies ----

void PatrolEnemyController::Start() {
    spine_ = gameObject().GetComponentInChildren<Spine>(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    // A zombie starts out idle. It patrols once something calls MoveToNextPoint.
    Stop();
}

// Ends both things that can carry a patrol on: the walk tween, and the timer that would start the
// next leg. Killing just the tween would let a pending timer send the zombie off again.
void PatrolEnemyController::Stop() {
    tween::Kill(transform());
    wait_.Dispose();
    PlayDreamClip(spine_.get(), "Idle");
}

void PatrolEnemyController::SetFacing(bool right) {
    facingRight_ = right;
    if (auto* spine = spine_.get()) spine->SetFaceDirection(right ? Spine::Direction::Right : Spine::Direction::Left);
}

void PatrolEnemyController::MoveToNextPoint() {
    // Ends the previous leg first, so two move tweens never compete for this transform.
    Stop();
    if (patrolPoints.empty()) return;
    PlayDreamClip(spine_.get(), "Walk");
    auto* point = patrolPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(patrolPoints.size())))].get();
    const engine::Vector3 from = transform().position();
    // The zombie keeps its own height and takes x and z from the point: from (0, -3, 0) towards
    // (5, 2, 0) it walks to (5, -3, 0). An unset point makes it stay where it is for this leg.
    const engine::Vector3 to = point ? engine::Vector3{point->position().x, from.y, point->position().z} : from;
    // Speed-based, so moveSpeed is units a second: 10 units at speed 2 take 5 s. The next leg
    // starts from a zero-length timer and not inside the completion callback. That keeps a leg of
    // no length from calling itself over and over, and gives Stop something to dispose of.
    tween::Move(transform(), to, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { wait_ = engine::AttachTimer(*this, 0.0f, [this] { MoveToNextPoint(); }); });
    const engine::Vector3 way = to - from;
    const float length = way.magnitude();
    // The same point can be drawn twice in a row; the length is then 0, the division is skipped
    // and the zombie faces left.
    SetFacing(length > 0.0f && way.x / length > 0.0f);
}

// ---- the branch piles and the noise ----

void BranchPile::Start() {
    if (auto* b = bubble.get()) {
        b->gameObject().SetActive(false);
        const engine::Vector3 s = b->localScale();
        // Width starts at 0 because ShowBubble grows it from there; height and depth keep their
        // scene values.
        b->SetLocalScale({0, s.y, s.z});
    }
}

void BranchPile::ShowBubble() {
    auto* b = bubble.get();
    if (!b) return;
    b->gameObject().SetActive(true);
    // Opens for 0.3 s, holds for 0.5 s and closes in 0.05 s, so the object is switched off after
    // 0.85 s. The sequence ends at width 0, ready to be shown again.
    auto sequence = tween::NewSequence();
    sequence.Append(tween::ScaleX(*b, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    sequence.AppendInterval(0.5f);
    sequence.Append(tween::ScaleX(*b, 0.0f, 0.05f).SetEase(engine::Ease::InCubic));
    sequence.AppendCallback(*this, [this] { HideBubble(); });
}

void BranchPile::HideBubble() {
    if (auto* b = bubble.get()) b->gameObject().SetActive(false);
}

void MakeNoiseController::Start() {
    // World positions, taken before any patrol starts; OnGameReset puts the zombies back with the
    // matching world setter.
    if (auto* z = zombieLeftPatrol.get()) leftStart_ = z->transform().position();
    if (auto* z = zombieRightPatrol.get()) rightStart_ = z->transform().position();
    HearDream<Event::MakeNoiseEventArgs>(*this, [this](const Event::MakeNoiseEventArgs& e) { OnMakeNoise(e.noiseType); });
    HearDream<Event::WaitTillDawnEventArgs>(*this, [this](const auto&) { OnWaitTillDawn(); });
    HearDream<Event::GameResetEventArgs>(*this, [this](const auto&) { OnGameReset(); });
    for (auto& ref : piles) {
        auto* pile = ref.get();
        if (!pile) continue;
        // Only an object that carries the main actor counts, so a patrol zombie crossing a pile
        // sets nothing off.
        engine::OnTriggerEnter2DAsObservable(pile->gameObject()).Subscribe(*this, [this, pile](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<ZombieDreamMainActorController>()) OnPileStepped(*pile);
        });
    }
}

void MakeNoiseController::OnPileStepped(BranchPile& pile) {
    D::Info(engine::Format("L057: Adam steps into {0}", pile.gameObject().name()));
    // Busy comes first, so whoever hears the noise or the catch already finds play halted, and the
    // night clock stops counting until the reset.
    SetGameState(GameState::Busy);
    Send<Command::MakeNoiseCommand>(NoiseType::Woodpile);
    Send<Command::CaughtAdamCommand>(1);
    RxTimerExtension::AttachRxTimer(*this, kResetAfter, [this] { ResetAfterNoise(); });
    pile.ShowBubble();
}

void MakeNoiseController::ResetAfterNoise() {
    // The reset goes out while the state is still Busy, so that everything is back in place before
    // Normal lets play go on.
    Send<Command::GameResetCommand>();
    SetGameState(GameState::Normal);
}

void MakeNoiseController::OnMakeNoise(NoiseType type) {
    D::Info(engine::Format("L057: a {0} noise; the patrols run to it", type));
    // Without a target the patrols run to world x = 0.
    const float x = zombieFlowTarget ? zombieFlowTarget->position().x : 0.0f;
    for (auto* zombie : {zombieLeftPatrol.get(), zombieRightPatrol.get()}) {
        if (!zombie) continue;
        // RunToNoise kills the tween too, but Stop is still needed: it also disposes of the timer
        // that would start another patrol leg in the middle of the run.
        zombie->Stop();
        RunToNoise(zombie->transform(), x, *zombie);
    }
}

void MakeNoiseController::RunToNoise(engine::Transform& t, float x, PatrolEnemyController& zombie) {
    tween::Kill(t);
    // Sideways and downward movement are separate speed-based tweens, so they can end at different
    // times: at speed 5, 10 units across take 2 s and 2 units down take 0.4 s. Across is in world
    // space, down in the parent's space.
    tween::MoveX(t, x, kRunSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetDelay(kRunDelay).OnStart(*this, [&t] {
        D::Info(engine::Format("L057: {0} runs to the noise", t.gameObject().name()));
    });
    tween::LocalMoveY(t, zombieMoveBottomY, kRunSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetDelay(kRunDelay);
    // The turn happens at once, before the run delay has passed, so the zombie looks towards the
    // noise before it moves.
    zombie.SetFacing(t.position().x < x);
}

void MakeNoiseController::OnGameReset() {
    D::Info("L057: the dream starts over");
    const std::pair<PatrolEnemyController*, engine::Vector3> patrols[] = {{zombieLeftPatrol.get(), leftStart_},
                                                                        {zombieRightPatrol.get(), rightStart_}};
    for (const auto& [zombie, start] : patrols) {
        if (!zombie) continue;
        // The run to the noise has to be killed before the position is set, or it would pull the
        // zombie away again.
        tween::Kill(zombie->transform());
        zombie->transform().SetPosition(start);
        zombie->transform().SetLocalScale({1, 1, 1});
    }
    // A second pass, after both zombies are back, because MoveToNextPoint reads the current
    // position as the start of its leg and keeps its height.
    for (const auto& [zombie, start] : patrols)
        if (zombie) zombie->MoveToNextPoint();
    if (auto* h = hamburger.get()) h->gameObject().SetActive(false);
    if (auto* r = rifle.get()) r->gameObject().SetActive(true);
}

void MakeNoiseController::OnWaitTillDawn() {
    for (auto* zombie : {zombieLeftPatrol.get(), zombieRightPatrol.get()})
        if (zombie) ShowDawnEffect(*zombie);
}

void MakeNoiseController::ShowDawnEffect(PatrolEnemyController& zombie) {
    if (auto* fire = zombie.gameObject().GetComponentInChildren<engine::ParticleSystem>(true)) {
        fire->gameObject().SetActive(true);
        fire->Play();
    }
    // The negative factor reverses the pulse and makes it half as strong again: 0.2 becomes -0.3.
    if (auto* pulse = zombie.gameObject().GetComponentInChildren<Common::IdleScaleControl>(true)) pulse->scaleIntensity = pulse->scaleIntensity * -1.5f;
    zombie.Stop();
}

// ---- the night clock ----

const int WaitTillDawnController::TintPropertyId = engine::Shader::PropertyToID("_Tint");

// Needs keys in ascending time order. Before the first key and after the last the end colours
// hold, and an empty gradient gives opaque white.
engine::Color DawnGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color(1, 1, 1, 1);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        // The position between two keys: with keys at 0.2 and 0.6, t = 0.3 gives u = 0.1 / 0.4 =
        // 0.25, a quarter of the way to the later colour.
        const float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
        return engine::Color(a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
                             a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u);
    }
    return keys.back().color;
}

// The clamp matters at both ends: a reset can take the timer below zero, and the timer keeps
// running after dawn.
float WaitTillDawnController::NightFraction() const { return std::clamp(timer / Define::NightDuration, 0.0f, 1.0f); }

void WaitTillDawnController::Start() {
    // Collects inactive children as well, so parts that appear later already have the right
    // colour. A renderer collected twice simply gets the same colour twice.
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) tintedSpriteRenderers.emplace_back(r);
    for (auto& ref : needAddToChangeColorSpriteList) {
        auto* go = ref.get();
        if (!go) continue;
        for (auto* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) tintedSpriteRenderers.emplace_back(r);
        for (auto* r : go->GetComponentsInChildren<engine::MeshRenderer>(true)) tintedMeshRenderers.emplace_back(r);
    }
    for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) tintedMeshRenderers.emplace_back(r);
    HearDream<Event::ChangeRendererColorEventArgs>(*this, [this](const Event::ChangeRendererColorEventArgs& e) {
        // Lets renderers created during the night join in. The entries are copied, so the sender's
        // list has to last only as long as the event.
        if (e.renderers) tintedMeshRenderers.insert(tintedMeshRenderers.end(), e.renderers->begin(), e.renderers->end());
    });
    HearDream<Event::GameResetEventArgs>(*this, [this](const auto&) { OnGameReset(); });
    // Colours the scene once from here, so it has the night's tint even if the clock is not
    // ticking yet.
    RxTimerExtension::AttachRxTimer(*this, kFirstColouring, [this] { UpdateDawnColor(NightFraction()); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void WaitTillDawnController::LateUpdate() {
    if (ticking_) TickNight();
}

void WaitTillDawnController::TickNight() {
    if (CurrentGameState() == GameState::Busy) return;
    timer += engine::Time::deltaTime();
    // Unlike timer, this is not set back by a reset, so the log shows the time really played. With
    // a set-back of 10 s and one reset, 60 s of play leave the timer at 50.
    playedTime_ += engine::Time::deltaTime();
    UpdateDawnColor(NightFraction());
    // The colours above go on being updated after dawn, while isDayTime keeps the dawn command and
    // the move to "End" from being sent again.
    if (timer < Define::NightDuration || isDayTime) return;
    isDayTime = true;
    D::Info(engine::Format("L057: dawn comes after {0:F1} s of play", playedTime_));
    Send<Command::WaitTillDawnCommand>();
    auto* manager = Modules::GameManager::InstanceOrNull();
    Send<Common::FrameworkContainer::TriggerStateCommand>("End", manager ? manager->GetCurrentFlow() : nullptr);
}

void WaitTillDawnController::OnGameReset() {
    // Being caught costs part of the night, not all of it. An early catch can make the timer
    // negative; the picture then stays at the start of the night until the timer has climbed back
    // above zero.
    timer -= kResetSetBack;
    D::Info(engine::Format("L057: the night is set back to {0:F1} s", timer));
    UpdateDawnColor(NightFraction());
}

// Sprites take the colour directly, meshes through the material's _Tint property, and the sky
// follows a gradient of its own. Entries are tested on each pass, because the lists are only ever
// added to and a renderer may have gone since.
void WaitTillDawnController::UpdateDawnColor(float fraction) {
    const engine::Color c = spriteRenderersGradient.Evaluate(fraction);
    const engine::Color s = skyGradient.Evaluate(fraction);
    for (auto& r : tintedSpriteRenderers)
        if (r) r->SetColor(c);
    for (auto& r : tintedMeshRenderers)
        if (auto* renderer = r.get())
            if (auto material = renderer->material()) material->SetVector(TintPropertyId, engine::Vector4(c.r, c.g, c.b, c.a));
    if (auto* sky = needChangeColorSky.get()) sky->SetColor(s);
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // Moves the sun in a straight line between its two positions: a fraction of 0.5 puts it
    // halfway.
    if (auto* t = sun.get()) t->SetLocalPosition(sunDownPos + (sunUpPos - sunDownPos) * f);
}

// ---- bullets ----

void BulletAttack::Act(float newSpeed, std::shared_ptr<engine::Prefab> effect) {
    // Has to be called right after the bullet is created, since Update measures the bullet's
    // lifetime from the launch time set here.
    hitEffect = std::move(effect);
    speed = newSpeed;
    hasHit = false;
    launchTime = engine::Time::time();
}

void BulletAttack::Start() {
    bulletCollider_ = gameObject().GetComponent<engine::Collider2D>();
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other) OnHit(*other);
    });
}

void BulletAttack::Update() {
    if (hasHit || retired_) return;
    // Flies along its own up axis, so the rotation given at creation is its direction. At speed 20
    // a 0.02 s frame moves it 0.4 units.
    transform().SetPosition(transform().position() + transform().up() * (speed * engine::Time::deltaTime()));
    if (engine::Time::time() - launchTime > bulletDuration) Retire();
}

void BulletAttack::OnHit(engine::Collider2D& other) {
    // Stops one bullet from hitting twice when it touches several colliders at the same moment.
    if (hasHit || retired_) return;
    // A zombie dies, a navigation obstacle just stops the bullet, and anything else is flown
    // through without an effect.
    if (auto* zombie = other.gameObject().GetComponent<ZombieController>())
        zombie->OnDead();
    else if (!other.gameObject().GetComponent<engine::NavObstacle2D>())
        return;
    if (hitEffect) engine::Instantiate(*hitEffect, transform().position(), engine::Quaternion::identity());
    Retire();
    hasHit = true;
}

// Shared by a hit and by running out of time. The collider and the first child go off at once, so
// the bullet neither hits nor shows, while the object itself lives on for kDestroyAfterRetire.
void BulletAttack::Retire() {
    retired_ = true;
    if (auto* c = bulletCollider_.get()) c->SetEnabled(false);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    engine::Destroy(&gameObject(), kDestroyAfterRetire);
}

// ---- zombies ----

void CorpseBreak::ShowCorpseGroup(int index, const engine::Color& color) {
    // Moves the corpse up beside the zombie, keeping its world position, because OnDead
    // deactivates the zombie straight afterwards and would hide a corpse still below it.
    if (auto* parent = transform().parent()) transform().SetParent(parent->parent(), true);
    if (index < 0 || index >= static_cast<int>(corpseGroups.size()) || !corpseGroups[static_cast<size_t>(index)]) return;
    auto& group = *corpseGroups[static_cast<size_t>(index)];
    group.gameObject().SetActive(true);
    D::Info(engine::Format("L057: a corpse breaks into group {0}", index));
    std::vector<engine::SpriteRenderer*> pieces;
    for (auto* piece : group.children()) {
        if (auto* body = piece->gameObject().GetComponent<engine::Rigidbody2D>()) {
            // Each piece gets its own spin and a push in a random direction, so no two breaks look
            // alike.
            body->SetAngularVelocity(engine::Random::Range(500.0f, 800.0f));
            body->AddForce({engine::Random::Range(-500.0f, 500.0f), engine::Random::Range(-500.0f, 500.0f)}, engine::ForceMode2D::Force);
        }
        if (auto* r = piece->gameObject().GetComponent<engine::SpriteRenderer>()) pieces.push_back(r);
    }
    // Shuffled so that the sorting orders 0, 1, 2 and so on, handed out below, stack the pieces
    // differently each time without two sharing an order.
    MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::Shuffle(pieces);
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto* r = pieces[i];
        r->SetColor(color);
        r->SetSortingOrder(static_cast<int>(i));
        // The fade is seen to its end only if kFadeDelay plus kFadeTime fits within kDestroyAfter,
        // when the whole corpse is destroyed.
        tween::ToAlpha([r] { return r->color(); }, [r](engine::Color c) { r->SetColor(c); }, 0.0f, kFadeTime)
            .SetDelay(kFadeDelay)
            .SetTarget(*r);
    }
    engine::Destroy(&gameObject(), kDestroyAfter);
}

void ZombieController::Initialize(const engine::Vector3& position, engine::Transform* target) {
    transform().SetPosition(position);
    attackTarget = target;
    // The index is kept because OnDead uses it to choose the corpse group, so skinNames and
    // corpseGroups have to be in the same order. At least one skin name is required.
    skinIndex = engine::Random::Range(0, static_cast<int>(skinNames.size()));
    if (auto* spine = spineController.get()) spine->SetSkin(skinNames[static_cast<size_t>(skinIndex)]);
    gameObject().SetActive(true);
}

void ZombieController::InitializeNavPath(engine::NavMap2D* navMap) {
    navAgent = gameObject().GetComponent<engine::NavAgent2D>();
    if (auto* agent = navAgent.get()) {
        // The map is set before the agent is enabled, so it never runs without the one it was
        // given.
        agent->SetMap(navMap);
        agent->SetEnabled(true);
    }
}

void ZombieController::Start() {
    HearDream<Event::WaitTillDawnEventArgs>(*this, [this](const auto&) { StopAtDawn(); });
    PlayDreamClip(spineController.get(), "Walk2");
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ZombieController::FixedUpdate() {
    if (!stopped_) ChaseTarget();
}

void ZombieController::ChaseTarget() {
    if (CurrentGameState() != GameState::FPS || !attackTarget) return;
    if (auto* agent = navAgent.get()) {
        // Sent again on each physics step, so the path follows a target that moves.
        const engine::Vector3 p = attackTarget->position();
        agent->SetDestination({p.x, p.y});
    }
}

void ZombieController::StopAtDawn() {
    // Set so that FixedUpdate gives no new destination, which would set the stopped agent walking
    // again.
    stopped_ = true;
    if (auto* agent = navAgent.get()) agent->Stop();
    PlayDreamClip(spineController.get(), "Idle");
    if (auto* fire = fireParticle.get()) {
        fire->gameObject().SetActive(true);
        fire->Play();
    }
}

void ZombieController::OnDead() {
    engine::Color tint(1, 1, 1, 1);
    // Reads the tint the night clock last wrote to the zombie's material, so the pieces match the
    // light at that moment. Without a renderer or material they are plain white.
    if (auto* first = renderers.empty() ? nullptr : renderers.front().get())
        if (auto material = first->material()) {
            const engine::Vector4 v = material->GetVector(WaitTillDawnController::TintPropertyId);
            tint = engine::Color(v.x, v.y, v.z, v.w);
        }
    D::Info(engine::Format("L057: a zombie in skin {0} is shot", skinNames[static_cast<size_t>(skinIndex)]));
    if (auto* corpse = corpseBreak.get()) corpse->ShowCorpseGroup(skinIndex, tint);
    // Comes last, after the corpse has been moved out from under this object.
    gameObject().SetActive(false);
}

// ---- the spawner ----

std::vector<int> ZombieSpawnerController::DrawWave(int spawnPointCount) {
    std::vector<int> drawn;
    // The smaller number is what lets the loop end: repeats are rejected, so asking 3 points for 5
    // different indexes would never finish. With no points the wave is empty.
    const int wanted = std::min(Define::WaveSize, spawnPointCount);
    while (static_cast<int>(drawn.size()) < wanted) {
        const int index = engine::Random::Range(0, spawnPointCount);
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end()) drawn.push_back(index);
    }
    return drawn;
}

void ZombieSpawnerController::Start() {
    // Zombies are caught by a named child of the target; without that child no catch is ever
    // reported.
    auto* hitRect = attackTargetPoint ? attackTargetPoint->Find(kHitRectName) : nullptr;
    if (!hitRect) return;
    engine::OnTriggerEnter2DAsObservable(hitRect->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<ZombieController>()) OnZombieReachedTarget(*other);
    });
}

void ZombieSpawnerController::Tick() {
    if (CurrentGameState() != GameState::FPS) return;
    spawnTimer += engine::Time::deltaTime();
    // Counts FPS time only and starts from zero after each wave, so the first wave comes one full
    // interval into the shooting.
    if (spawnTimer < Define::WaveInterval) return;
    spawnTimer = 0.0f;
    const std::vector<int> wave = DrawWave(static_cast<int>(spawnPoints.size()));
    D::Info(engine::Format("L057: a wave of {0} zombies", wave.size()));
    for (int index : wave) SpawnZombie(index);
}

void ZombieSpawnerController::SpawnZombie(int index) {
    if (!zombieTemplate) return;
    auto& copy = engine::Instantiate(*zombieTemplate, zombieStageRoot.get(), false);
    auto* zombie = copy.GetComponent<ZombieController>();
    if (!zombie) return;
    // Hands the new renderers to the night clock, which tints them from its next update on. OnDead
    // later reads that tint back.
    Send<Command::ChangeRendererColorCommand>(&zombie->SpineRenderers());
    auto* point = spawnPoints[static_cast<size_t>(index)].get();
    // Placed and made active first; the navigation agent is switched on only after that, at the
    // spawn point.
    zombie->Initialize(point ? point->position() : engine::Vector3{}, attackTargetPoint.get());
    zombie->InitializeNavPath(map.get());
    zombies.emplace_back(zombie);
}

void ZombieSpawnerController::OnZombieReachedTarget(engine::Collider2D&) {
    // When several zombies arrive together, the first sets Busy and the others are turned away
    // here, so one catch starts one reset.
    if (CurrentGameState() != GameState::FPS) return;
    D::Info("L057: a zombie reaches the attack point");
    SetGameState(GameState::Busy);
    Send<Command::CaughtAdamCommand>(2);
    RxTimerExtension::AttachRxTimer(*this, kResetAfter, [this] { ResetAfterCatch(); });
}

void ZombieSpawnerController::ResetAfterCatch() {
    // Zombies shot earlier are still in this list; deactivating them again changes nothing.
    for (auto& z : zombies)
        if (auto* zombie = z.get()) zombie->gameObject().SetActive(false);
    zombies.clear();
    // As after a noise, the reset is sent before Normal is set.
    Send<Command::GameResetCommand>();
    SetGameState(GameState::Normal);
}

// ---- the shooting view ----

void FpsController::OnStartPerformLeft(bool pressed) {
    // A release clears only its own direction. With left held, pressing right turns right, and
    // letting go of left then leaves the right turn going.
    if (pressed)
        turnDirection = FPSDirection::Left;
    else if (turnDirection == FPSDirection::Left)
        turnDirection = FPSDirection::None;
}

void FpsController::OnStartPerformRight(bool pressed) {
    if (pressed)
        turnDirection = FPSDirection::Right;
    else if (turnDirection == FPSDirection::Right)
        turnDirection = FPSDirection::None;
}

void FpsController::SwitchInput(bool on) {
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(on);
}

void FpsController::Start() {
    if (auto* input = gameInput.get())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressLeftActor*>(this)));
    // Off before the subscription below, which reports the current state at once.
    SwitchInput(false);
    HearDream<Event::GameResetEventArgs>(*this, [this](const auto&) { OnGameReset(); });
    ZombieDreamContainer::StartingModel()->CurrentState.Subscribe(*this, [this](GameState s) { OnGameStateChanged(s); });
    startPosition = transform().position();
    // Set last; until then UpdateAim leaves the view alone.
    started_ = true;
}

void FpsController::OnGameStateChanged(GameState state) {
    if (state != GameState::FPS) {
        SwitchInput(false);
        return;
    }
    engine::Vector3 p = transform().localPosition();
    // The view jumps to the right end of its range and slides in from there: with a range of -20
    // to 20 it goes from 20 to -15. Input goes on only when the slide has ended, so nobody can aim
    // or fire during it.
    p.x = screenXRange.Max;
    transform().SetLocalPosition(p);
    tween::LocalMoveX(transform(), screenXRange.Min + 5.0f, kSlideTime)
        .SetEase(engine::Ease::OutCubic)
        .SetDelay(kSlideDelay)
        .OnComplete(*this, [this] {
            D::Info("L057: the shooting view takes input");
            SwitchInput(true);
        });
}

void FpsController::UpdateAim() {
    if (!started_ || CurrentGameState() != GameState::FPS) return;
    engine::Vector3 p = transform().localPosition();
    // Checked on each call because Fire's recoil gives the body a velocity that could carry the
    // view out of its range. The position is written only if it really changed.
    const float clamped = std::clamp(p.x, screenXRange.Min, screenXRange.Max);
    if (clamped != p.x) {
        p.x = clamped;
        transform().SetLocalPosition(p);
    }
    if (turnDirection == FPSDirection::None) return;
    const float step = Define::TurnSpeed * engine::Time::deltaTime();
    // A positive z angle turns counter-clockwise, so right subtracts. At 90 degrees a second a
    // 0.02 s frame turns 1.8 degrees, and the sum is held within kMaxAim on both sides.
    aimAngle += turnDirection == FPSDirection::Right ? -step : step;
    aimAngle = std::clamp(aimAngle, -kMaxAim, kMaxAim);
    if (auto* t = player.get()) t->SetEulerAngles({0, 0, aimAngle});
}

void FpsController::Fire() {
    if (CurrentGameState() != GameState::FPS || !canFire) return;
    if (auto* cam = fpsCamera.get()) tween::ShakePosition(*cam, Define::ShakeDuration, Define::ShakeStrength);
    if (bulletTemplate && gunpoint) {
        // The bullet takes the gunpoint's rotation, which BulletAttack uses as its flight
        // direction.
        auto& bullet = engine::Instantiate(*bulletTemplate, gunpoint->position(), gunpoint->rotation());
        if (auto* attack = bullet.GetComponent<BulletAttack>()) attack->Act(Define::BulletSpeed, poofBoomEffect);
    }
    if (auto* body = rb2d.get(); body && player) {
        const engine::Vector3 up = player->up();
        // The recoil replaces the body's velocity instead of adding to it, so repeated shots do
        // not build up speed. Aiming straight up with a recoil of 3 gives (0, -3).
        body->SetVelocity(engine::Vector2{up.x, up.y} * -Define::Recoil);
    }
    D::Info(engine::Format("L057: the gun fires at {0:F0} degrees", aimAngle));
    // Blocks further shots until the timer ends; the timer belongs to this object.
    canFire = false;
    cooldown_ = engine::AttachTimer(*this, Define::FireCooldown, [this] {
        canFire = true;
        D::Info("L057: the gun is ready");
    });
}

void FpsController::OnGameReset() {
    transform().SetPosition(startPosition);
    aimAngle = 0.0f;
    if (auto* t = player.get()) t->SetEulerAngles({0, 0, 0});
    // The gun is ready at once after a reset, without waiting for the cooldown to end.
    canFire = true;
}

}  // namespace Codes::Levels::L057::Container::ViewController
