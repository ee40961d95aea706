/*
 * Runs the bench rows: a touched slot asks for a seat, the row decides from its students whether
 * the neighbours give way, and the answer makes Adam sit, slide on or stand up. A slide ends with
 * a new request for the slot it reached, so one touch can lead to several decisions in a row. Each
 * row keeps its slots, figures and student types in lists that share one index per place, and
 * these must change together. The tracker above the rows gathers hot students and talking pairs
 * for the achievements and sorts the rows around Adam.
 */
#include "Codes/Levels/L039/Container/ViewController/BenchControllers.h"

#include <stdexcept>
#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L039::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// A null reference is skipped, so callers can pass scene references that were left unset.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
void SetLocalY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
}  // namespace

// ---------------------------------------------------------------- the decision and the scan

SitDecision DecideSit(const std::vector<EStudentType>& types, int y) {
    const int n = static_cast<int>(types.size());
    auto inside = [n](int i) { return i >= 0 && i < n; };
    // A place outside the row counts as not occupied, so at either end the missing neighbour is
    // treated like an empty place. The slot y itself is not looked at, only what lies around it.
    auto occupied = [&](int i) { return inside(i) && types[static_cast<size_t>(i)] != EStudentType::Empty; };
    SitDecision d;
    if (!inside(y)) {
        d.result = ESitResult::CannotSit;
        d.text = "Cannot sit. Case: the slot is outside the row";
        return d;
    }
    // Both neighbours are judged on the row as it stands before anything moves. The left one sits
    // on y - 1 and would land on y - 2, and y - 3 must exist and be empty too. With y = 3 the
    // places 0 and 1 must be free; with y = 2 the left student stays, because -1 is outside the
    // row.
    d.leftPresent = occupied(y - 1);
    d.rightPresent = occupied(y + 1);
    // A neighbour moves two places on: the place beyond it must be free, and so must the place it
    // lands on.
    d.leftMoves = d.leftPresent && inside(y - 3) && !occupied(y - 3) && !occupied(y - 2);
    d.rightMoves = d.rightPresent && inside(y + 3) && !occupied(y + 3) && !occupied(y + 2);
    const bool L = d.leftPresent, R = d.rightPresent;
    // Branches that set only the text leave the result at the value SitDecision starts with.
    if (!L && !R) {
        d.text = "Can sit. Case: no adjacent student.";
    } else if (L && !R) {
        if (d.leftMoves) {
            d.text = "Can sit. Case: no student on right, and left student can move";
        } else {
            // Adam goes to the empty side. In a row of three with a student on 0 and y = 1, that
            // student has nowhere to go, so Adam is pushed to 2, where place 1 is now empty beside
            // him and he can sit.
            d.result = ESitResult::PushRight;
            d.text = "Being pushed to right. Case: no student on right, but left student cannot move";
        }
    } else if (!L && R) {
        if (d.rightMoves) {
            d.text = "Can sit. Case: no student on left, and right student can move";
        } else {
            d.result = ESitResult::PushLeft;
            d.text = "Being pushed to left. Case: no student on left, but right student cannot move";
        }
    } else if (d.leftMoves && d.rightMoves) {
        d.text = "Can sit. Case: left and right students can move";
    } else if (d.rightMoves) {
        // Adam follows the side that gives way: the right student goes from y + 1 to y + 2, which
        // frees y + 1 for him, while the left one stays.
        d.result = ESitResult::PushRight;
        d.text = "Being pushed to right. Case: right student can move, but left student cannot";
    } else if (d.leftMoves) {
        d.result = ESitResult::PushLeft;
        d.text = "Being pushed to left. Case: left student can move, but right student cannot";
    } else {
        d.result = ESitResult::CannotSit;
        d.text = "Cannot sit. Case: left and right students both cannot move";
    }
    return d;
}

// A pair is two students of the same type with exactly one place between them. The scan runs once
// from left to right and takes the first match, so a student belongs to one pair at most: with Red
// on 0, 2 and 4 and the rest empty, 0 and 2 are a pair and 4 is not talking.
TalkingScan FindTalkingPairs(const std::vector<EStudentType>& types) {
    TalkingScan scan;
    const int n = static_cast<int>(types.size());
    int i = 0;
    while (i < n) {
        const EStudentType t = types[static_cast<size_t>(i)];
        if (t == EStudentType::Empty) {
            // The bound is tested before the read, so the last two places can only be the right
            // half of a pair or not talking.
            i += 1;
        } else if (i + 2 < n && types[static_cast<size_t>(i + 2)] == t) {
            scan.pairs.emplace_back(i, i + 2);
            // The step of 3 passes the partner, so it can't be paired again, and also the place
            // between the two, which ends up in neither list.
            i += 3;
        } else {
            scan.notTalking.push_back(i);
            i += 1;
        }
    }
    return scan;
}

// ---------------------------------------------------------------- appearance

std::shared_ptr<engine::Sprite> StudentAppearanceConstructor::GetRandomSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list) {
    // An empty list gives a null sprite before a random index is drawn from it.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

std::shared_ptr<engine::Sprite> StudentAppearanceConstructor::GetUpperBody(EStudentType type) const {
    switch (type) {
        case EStudentType::Blue: return GetRandomSprite(blueUpperBodies);
        case EStudentType::Green: return GetRandomSprite(greenUpperBodies);
        case EStudentType::Red: return GetRandomSprite(redUpperBodies);
        case EStudentType::Yellow: return yellowUpperBody;
        case EStudentType::Johnny: return johnnySprites.upperBody;
        case EStudentType::Vickey: return vickeySprites.upperBody;
        default: return nullptr;
    }
}
std::shared_ptr<engine::Sprite> StudentAppearanceConstructor::GetLowerBody(EStudentType type) const {
    // The four ordinary types share one pool of lower bodies, drawn anew at each call; Johnny and
    // Vickey have fixed ones.
    switch (type) {
        case EStudentType::Blue:
        case EStudentType::Green:
        case EStudentType::Red:
        case EStudentType::Yellow: return GetRandomSprite(studentLowerBodies);
        case EStudentType::Johnny: return johnnySprites.lowerBody;
        case EStudentType::Vickey: return vickeySprites.lowerBody;
        default: return nullptr;
    }
}
HeadSpritesPair StudentAppearanceConstructor::GetHeadPairs(EStudentType type) const {
    switch (type) {
        case EStudentType::Blue:
        case EStudentType::Green:
        case EStudentType::Red:
        case EStudentType::Yellow:
            // Tested here because the index below is drawn from the size of the list; without
            // pairs the student gets an empty pair.
            if (studentHeadPairs.empty()) return {};
            return studentHeadPairs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(studentHeadPairs.size())))];
        case EStudentType::Johnny: return {johnnySprites.head, nullptr};
        case EStudentType::Vickey: return {vickeySprites.head, nullptr};
        default: return {};
    }
}

// ---------------------------------------------------------------- students

void StudentTalkingController::Initialize(EStudentType type, BenchCoordinate coordinate) {
    studentType = type;
    rowNumber = coordinate.x;
    slotNumber = coordinate.y;
}

void StudentTalkingController::SetCoordinate(int row, int slot) {
    rowNumber = row;
    slotNumber = slot;
}

void StudentTalkingController::Start() {
    // Comes before the subscription because the handler reads headSprites, which is filled here.
    SetupAppearance();
    talkingState.Subscribe(*this, [this](ETalkingState s) { OnTalkingStateChanged(s); });
}

void StudentTalkingController::SetupAppearance() {
    // A Yellow student starts hot and every other type starts cooled. The call also adds a hot
    // student to the tracker's count, so the set-up must run once per student.
    if (auto* ice = gameObject().GetComponent<StudentIceCreamInteractable>()) ice->SetCoolDown(studentType != EStudentType::Yellow);
    if (auto* ac = appearanceConstructor.get()) {
        if (auto* r = upperBody.get()) r->SetSprite(ac->GetUpperBody(studentType));
        if (auto* r = lowerBody.get()) r->SetSprite(ac->GetLowerBody(studentType));
        headSprites = ac->GetHeadPairs(studentType);
        if (auto* r = head.get()) r->SetSprite(headSprites.idleHead);
    }
    // Johnny and Vickey are scaled to 0.9 and placed by fixed offsets. Only x and y are replaced;
    // each part keeps its own z.
    if (studentType == EStudentType::Johnny || studentType == EStudentType::Vickey) {
        if (auto* r = upperBody.get()) {
            auto& t = r->transform();
            t.SetLocalScale({0.9f, 0.9f, 0.9f});
            t.SetLocalPosition({0, 1.82f, t.localPosition().z});
        }
        if (auto* r = lowerBody.get()) {
            auto& t = r->transform();
            t.SetLocalScale({0.9f, 0.9f, 0.9f});
            t.SetLocalPosition({0, 1.48f, t.localPosition().z});
        }
        if (auto* r = head.get()) {
            auto& t = r->transform();
            t.SetLocalPosition({0.06f, 2.56f, t.localPosition().z});
            r->SetSortingOrder(1);
        }
    }
}

void StudentTalkingController::OnTalkingStateChanged(ETalkingState state) {
    // A new speed is drawn at each change, so the talking lines of different students don't run in
    // step.
    const float linesSpeed = engine::Random::Range(0.5f, 1.0f);
    auto* animator = talkingLinesAnimator.get();
    if (animator) animator->SetSpeed(linesSpeed);
    // The idle scaling runs at 8 while the student talks, in either direction, and at 2.5
    // otherwise.
    if (auto* sc = scaleControl.get()) sc->scaleFrequency = state == ETalkingState::NotTalking ? 2.5f : 8.0f;
    auto* h = head.get();
    auto* lines = animator ? &animator->transform() : nullptr;
    switch (state) {
        case ETalkingState::NotTalking:
            if (h) {
                h->SetSprite(headSprites.idleHead);
                h->SetFlipX(false);
            }
            SetActive(lines, false);
            break;
        case ETalkingState::TalkingToLeft:
        case ETalkingState::TalkingToRight: {
            const bool left = state == ETalkingState::TalkingToLeft;
            if (h) {
                h->SetSprite(headSprites.talkHead);
                h->SetFlipX(left);
            }
            SetActive(lines, true);
            if (lines) {
                engine::Vector3 s = lines->localScale();
                // The sign is set outright instead of being multiplied in, so the same state
                // arriving twice doesn't mirror the lines back.
                s.x = left ? -1.0f : 1.0f;
                lines->SetLocalScale(s);
            }
            break;
        }
    }
}

void StudentTalkingController::DoSqueezeMove(float x) {
    // A squeeze still running would pull the figure towards its old target, so it is stopped
    // first. The x is a world coordinate, as GetSlotPosition returns it, whereas DoSqueezeFail
    // works in local space.
    tween::Kill(transform());
    tween::MoveX(transform(), x, SqueezeDuration());
    PunchUpperBody();
}

// The student leans 0.75 to the side and comes back, for example from 3 to 2.25 and back to 3,
// which takes two squeeze durations. The row's lists are left alone because the place doesn't
// change.
void StudentTalkingController::DoSqueezeFail(bool toLeft) {
    const float x = transform().localPosition().x;
    tween::Kill(transform());
    const float d = SqueezeDuration();
    tween::LocalMoveX(transform(), x + (toLeft ? -0.75f : 0.75f), d).OnComplete(*this, [this, x, d] {
        tween::LocalMoveX(transform(), x, d);
    });
    PunchUpperBody();
}

void StudentTalkingController::PunchUpperBody() {
    auto* body = upperBody.get();
    if (!body) return;
    // Idle scaling is off while the punch runs and comes back when it completes, so the two don't
    // work on the body together.
    if (auto* sc = scaleControl.get()) sc->SetEnabled(false);
    // The scale goes back to 1 first, so a punch cut short doesn't pass its leftover stretch on to
    // the next one.
    body->transform().SetLocalScale({1, 1, 1});
    tween::Kill(body->transform());
    tween::PunchScale(body->transform(), {0.02f, 0.05f, 0}, 0.15f, 10, 1.0f).OnComplete(*this, [this] {
        if (auto* sc = scaleControl.get()) sc->SetEnabled(true);
    });
}

void StudentIceCreamInteractable::Awake() {
    InteractableItemStatic::Awake();
    // Kept before any eating moves the ice cream; the end of EatIceCreamAsync puts it back here.
    if (auto* ice = iceCream.get()) iceCreamRestPosition = ice->localPosition();
    if (auto* body = upperBody.get(); body && body->transform().parent())
        idleScaleControl = body->transform().parent()->gameObject().GetComponent<Common::IdleScaleControl>();
    isCooledDown.Subscribe(*this, [this](bool cooled) { OnCoolDownChanged(cooled); });
}

void StudentIceCreamInteractable::SetCoolDown(bool coolDown) {
    isCooledDown.SetValue(coolDown);
    // The tracker is looked up for cooled students too, and EatIceCreamAsync uses the same
    // reference to take the student off the count.
    studentsTracker = gameObject().GetComponentInParent<StudentsTracker>();
    if (!coolDown) {
        // Each call with false adds one hot student, whatever the value was before. The matching
        // -1 comes from EatIceCreamAsync, which sets isCooledDown directly and not through this
        // method.
        if (auto* tracker = studentsTracker.get()) tracker->ChangeHotStudentsNumber(+1);
    }
}

// Heating colours the student at once, while cooling fades back to white over one second.
void StudentIceCreamInteractable::OnCoolDownChanged(bool cooled) {
    auto* sweat = sweatParticle.get();
    for (engine::SpriteRenderer* r : {upperBody.get(), head.get()})
        if (r) tween::Kill(*r);
    if (cooled) {
        if (sweat) sweat->Stop();
        for (engine::SpriteRenderer* r : {upperBody.get(), head.get(), lowerBody.get()})
            if (r) tween::ToColor(*r, engine::Color::white(), 1.0f);
    } else {
        if (sweat) sweat->Play();
        for (engine::SpriteRenderer* r : {upperBody.get(), head.get(), lowerBody.get()})
            if (r) r->SetColor(overHeatColor);
    }
}

void StudentIceCreamInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = WaitOrientationContainer::LiveModel();
    // Only a hot student takes ice cream, and only one that is Good or Melting. On each early
    // return Adam keeps what he holds and the base interaction doesn't run.
    if (!model || isCooledDown.Value()) return;
    const EIceCreamState s = model->IceCreamState.Value();
    if (s == EIceCreamState::Melted || s == EIceCreamState::None) return;
    InteractableItemStatic::InteractWith(hit, actor);
    // Adam's ice cream is given up before the eating starts, so one ice cream serves one student.
    SendWhileLive(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    EatIceCreamAsync();
}

// The eating runs on timers bound to this component: it ends with the student.
void StudentIceCreamInteractable::EatIceCreamAsync() {
    // The steps are chained: the ice cream shows at once, after 1 s the student cools down and the
    // ice cream moves to the eating position, after 2 s he leaves the hot count, and after
    // eatTimer more it is put away. With an eatTimer of 8 the whole takes 10 s.
    if (auto* ice = iceCream.get()) ice->gameObject().SetActive(true);
    eatTimer = engine::Random::Range(5.0f, 13.0f);
    tween::PunchScale(transform(), {0, 0.1f, 0}, 0.2f, 10, 1.0f);
    auto first = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        // Set a second after the touch, so the fade to white begins together with the move of the
        // ice cream.
        isCooledDown.SetValue(true);
        if (auto* ice = iceCream.get()) {
            tween::LocalMove(*ice, iceCreamEatPosition, 0.5f);
            tween::LocalRotate(*ice, iceCreamEatRotation, 0.5f);
        }
        if (auto* sc = idleScaleControl.get()) sc->scaleFrequency = 15.0f;
    });
    auto served = RxTimerExtension::AppendTimer(first, 1.0f, [this] {
        engine::Log::Info("L039: a hot student is served");
        // When this was the last hot student, the count reaches 0 here and the tracker unlocks its
        // achievement, before the eating is over.
        if (auto* tracker = studentsTracker.get()) tracker->ChangeHotStudentsNumber(-1);
    });
    RxTimerExtension::AppendTimer(served, eatTimer, [this] {
        if (auto* ice = iceCream.get()) {
            ice->gameObject().SetActive(false);
            // The ice cream is already hidden, so it returns to its rest pose with a duration of
            // 0.
            tween::LocalMove(*ice, iceCreamRestPosition, 0.0f);
            tween::LocalRotate(*ice, {0, 0, 0}, 0.0f);
        }
        tween::PunchScale(transform(), {0, 0.1f, 0}, 0.2f, 10, 1.0f);
        if (auto* sc = idleScaleControl.get()) sc->scaleFrequency = 2.5f;
    });
}

// ---------------------------------------------------------------- rows

void BenchSlotInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // The slot decides nothing itself; it only names its place, x being the row and y the slot.
    SendWhileLive(Command::TrySitCommand(BenchCoordinate{rowNumber, slotNumber}));
}

// Gives a world position. Places outside the row matter because Adam can be pushed past an end: he
// still slides there, asks for that place and is told he cannot sit.
engine::Vector3 BenchSlotsController::GetSlotPosition(int slot) const {
    if (slot >= 0 && slot < static_cast<int>(interactableSlots.size())) {
        if (auto* s = interactableSlots[static_cast<size_t>(slot)].get()) return s->transform().position();
    }
    // A place outside the row lies where the row's spacing would put it.
    return startPosition_ + engine::Vector3{static_cast<float>(slot) * SlotSpacing(), 0, 0};
}

void BenchSlotsController::Awake() {
    // Read before the slots and students are made, since both are laid out from it.
    if (auto* lp = leftPoint.get()) startPosition_ = lp->position();
    CreateInteractableSlots();
    // Must follow CreateInteractableSlots, because each student hides the slot it sits on.
    SpawnStudents();
    studentsTracker = gameObject().GetComponentInParent<StudentsTracker>();
    RxTimerExtension::AttachRxTimer(*this, kFirstCountDelay, [this] { RefreshTalkingPairs(); });
    SetActive(leftPoint.get(), false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTrySitArgs>::Create(this, [this](Sender, const Event::NotifyTrySitArgs& e) { OnTrySit(e.Coordinate); }));
}

void BenchSlotsController::CreateInteractableSlots() {
    interactableSlots.clear();
    // Without a prefab the list stays empty and GetSlotPosition works from the spacing alone.
    if (!interactableSlotPrefab) return;
    engine::Vector3 at = startPosition_;
    for (int i = 0; i < numberOfSlots; ++i) {
        auto& go = engine::Instantiate(*interactableSlotPrefab, at, engine::Quaternion::identity());
        go.SetName(engine::Format("Row{0}Slot{1}", rowNumber, i));
        auto* slot = go.GetComponent<BenchSlotInteractable>();
        if (slot) slot->SetSlotCoordinate({rowNumber, i});
        // Added even when the component is missing, so the index in the list stays the slot
        // number.
        interactableSlots.emplace_back(slot);
        go.transform().SetParent(benchSlotsHolder.get() ? benchSlotsHolder.get() : &transform(), true);
        at.x += SlotSpacing();
    }
}

void BenchSlotsController::SpawnStudents() {
    studentControllers.clear();
    engine::Vector3 at = startPosition_;
    // Brings the scene's list to the length of the row: missing places become Empty and surplus
    // entries are cut. DecideSit takes the size of this list as the size of the row.
    studentTypeList.resize(static_cast<size_t>(numberOfSlots), EStudentType::Empty);
    for (int i = 0; i < numberOfSlots; ++i) {
        const EStudentType type = studentTypeList[static_cast<size_t>(i)];
        if (type == EStudentType::Empty || !studentPrefab) {
            // An empty entry holds the place, so figures and types keep the same index.
            studentControllers.emplace_back();
        } else {
            auto& go = engine::Instantiate(*studentPrefab, at, engine::Quaternion::identity(), &transform());
            go.SetName(engine::Format("Row{0}Student{1}", rowNumber, i));
            auto* student = go.GetComponent<StudentTalkingController>();
            // The type has to be known before the student's Start, which picks the sprites and the
            // heat from it.
            if (student) student->Initialize(type, {rowNumber, i});
            studentControllers.emplace_back(student);
            // An occupied place can't be touched; SqueezeStudent shows the slot again when its
            // student moves away.
            ShowSlot(i, false);
        }
        at.x += SlotSpacing();
    }
}

void BenchSlotsController::ShowSlot(int slot, bool shown) {
    if (slot < 0 || slot >= static_cast<int>(interactableSlots.size())) return;
    if (auto* s = interactableSlots[static_cast<size_t>(slot)].get()) s->gameObject().SetActive(shown);
}

// Null stands for a place outside the row, an empty place or a figure that is gone, so callers
// test the result.
StudentTalkingController* BenchSlotsController::StudentAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(studentControllers.size())) return nullptr;
    return studentControllers[static_cast<size_t>(slot)].get();
}

// Works out the whole row afresh from the type list. It runs once after the first delay and again
// after each squeeze.
void BenchSlotsController::RefreshTalkingPairs() {
    const TalkingScan scan = FindTalkingPairs(studentTypeList);
    for (int i : scan.notTalking)
        if (auto* s = StudentAt(i)) s->SetTalkingState(ETalkingState::NotTalking);
    for (const auto& [l, r] : scan.pairs) {
        // The left partner turns right and the right one turns left, so they face each other.
        if (auto* s = StudentAt(l)) s->SetTalkingState(ETalkingState::TalkingToRight);
        if (auto* s = StudentAt(r)) s->SetTalkingState(ETalkingState::TalkingToLeft);
    }
    // The count and hasCounted are set before the tracker is called, because its check reads both
    // from this row.
    talkingPairsCount = static_cast<int>(scan.pairs.size());
    hasCounted = true;
    engine::Log::Info(engine::Format("L039: row {0} has {1} talking pairs", rowNumber, talkingPairsCount));
    SendWhileLive(Command::ChangeTalkingStudentPairNumberCommand(rowNumber, talkingPairsCount));
    if (auto* tracker = studentsTracker.get()) tracker->CheckAllStudentsTalking();
}

void BenchSlotsController::OnTrySit(BenchCoordinate coordinate) {
    // Requests for the other rows arrive here as well and are dropped.
    if (coordinate.x != rowNumber) return;
    const int y = coordinate.y;
    // The decision is made once, before any student moves, and both sides act on it even though a
    // squeeze changes the list in between.
    const SitDecision d = DecideSit(studentTypeList, y);
    D::Log(d.text);
    StudentTalkingController* L = d.leftPresent ? StudentAt(y - 1) : nullptr;
    StudentTalkingController* R = d.rightPresent ? StudentAt(y + 1) : nullptr;
    auto leftAct = [&] {
        // A type can be in the list without a figure, for instance when there was no prefab; that
        // side then does nothing.
        if (!L) return;
        if (d.leftMoves) SqueezeStudent(*L, y - 1, true);
        else L->DoSqueezeFail(true);
    };
    auto rightAct = [&] {
        if (!R) return;
        if (d.rightMoves) SqueezeStudent(*R, y + 1, false);
        else R->DoSqueezeFail(false);
    };
    // The table's order: a failing side first when only one side moves to the left.
    if (d.leftPresent && d.rightPresent && d.leftMoves && !d.rightMoves) {
        rightAct();
        leftAct();
    } else {
        leftAct();
        rightAct();
    }
    // Sent after the squeezes, so a follow-up request meets the updated row. With students on 3, 5
    // and 6 of eight places and y = 4, the left one moves to 2 and the answer is PushLeft; Adam
    // then asks for 3, where the student on 2 can move to 1, and he sits.
    SendWhileLive(Command::GetSitResultCommand({rowNumber, y}, d.result));
}

// The target must lie inside the row and be empty. DecideSit's leftMoves and rightMoves guarantee
// that, and the list writes below don't test it again.
void BenchSlotsController::SqueezeStudent(StudentTalkingController& student, int from, bool toLeft) {
    const int target = toLeft ? from - 1 : from + 1;
    student.DoSqueezeMove(GetSlotPosition(target).x);
    // The touchable slots follow the student: the place left behind can be chosen again and the
    // new one can't.
    ShowSlot(from, true);
    ShowSlot(target, false);
    const EStudentType type = student.GetStudentType();
    studentControllers[static_cast<size_t>(target)] = &student;
    studentControllers[static_cast<size_t>(from)] = nullptr;
    studentTypeList[static_cast<size_t>(from)] = EStudentType::Empty;
    studentTypeList[static_cast<size_t>(target)] = type;
    student.SetCoordinate(rowNumber, target);
    // Comes last because the pairs are worked out from the type list just changed.
    RefreshTalkingPairs();
}

// ---------------------------------------------------------------- tracker

StudentsTracker::EAdamRowPosition StudentsTracker::RowPositionFor(float y, float first, float second, float third) {
    // Expects the rows from the highest y to the lowest. With rows at 1, 0 and -1, a y of 0.5 is
    // BehindFirstRow; a y equal to a row's counts as behind it.
    if (y > first) return EAdamRowPosition::Front;
    if (y > second) return EAdamRowPosition::BehindFirstRow;
    if (y > third) return EAdamRowPosition::BehindSecondRow;
    return EAdamRowPosition::BehindThirdRow;
}

void StudentsTracker::Start() {
    // The heights are read once, so the rows are expected to stay where they are.
    if (auto* g = firstRow.get()) firstRowY = g->transform().position().y;
    if (auto* g = secondRow.get()) secondRowY = g->transform().position().y;
    if (auto* g = thirdRow.get()) thirdRowY = g->transform().position().y;
    adamRowPosition.Subscribe(*this, [this](EAdamRowPosition p) { OnAdamRowPositionChanged(p); });
    engine::SortingGroup* groups[3] = {firstRow.get(), secondRow.get(), thirdRow.get()};
    // The index is the row's place in the order. A row that is missing stays null, and
    // CheckAllStudentsTalking then never unlocks its achievement.
    for (int i = 0; i < 3; ++i) benchRows[i] = groups[i] ? groups[i]->gameObject().GetComponent<BenchSlotsController>() : nullptr;
}

void StudentsTracker::Update() {
    if (auto* a = adam.get()) adamRowPosition.SetValue(RowPositionFor(a->position().y, firstRowY, secondRowY, thirdRowY));
}

void StudentsTracker::OnAdamRowPositionChanged(EAdamRowPosition position) { SetRowSortingOrders(position); }

void StudentsTracker::SetRowSortingOrders(EAdamRowPosition position) {
    // Relies on the numeric values of the enum. At 1, the first row gets order 0 and the other two
    // get 1, so renumbering the enum would change the layers.
    const int p = static_cast<int>(position);
    engine::SortingGroup* groups[3] = {firstRow.get(), secondRow.get(), thirdRow.get()};
    for (int i = 0; i < 3; ++i)
        if (groups[i]) groups[i]->SetSortingOrder(p > i ? 0 : 1);
}

void StudentsTracker::ChangeHotStudentsNumber(int delta) {
    hotStudentNumber += delta;
    // Hot students add themselves during their set-up and leave when served, so with three of them
    // the third serving brings the count to 0.
    if (hotStudentNumber == 0) UnlockAchievement("L039_A1");
}

// Checked only once every row has made its first count: a row's count before that is no count.
void StudentsTracker::CheckAllStudentsTalking() {
    // The achievement needs every row to be without a talking pair; one row that still has a pair,
    // or hasn't counted yet, ends the check.
    for (const auto& row : benchRows) {
        auto* r = row.get();
        if (!r || !r->hasCounted || r->TalkingPairsCount() != 0) return;
    }
    UnlockAchievement("L039_A2");
}

// ---------------------------------------------------------------- Adam seated

void AdamBenchController::Start() {
    if (auto* input = inputController.get()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputInteractionActor*>(this));
    SwitchInputEnabled(true);
    SetActive(visualHolder.get(), true);
    // Throws when the initial row is not 1, 2 or 3.
    PlaceAtCoordinate(initialCoordinate);
    if (auto* body = upperBody.get()) {
        upperBodyTransform = &body->transform();
        // The rest height and scale are taken before any motion touches the body, since sitting
        // down, standing up and sliding all return to them.
        upperBodyRestY = body->transform().localPosition().y;
        upperBodyRestScale = body->transform().localScale();
        if (auto* parent = body->transform().parent()) idleScaleControl = parent->gameObject().GetComponent<Common::IdleScaleControl>();
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySitResultArgs>::Create(
                   this, [this](Sender, const Event::NotifySitResultArgs& e) { OnSitResult(e.Coordinate, e.SitResult); }));
    // The model must exist by now: it is used straight away for the three subscriptions.
    auto* model = WaitOrientationContainer::StartingModel();
    model->IsSweating.Subscribe(*this, [this](bool v) { OnSweatingChanged(v); });
    model->IceCreamState.Subscribe(*this, [this](EIceCreamState s) { OnIceCreamStateChanged(s); });
    model->ShadingState.Subscribe(*this, [this](EShadingState s) { OnShadingStateChanged(s); });
}

void AdamBenchController::OnStartPerformRight(bool pressed) {
    // A key counts only when pressed, with Adam seated and at rest. During a slide or a waiting
    // push it is ignored.
    if (pressed && isSeated && !isMoving) SlideAlongBench(+1);
}
void AdamBenchController::OnStartPerformLeft(bool pressed) {
    if (pressed && isSeated && !isMoving) SlideAlongBench(-1);
}
void AdamBenchController::OnStartPerformInteraction(bool pressed) {
    if (pressed && isSeated && !isMoving) StandUp();
}

void AdamBenchController::PlaceAtCoordinate(BenchCoordinate coordinate) {
    BenchSlotsController* row = nullptr;
    switch (coordinate.x) {
        // Rows are numbered from 1, slots from 0.
        case 1: row = firstRow.get(); break;
        case 2: row = secondRow.get(); break;
        case 3: row = thirdRow.get(); break;
        default: throw std::invalid_argument(engine::Format("AdamBenchController: there is no bench row {0}", coordinate.x));
    }
    // Stored even when the row's reference is unset; only the placing is skipped then.
    currentCoordinate = coordinate;
    if (!row) return;
    // Adam becomes a child of the row, which makes the local x used by SlideAlongBench run along
    // that bench.
    transform().SetParent(&row->transform(), true);
    transform().SetPosition(row->GetSlotPosition(coordinate.y));
}

void AdamBenchController::SlideAlongBench(int direction) {
    const float x = transform().localPosition().x;
    if (auto* sc = idleScaleControl.get()) sc->SetEnabled(false);
    if (auto* body = upperBodyTransform.get()) {
        tween::Kill(*body);
        body->SetLocalScale(upperBodyRestScale);
        tween::PunchScale(*body, {0.02f, 0.05f, 0}, 0.15f, 10, 1.0f).OnComplete(*this, [this] {
            if (auto* sc = idleScaleControl.get()) sc->SetEnabled(true);
        });
    }
    // Blocks the keys until the slide completes.
    isMoving = true;
    tween::LocalMoveX(transform(), x + SlotSpacing() * static_cast<float>(direction), SqueezeDuration()).OnComplete(*this, [this, direction] {
        // Cleared before the request goes out, because the answer may be another push, which sets
        // it again.
        isMoving = false;
        isSeated = true;
        // The coordinate isn't changed by the slide itself; from slot 4 with direction -1 it asks
        // for slot 3, and OnSitResult stores the place that comes back.
        SendWhileLive(Command::TrySitCommand(BenchCoordinate{currentCoordinate.x, currentCoordinate.y + direction}));
    });
}

void AdamBenchController::CancelPending() {
    // StandUp needs this as well, or a slide still waiting would move Adam after he has risen.
    pendingTimer.DisposableTimer.Dispose();
    pendingTimer = {};
}

// A new step replaces the one still pending, which is cancelled.
void AdamBenchController::SchedulePending(Step step) {
    CancelPending();
    // Half as long again as a squeeze, so a neighbour who gives way has arrived before Adam moves
    // on.
    const float delay = 1.5f * SqueezeDuration();
    pendingTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this, step] { (this->*step)(); });
}

void AdamBenchController::OnSitResult(BenchCoordinate coordinate, ESitResult result) {
    PlaceAtCoordinate(coordinate);
    // Only for someone coming from standing. After a slide Adam is already seated, so the motion
    // isn't repeated.
    if (!isSeated) {
        PlaySitDownMotion(&AdamBenchController::MarkSeated);
        SwitchInputEnabled(true);
    }
    switch (result) {
        case ESitResult::CanSit: pushingCounter = 0; break;
        case ESitResult::CannotSit:
            pushingCounter = 0;
            SchedulePending(&AdamBenchController::StandUp);
            break;
        case ESitResult::PushLeft:
            pushingCounter += 1;
            // Set while the push is still waiting, so the player can't slide or stand up in
            // between.
            isMoving = true;
            SchedulePending(&AdamBenchController::SlideLeft);
            break;
        case ESitResult::PushRight:
            pushingCounter += 1;
            isMoving = true;
            SchedulePending(&AdamBenchController::SlideRight);
            break;
    }
    // Counts pushes with no CanSit or CannotSit between them. Past the limit this step replaces
    // the slide just scheduled, so Adam gets up instead of moving on.
    if (pushingCounter > pushingLimit) SchedulePending(&AdamBenchController::StandUpAfterPushedTooOften);
}

void AdamBenchController::SlideLeft() { SlideAlongBench(-1); }
void AdamBenchController::SlideRight() { SlideAlongBench(+1); }

void AdamBenchController::StandUpAfterPushedTooOften() {
    StandUp();
    isMoving = false;
    pushingCounter = 0;
    // From now on the second push in a row is enough, since 2 is greater than 1.
    pushingLimit = 1;
    UnlockAchievement("L039_A3");
}

void AdamBenchController::StandUp() {
    // The input goes off first, so no key can start a slide while Adam rises; OnSitResult turns it
    // on again.
    SwitchInputEnabled(false);
    tween::Kill(transform());
    CancelPending();
    // A slide stopped here never completes: the figure is no longer moving.
    isMoving = false;
    PlayStandUpMotion(&AdamBenchController::FinishStandUp);
}

void AdamBenchController::PlayStandUpMotion(Step finalAction) {
    if (auto* body = upperBody.get()) tween::Kill(*body);
    auto* t = upperBodyTransform.get();
    // Without a body to move, the final step runs at once, so the state still advances.
    if (!t) {
        (this->*finalAction)();
        return;
    }
    tween::Kill(*t);
    // The rise starts from the rest height even if a sit-down was cut short, so it ends 0.8 above
    // it each time.
    SetLocalY(*t, upperBodyRestY);
    tween::LocalMoveY(*t, upperBodyRestY + 0.8f, 0.15f).OnComplete(*this, [this, finalAction] { (this->*finalAction)(); });
}

void AdamBenchController::FinishStandUp() {
    SendWhileLive(Command::StandUpCommand());
    SetActive(visualHolder.get(), false);
    // Makes the next sit result play the sit-down motion and enable the input again.
    isSeated = false;
}

// The body drops 0.8 to its rest height in 0.15 s, then gets a punch of the same length, and only
// after that does the final step run.
void AdamBenchController::PlaySitDownMotion(Step finalAction) {
    SetActive(visualHolder.get(), true);
    auto* t = upperBodyTransform.get();
    if (!t) {
        (this->*finalAction)();
        return;
    }
    SetLocalY(*t, upperBodyRestY + 0.8f);
    tween::Kill(*t);
    tween::LocalMoveY(*t, upperBodyRestY, 0.15f).OnComplete(*this, [this, finalAction] {
        if (auto* sc = idleScaleControl.get()) sc->SetEnabled(false);
        auto* body = upperBodyTransform.get();
        if (!body) return;
        body->SetLocalScale(upperBodyRestScale);
        tween::PunchScale(*body, {0.02f, 0.05f, 0}, 0.15f, 10, 1.0f).OnComplete(*this, [this, finalAction] {
            if (auto* sc = idleScaleControl.get()) sc->SetEnabled(true);
            (this->*finalAction)();
        });
    });
}

// Until this runs, the key handlers ignore the player, so Adam can't slide or rise during the
// sit-down motion.
void AdamBenchController::MarkSeated() { isSeated = true; }

void AdamBenchController::OnShadingStateChanged(EShadingState state) {
    // NoShading alone uses the special colour; every other state fades back to white.
    const engine::Color to = state == EShadingState::NoShading ? NoShadingColor() : engine::Color::white();
    for (engine::SpriteRenderer* r : {upperBody.get(), head.get()})
        if (r) tween::ToColor(*r, to, 1.0f);
}

void AdamBenchController::OnIceCreamStateChanged(EIceCreamState state) {
    auto* ice = iceCream.get();
    // Done before the test for the renderer, so the melting effect follows the state even without
    // one.
    SetActive(meltingParticle.get(), state == EIceCreamState::Melting);
    if (!ice) return;
    switch (state) {
        case EIceCreamState::Good: ice->SetSprite(iceCreamOriginalSprite); break;
        case EIceCreamState::Melting: ice->SetSprite(iceCreamMeltingSprite); break;
        case EIceCreamState::Melted: ice->SetSprite(iceCreamMeltedSprite); break;
        case EIceCreamState::None: ice->SetSprite(nullptr); break;
    }
}

void AdamBenchController::OnSweatingChanged(bool sweating) { SetActive(sweatParticle.get(), sweating); }

}  // namespace Codes::Levels::L039::Container::ViewController
