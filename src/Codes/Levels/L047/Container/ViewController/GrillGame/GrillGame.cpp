/*
 * Plays the grill game as a circle of events between the grid of fires, the kebab and the hand. A
 * move input steps the kebab; the end of a valid step makes each burning cell send a cook event,
 * and the kebab passes a hit to the meat block on that cell. A second hit on a cooked underside
 * burns the kebab, and the hand throws it away and fetches another. A fully cooked kebab pushed
 * right from the last column is handed in, which raises the count and lays out the next fires. The
 * static gridOrigin must be set before cells are turned into positions.
 */
#include "Codes/Levels/L047/Container/ViewController/GrillGame/GrillGame.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L047::Container::ViewController::GrillGame {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Command;
namespace tween = engine::tween;
using engine::LiveHandler;
using engine::Vector2;
using engine::Vector3;

namespace {
// Compares exactly, so only whole unit steps count: (1, 0) is right, while (0.7, 0.7) matches none
// of the four directions.
bool L047IsDirection(Vector2 d, float x, float y) { return d.x == x && d.y == y; }
bool L047IsLeft(Vector2 d) { return L047IsDirection(d, -1, 0); }
bool L047IsRight(Vector2 d) { return L047IsDirection(d, 1, 0); }
bool L047IsUp(Vector2 d) { return L047IsDirection(d, 0, 1); }
bool L047IsDown(Vector2 d) { return L047IsDirection(d, 0, -1); }
void L047SetScaleX(engine::Transform& t, float x) {
    const Vector3 s = t.localScale();
    t.SetLocalScale({x, s.y, s.z});
}
}  // namespace

// ---------------------------------------------------------------- GrillFire

void GrillFire::Start() {
    // With an empty list there is nothing to draw from, so the index stays at -1.
    shownIndex = fires.empty() ? -1 : engine::Random::Range(0, static_cast<int>(fires.size()));
    for (int i = 0; i < static_cast<int>(fires.size()); ++i)
        if (auto* f = fires[static_cast<size_t>(i)].get()) f->gameObject().SetActive(i == shownIndex);
    transform().SetLocalScale({0, 0, 0});
    tween::Scale(transform(), 1.0f, scaleTime).SetEase(engine::Ease::InQuad);
}

void GrillFire::DestroyFire() {
    // The object lives on for scaleTime while it shrinks, so old fires can overlap the new stage's
    // growing ones.
    tween::Scale(transform(), 0.0f, scaleTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
}

// ---------------------------------------------------------------- GrillController

Vector3 GrillController::gridOrigin{};

// Cell (0, 0) lies on the origin itself and z is the origin's, so cell (2, 1) lies two cell sizes
// to the right and one up.
Vector3 GrillController::GridCoordToPos(const GridCoords& cell) {
    return {static_cast<float>(cell.x) * CellSize + gridOrigin.x, static_cast<float>(cell.y) * CellSize + gridOrigin.y, gridOrigin.z};
}

void GrillController::Start() {
    // Must come before the subscription, which calls SetUpStage at once and places fires relative
    // to this origin.
    if (auto* origin = gridOriginTransform.get()) gridOrigin = origin->position();
    InSwimPartyContainer::StartingModel()->NumCompletedKebabs.Subscribe(*this, [this](int n) { OnCompletedKebabsChanged(n); });
    Listen<Event::NotifyFinishMoveKebabArgs>(*this, [this] { OnKebabMoveFinished(); });
}

void GrillController::OnCompletedKebabsChanged(int n) {
    // The old fires are collected before SetUpStage adds new ones; the other way round, the new
    // stage's fires would be shrunk away too.
    if (auto* container = fireContainer.get())
        for (auto* fire : container->gameObject().GetComponentsInChildren<GrillFire>()) fire->DestroyFire();
    SetUpStage(n);
}

void GrillController::SetUpStage(int n) {
    // The count of finished kebabs is the index of the stage. With three stages, counts 0 to 2 lay
    // out fires and 3 ends the game.
    if (n >= 0 && n < static_cast<int>(fireCoords.size())) {
        // Set before the prefab is checked, so the cells cook even when there is no fire to show
        // on them.
        activeFireCoords = fireCoords[static_cast<size_t>(n)].coordSet;
        if (!firePrefab) return;
        for (const auto& cell : activeFireCoords) {
            auto& fire = engine::Instantiate(*firePrefab, fireContainer.get(), false);
            fire.transform().SetPosition(GridCoordToPos(cell));
        }
        return;
    }
    Common::Kit::UnlockAchievement("L047_A2");
    SendWhileLive(Cmd::ShowKebabCommand());
    SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Walking));
}

// Runs after valid steps alone, because EndMove sends no finish event for a refused one. Standing
// still or bumping into the edge therefore cooks nothing.
void GrillController::OnKebabMoveFinished() {
    for (const auto& cell : activeFireCoords) SendWhileLive(Cmd::CookMeatCommand(cell.x, cell.y));
}

// ---------------------------------------------------------------- MeatBlockController

int MeatBlockController::TurnLeftHash() {
    static const int id = engine::Animator::StringToHash("TurnLeft");
    return id;
}
int MeatBlockController::TurnRightHash() {
    static const int id = engine::Animator::StringToHash("TurnRight");
    return id;
}

void MeatBlockController::Start() {
    frontSideState = ECookState::Uncooked;
    backSideState = ECookState::Uncooked;
    // This width is the rest width for both pivots: Squash starts from it and Release returns to
    // it.
    initialScaleX = transform().localScale().x;
}

void MeatBlockController::ShowFaces() {
    auto sprite = [](const std::vector<std::shared_ptr<engine::Sprite>>& list, ECookState s) -> std::shared_ptr<engine::Sprite> {
        const auto i = static_cast<size_t>(s);
        // A state without a sprite in the list clears the picture instead of reading past the end.
        return i < list.size() ? list[i] : nullptr;
    };
    if (auto* f = frontRenderer.get()) f->SetSprite(sprite(frontSprites, frontSideState));
    if (auto* b = backRenderer.get()) b->SetSprite(sprite(backSprites, backSideState));
}

void MeatBlockController::Squash(engine::Transform* pivot, LiveHandler<void()> onSquashed) {
    if (!pivot) return;
    // A tween still running on the pivot is stopped and the rest width restored, so a new turn
    // does not start from a half-squashed block.
    tween::Kill(*pivot);
    L047SetScaleX(*pivot, initialScaleX);
    auto t = tween::ScaleX(*pivot, squishScale, squishTime * 0.5f).SetEase(engine::Ease::InCubic);
    if (onSquashed) t.OnComplete(std::move(onSquashed));
}

void MeatBlockController::Release(engine::Transform* pivot) {
    // The way back takes squishScale x 0.5 seconds, as the original tuned it.
    if (pivot) tween::ScaleX(*pivot, initialScaleX, squishScale * 0.5f).SetEase(engine::Ease::OutCubic);
}

// Turns the block over in two halves. The pivot on the side of travel is squashed first; at its
// narrowest the sides swap and the other pivot opens out again. If the front was uncooked and the
// back cooked, the front is now cooked and the back uncooked. Cook works on the back state, so the
// swap, at squishTime / 2, has to come before the step ends after moveTime.
void MeatBlockController::FlipRotate(bool left) {
    if (auto* a = speedLineAnimator.get()) a->SetTrigger(left ? TurnLeftHash() : TurnRightHash());
    engine::Ref<engine::Transform> leading(left ? leftPivot.get() : rightPivot.get());
    engine::Ref<engine::Transform> other(left ? rightPivot.get() : leftPivot.get());
    if (!leading) return;
    Squash(leading.get(), LiveHandler<void()>::Bind(this, [this, leading, other] {
               // The narrow width passes from one pivot to the other in the same callback, so the
               // block does not jump to full width between the halves.
               if (auto* l = leading.get()) L047SetScaleX(*l, initialScaleX);
               if (auto* o = other.get()) L047SetScaleX(*o, squishScale);
               std::swap(frontSideState, backSideState);
               ShowFaces();
               if (auto* f = frontRenderer.get()) f->SetFlipX(!f->flipX());
               if (auto* b = backRenderer.get()) b->SetFlipX(!b->flipX());
               Release(other.get());
           }));
}

// The same pivot squashes and opens again, and the sides are not swapped, so a refused move leaves
// the cooking states alone.
void MeatBlockController::BounceRotate(bool left) {
    engine::Ref<engine::Transform> pivot(left ? leftPivot.get() : rightPivot.get());
    if (!pivot) return;
    Squash(pivot.get(), LiveHandler<void()>::Bind(this, [this, pivot] { Release(pivot.get()); }));
}

// One hit moves the underside on by one state: uncooked becomes cooked, and cooked becomes burnt
// on both sides. Cooked is tested first in an else-if chain, so a single hit cannot do both. A
// burnt underside stays burnt and starts no particles.
void MeatBlockController::Cook() {
    if (backSideState == ECookState::Cooked) {
        SendWhileLive(Cmd::BurnKebabCommand());
        frontSideState = backSideState = ECookState::Burnt;
        // The front is set here because the shared code at the end draws the back alone.
        if (auto* f = frontRenderer.get(); f && frontSprites.size() > 2) f->SetSprite(frontSprites[2]);
        if (auto* p = burnParticles.get()) p->Play();
    } else if (backSideState == ECookState::Uncooked) {
        backSideState = ECookState::Cooked;
        if (auto* p = cookParticles.get()) p->Play();
    }
    const auto i = static_cast<size_t>(backSideState);
    if (auto* b = backRenderer.get(); b && i < backSprites.size()) b->SetSprite(backSprites[i]);
}

// ---------------------------------------------------------------- KebabController

void KebabController::Start() {
    // The moment in a step from which the next input is remembered. If moveTime were 0.4 and the
    // percentage 0.25, this would be 0.4 - 0.1 = 0.3, leaving the last 0.1 seconds as the window.
    bufferWindowStart = moveTime - moveTime * bufferWindowPercentage;
    Listen<Event::NotifyMoveKebabArgs>(*this, [this](const Event::NotifyMoveKebabArgs& a) { OnMoveKebab(a.Direction); });
    Listen<Event::NotifyCookMeatArgs>(*this, [this](const Event::NotifyCookMeatArgs& a) { OnCookMeat(a.GridX, a.GridY); });
    Listen<Event::NotifyBurnKebabArgs>(*this, [this] { OnBurnKebab(); });
}

void KebabController::MoveToGrid() {
    // Until the kebab arrives, OnMoveKebab and OnCookMeat both ignore it.
    inGrid = false;
    // Both coordinates start equal; they differ only during the first half of a valid step.
    rootCoord = targetCoord = initialRootCoord;
    tween::Move(transform(), GrillController::GridCoordToPos(rootCoord), toGridSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutSine)
        .OnComplete(*this, [this] {
            inGrid = true;
            D::Info("L047: a kebab is on the grill");
        });
}

bool KebabController::AllMeatCooked() const {
    // Blocks that are gone are skipped, so they do not keep the kebab from being handed in.
    for (const auto& m : meatControllers)
        if (auto* block = m.get(); block && !block->IsCooked()) return false;
    return true;
}

// Columns run from 0 to GridWidth - 1 and rows from 0 to GridHeight - 1, with row 0 lowest. A step
// that would take the root cell outside them is refused.
bool KebabController::IsValidMove(Vector2 d) const {
    if (L047IsLeft(d) && rootCoord.x <= 0) return false;
    if (L047IsDown(d) && rootCoord.y <= 0) return false;
    if (L047IsRight(d) && rootCoord.x >= GrillController::GridWidth - 1) return false;
    if (L047IsUp(d) && rootCoord.y >= GrillController::GridHeight - 1) return false;
    return true;
}

void KebabController::AdvanceTargetCoord(Vector2 d) {
    if (L047IsLeft(d))
        --targetCoord.x;
    else if (L047IsDown(d))
        --targetCoord.y;
    else if (L047IsRight(d))
        ++targetCoord.x;
    else if (L047IsUp(d))
        ++targetCoord.y;
}

void KebabController::OnMoveKebab(Vector2 direction) {
    if (!inGrid || burning) return;
    if (!inTween) {
        Move(direction);
    } else if (canBuffer) {
        bufferMove = true;
        bufferDir = direction;
    }
}

void KebabController::Move(Vector2 direction) {
    SendWhileLive(Cmd::MoveHandCommand(direction));
    // Tested before IsValidMove, which would refuse this same step for leaving the grid. The hand
    // has been told of the direction already, so it turns for refused moves too.
    if (AllMeatCooked() && L047IsRight(direction) && rootCoord.x >= GrillController::GridWidth - 1)
        SendWhileLive(Cmd::DropKebabCommand(true));
    else if (IsValidMove(direction))
        PerformValidMove(direction);
    else
        PerformInvalidMove(direction);
    inTween = true;
    canBuffer = false;
    RxTimerExtension::AttachRxTimer(*this, bufferWindowStart, [this] { canBuffer = true; });
}

// Sideways steps roll the blocks over, while steps up or down slide them with the same side
// underneath.
void KebabController::PerformValidMove(Vector2 direction) {
    if (L047IsLeft(direction) || L047IsRight(direction))
        for (auto& m : meatControllers)
            if (auto* block = m.get()) block->FlipRotate(L047IsLeft(direction));
    AdvanceTargetCoord(direction);
    const Vector3 target = GrillController::GridCoordToPos(targetCoord);
    const Vector3 from = transform().position();
    tween::Kill(transform());
    tween::Move(transform(), (from + target) * 0.5f, moveTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this, target, direction] {
        // The root cell changes halfway through the step. By the time EndMove asks for cooking it
        // names the new cell, which OnCookMeat compares with the fires.
        rootCoord = targetCoord;
        if (auto* r = kebabRenderer.get()) r->SetFlipX(!r->flipX());
        tween::Move(transform(), target, moveTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, direction] {
            EndMove(true, direction);
        });
    });
}

void KebabController::PerformInvalidMove(Vector2 direction) {
    if (L047IsLeft(direction) || L047IsRight(direction))
        for (auto& m : meatControllers)
            if (auto* block = m.get()) block->BounceRotate(L047IsLeft(direction));
    // The kebab returns to this stored position, so repeated bumps do not make it drift. Neither
    // coordinate is changed.
    const Vector3 rest = transform().localPosition();
    tween::Kill(transform());
    const Vector3 out = rest + Vector3{direction.x, direction.y, 0} * invalidMoveDist;
    tween::LocalMove(transform(), out, moveTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, rest, direction] {
        tween::LocalMove(transform(), rest, moveTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this, direction] {
            EndMove(false, direction);
        });
    });
}

void KebabController::EndMove(bool finished, Vector2 direction) {
    // Cleared before the remembered move runs, because Move sets it again for the next step;
    // clearing it afterwards would let input in during that step.
    inTween = false;
    canBuffer = false;
    // Cooking for the cell just reached is asked for before the next step begins.
    if (finished) SendWhileLive(Cmd::FinishMoveKebabCommand(direction));
    RunBufferedMove();
}

void KebabController::RunBufferedMove() {
    if (!bufferMove) return;
    // Cleared first, so that one remembered input gives one step.
    bufferMove = false;
    Move(bufferDir);
}

// Block i lies in the root's column, meatYOffsets[i] rows from it: with the root at (2, 1) and an
// offset of 1, a fire at (2, 2) cooks it. A block without an offset is not reached.
void KebabController::OnCookMeat(int gridX, int gridY) {
    if (!inGrid || gridX != rootCoord.x) return;
    for (size_t i = 0; i < meatControllers.size() && i < meatYOffsets.size(); ++i)
        if (gridY == rootCoord.y + meatYOffsets[i])
            if (auto* block = meatControllers[i].get()) block->Cook();
}

void KebabController::OnBurnKebab() {
    // Several blocks can burn in the same step and each reports it; the first starts the timer, so
    // the kebab is dropped once. Until then moves from OnMoveKebab are refused.
    if (burning) return;
    burning = true;
    D::Info("L047: the kebab burns");
    RxTimerExtension::AttachRxTimer(*this, burnTime, [this] { SendWhileLive(Cmd::DropKebabCommand(false)); });
}

// ---------------------------------------------------------------- KebabHandController

void KebabHandController::ShowGroup(engine::Ref<engine::Transform>& group, bool on) {
    if (auto* g = group.get()) g->gameObject().SetActive(on);
}

bool KebabHandController::Grilling() const {
    auto* model = InSwimPartyContainer::LiveModel();
    // Without a live model the answer is no, which also stops FetchKebab.
    return model && model->AdamState.Value() == EAdamState::Grilling;
}

void KebabHandController::Start() {
    // The rest pose is stored before the state is followed, because a state of Grilling would
    // reset the hand to it at once.
    if (auto* h = handTransform.get()) initialHandLocalPosition = h->localPosition();
    if (auto* e = elbowPivot.get()) initialElbowRotation = e->rotation();
    ShowGroup(leftTurnGroup, false);
    ShowGroup(rightTurnGroup, false);
    InSwimPartyContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyDropKebabArgs>(*this, [this](const Event::NotifyDropKebabArgs& a) { OnDropKebab(a.TurnIn); });
    Listen<Event::NotifyMoveHandArgs>(*this, [this](const Event::NotifyMoveHandArgs& a) { OnMoveHand(a.Direction); });
}

void KebabHandController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Grilling) {
        // Leaving the grill throws away the kebab in hand through the ordinary drop event. The
        // fetch that follows a throw stops by itself, since Grilling() is then false.
        SendWhileLive(Cmd::DropKebabCommand(false));
        return;
    }
    // Coming to the grill rebuilds the hand from nothing, as an earlier throw or fetch may still
    // be under way. A waiting fetch timer has to go, or it would start a second fetch beside the
    // one below.
    fetchTimer.DisposableTimer.Dispose();
    ShowGroup(defaultHandGroup, true);
    ShowGroup(grabbingHandGroup, false);
    auto* hand = handTransform.get();
    if (hand) {
        // SpawnKebab makes the hand a child of the kebab, so it must be taken out before the kebab
        // is destroyed or it would be destroyed with it.
        hand->SetParent(&transform(), true);
        tween::Kill(*hand);
    }
    if (auto* kebab = currentKebab.get()) {
        tween::Kill(kebab->transform());
        if (auto* pivot = kebab->GetRotPivot()) tween::Kill(*pivot);
        engine::Destroy(kebab->gameObject());
    }
    currentKebab = nullptr;
    inTween = false;
    if (hand) hand->SetLocalPosition(initialHandLocalPosition);
    if (auto* e = elbowPivot.get()) {
        tween::Kill(*e);
        e->SetRotation(initialElbowRotation);
    }
    FetchKebab();
    onKebab = false;
}

// Copies the target's local position, so the hand meets the target when both have the same parent.
// With no hand or no target, onArrive is not called.
void KebabHandController::MoveHandTo(engine::Transform* target, LiveHandler<void()> onArrive) {
    auto* hand = handTransform.get();
    if (!hand || !target) return;
    tween::LocalMove(*hand, target->localPosition(), tweenSpeed).SetSpeedBased().SetEase(engine::Ease::InOutSine).OnComplete(std::move(onArrive));
}

void KebabHandController::FetchKebab() {
    if (!Grilling()) return;
    // Stays set through the move and the punch until PlaceKebabOnGrid, so drop requests are
    // ignored while a kebab is being fetched.
    inTween = true;
    if (auto* e = elbowPivot.get()) tween::LocalRotate(*e, {0, 0, 0}, elbowRotResetTime).SetEase(engine::Ease::InQuad);
    MoveHandTo(reserveTarget.get(), LiveHandler<void()>::Bind(this, [this] { GrabNewKebab(); }));
}

// The callback runs at the height of the punch and onComplete at its end. Without a punch point
// both run at once in that order, so a fetch or throw still goes on.
void KebabHandController::CreatePunchSequence(LiveHandler<void()> callback, LiveHandler<void()> onComplete) {
    auto* point = punchPoint.get();
    if (!point) {
        if (callback) callback();
        if (onComplete) onComplete();
        return;
    }
    auto sequence = tween::NewSequence();
    sequence.Append(tween::Scale(*point, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad));
    sequence.AppendCallback(std::move(callback));
    sequence.Append(tween::Scale(*point, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad));
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

void KebabHandController::GrabNewKebab() {
    CreatePunchSequence(LiveHandler<void()>::Bind(this, [this] { SpawnKebab(); }),
                        LiveHandler<void()>::Bind(this, [this] { PlaceKebabOnGrid(); }));
}

void KebabHandController::SpawnKebab() {
    if (!kebabTemplate) return;
    auto& go = engine::Instantiate(*kebabTemplate, &transform(), false);
    currentKebab = go.GetComponent<KebabController>();
    if (auto* spawn = kebabSpawnTarget.get()) go.transform().SetLocalPosition(spawn->localPosition());
    // As a child of the kebab, the hand follows its steps without tweens of its own.
    if (auto* hand = handTransform.get()) hand->SetParent(&go.transform(), true);
    ShowGroup(grabbingHandGroup, true);
    ShowGroup(defaultHandGroup, false);
    onKebab = true;
}

void KebabHandController::PlaceKebabOnGrid() {
    // From here a drop is accepted, even while the kebab is still travelling to its first cell.
    inTween = false;
    if (auto* kebab = currentKebab.get()) kebab->MoveToGrid();
}

void KebabHandController::OnDropKebab(bool turnIn) {
    auto* kebab = currentKebab.get();
    if (inTween || !kebab) return;
    // The hand is freed before the kebab changes parent, so that it is not carried along.
    if (auto* hand = handTransform.get()) hand->SetParent(&transform(), true);
    kebab->transform().SetParent(kebabContainer.get(), true);
    kebab->Drop();
    if (turnIn)
        TurnInKebab();
    else
        ThrowKebab();
}

void KebabHandController::TurnInKebab() {
    inTween = true;
    MoveHandTo(turnInTarget.get(), LiveHandler<void()>::Bind(this, [this] { FinishTurnIn(); }));
}

void KebabHandController::FinishTurnIn() {
    inTween = false;
    if (auto* kebab = currentKebab.get()) kebab->transform().SetParent(turnInKebabContainer.get(), true);
    // Forgotten before the count goes up: the last kebab sets Adam walking, and the drop request
    // this brings then finds nothing to throw. FetchKebab below asks for the state again and does
    // nothing once the game has ended.
    currentKebab = nullptr;
    D::Info("L047: a kebab is handed in");
    SendWhileLive(Cmd::IncrementNumCompletedKebabs());
    FetchKebab();
    ShowGroup(defaultHandGroup, true);
    ShowGroup(grabbingHandGroup, false);
}

void KebabHandController::ThrowKebab() {
    inTween = true;
    if (auto* e = elbowPivot.get())
        tween::LocalRotate(*e, {0, 0, elbowThrowRot}, elbowRotTime).SetEase(engine::Ease::InQuint).OnComplete(*this, [this] { OnThrowFinished(); });
    else
        OnThrowFinished();
    // Starts half a punch early so that the release, at the punch's height, falls on releaseDelay.
    // With a delay of 0.3 and a punch of 0.2, the punch starts at 0.2 and lets go at 0.3.
    RxTimerExtension::AttachRxTimer(*this, releaseDelay - punchTime * 0.5f, [this] { StartReleasePunch(); });
}

void KebabHandController::StartReleasePunch() { CreatePunchSequence(LiveHandler<void()>::Bind(this, [this] { ReleaseKebab(); })); }

void KebabHandController::ReleaseKebab() {
    ShowGroup(defaultHandGroup, true);
    ShowGroup(grabbingHandGroup, false);
    auto* kebab = currentKebab.get();
    if (!kebab) return;
    auto* pivot = kebab->GetRotPivot();
    kebab->transform().SetParent(throwKebabContainer.get(), true);
    if (!pivot) return;
    tween::LocalRotate(*pivot, {0, 0, kebabThrowRot}, kebabRotTime, engine::RotateMode::Beyond360).SetRelative().SetEase(engine::Ease::OutQuad);
    // Without a target the pivot stays where it is, and the kebab is still destroyed by the
    // callback.
    const Vector3 to = kebabThrowTarget ? kebabThrowTarget->position() : pivot->position();
    // The callback holds this kebab itself, because currentKebab may already name the next one
    // when the flight ends.
    engine::Ref<KebabController> thrown(kebab);
    engine::Ref<engine::Transform> spin(pivot);
    tween::Move(*pivot, to, kebabTweenSpeed).SetSpeedBased().SetEase(engine::Ease::OutQuad).OnComplete(*this, [thrown, spin] {
        // The spin has its own duration and may outlast the flight, so it is stopped before its
        // object goes.
        if (auto* s = spin.get()) tween::Kill(*s);
        if (auto* k = thrown.get()) engine::Destroy(k->gameObject());
    });
}

void KebabHandController::OnThrowFinished() {
    inTween = false;
    // Kept so that a return to the grill can cancel the waiting fetch.
    fetchTimer = RxTimerExtension::AttachRxTimer(*this, toReserveDelay, [this] { FetchKebab(); });
}

void KebabHandController::OnMoveHand(Vector2 direction) {
    if (!onKebab) return;
    if (direction.x < 0) {
        ShowGroup(noTurnGroup, false);
        ShowGroup(rightTurnGroup, false);
        ShowGroup(leftTurnGroup, true);
    } else if (direction.x > 0) {
        ShowGroup(noTurnGroup, false);
        ShowGroup(leftTurnGroup, false);
        ShowGroup(rightTurnGroup, true);
    } else {
        // Moves up or down leave the hand's pose and its running timer as they are.
        return;
    }
    // Each turn restarts the wait; otherwise the timer of an earlier turn would straighten the
    // hand too soon.
    turnResetTimer.DisposableTimer.Dispose();
    turnResetTimer = RxTimerExtension::AttachRxTimer(*this, handTurnTime, [this] { ShowNoTurn(); });
}

void KebabHandController::ShowNoTurn() {
    ShowGroup(noTurnGroup, true);
    ShowGroup(leftTurnGroup, false);
    ShowGroup(rightTurnGroup, false);
}

}  // namespace Codes::Levels::L047::Container::ViewController::GrillGame
