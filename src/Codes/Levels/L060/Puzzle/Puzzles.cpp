/*
 * Runs the puzzles inside the close-ups, and the broken cell's door that falls once the board is
 * off. A touched part animates and reports to the controller found among its parents, which
 * compares the stored state with the answer. A right answer freezes the cursor, sends
 * SolvePuzzleCommand and sets the puzzle to None to close the view; the keypad closes first and
 * then reports. The sink and the urinal solve nothing themselves: hot water brings out a code on
 * the mirror, and a flush brings out a dot. Delays run on timers and tween sequences, and a
 * PendingStep holds a wait that can be called off.
 */
#include "Codes/Levels/L060/Puzzle/Puzzles.h"

#include <algorithm>
#include <cmath>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Puzzle {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Command = Container::Command;
namespace Event = Container::Event;
using engine::Ease;

namespace {
// Ignores null, so the result of a reference's get() can be passed in untested.
void L060PuzzleShow(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
void L060PuzzleSound(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Sound); }
// The pause between a solve and the closing of the view, 2 s without a live model. The inventory
// reveal takes three quarters of the same delay, so a shorter value shortens both together.
float L060SolvedDelay() {
    auto* m = WaitForPoopContainer::LiveModel();
    return m ? m->puzzleSolvedDelay : 2.0f;
}
}  // namespace

void PendingStep::Start(engine::Component& owner, float seconds, std::function<void()> step) {
    // A PendingStep holds one wait at a time: starting a new one drops the old, so two steps
    // cannot both fire.
    Cancel();
    timer = RxTimerExtension::AttachRxTimer(owner, seconds, std::move(step));
}

void PendingStep::Cancel() {
    // Also runs on a timer that was never started, because Start cancels first. The handle is then
    // emptied, so a later Cancel does not reach the old timer.
    timer.DisposableTimer.Dispose();
    timer = {};
}

// ---------------------------------------------------------------- the scissor lock

void ScissorLockPuzzleController::Start() {
    OnInputPasswordChanged();  // four zeros: no match
    for (auto* e : {unlockEffect1.get(), unlockEffect2.get()}) {
        if (!e) continue;
        auto s = e->localScale();
        // Only the width goes to zero; height and depth keep their scene values.
        // PlayUnlockSequence later widens the effects from this flat state.
        e->SetLocalScale({0, s.y, s.z});
        L060PuzzleShow(e, false);
    }
}

void ScissorLockPuzzleController::SetPasswordNumber(EScissorLockNumberColor color, int number) {
    // The colour is the index of the digit. One outside 0 to 3 stores nothing, though the
    // comparison below still runs.
    const int i = static_cast<int>(color);
    if (i >= 0 && i < 4) inputPassword[static_cast<std::size_t>(i)] = number;
    // Every report compares again, the same digit too.
    OnInputPasswordChanged();
}

void ScissorLockPuzzleController::OnInputPasswordChanged() {
    // Cancelling before the comparison means the right code has to stand for a full second. A
    // wheel that only passes through its right digit on the way to another starts the wait, and
    // the next report stops it.
    delayTimer.Cancel();
    if (inputPassword == correctPassword) delayTimer.Start(*this, 1.0f, [this] { PlayUnlockSequence(); });
}

void ScissorLockPuzzleController::PlayUnlockSequence() {
    Send<Command::DisablePuzzleCursorInputCommand>();
    // From here the wheels refuse touches through IsPuzzleSolved, so the code cannot change while
    // the sequence plays.
    isPuzzleSolved = true;
    delayTimer.Cancel();
    D::Info("L060: the scissor lock opens");
    auto* scissors = scissorTransform.get();
    auto seq = tween::NewSequence();
    // Where the scissors are missing, an interval of the same length stands in, so later steps
    // keep their times: the lock opens at 0.4 s, the puff comes at 0.9 s and the solve at 1.1 s.
    if (scissors) seq.Append(tween::Scale(*scissors, 0.9f, 0.2f).SetEase(Ease::InQuad));
    else seq.AppendInterval(0.2f);
    seq.AppendInterval(0.2f);
    seq.AppendCallback(*this, [this] {
        if (auto* lock = lockSpriteRenderer.get()) lock->SetSprite(unlockedSprite);
        if (auto* g = numbersGroup.get()) g->SetLocalPosition({numbersPositionOnUnlock.x, numbersPositionOnUnlock.y, 0});
        L060PuzzleShow(unlockEffect1.get(), true);
        L060PuzzleShow(unlockEffect2.get(), true);
        L060PuzzleSound(SoundEvent::L060_ScissorLock_Open);
    });
    if (scissors) seq.Append(tween::Scale(*scissors, 1.1f, 0.2f).SetEase(Ease::OutQuad));
    else seq.AppendInterval(0.2f);
    // Joined, so the effects widen while the scissors swell and not after them.
    for (auto* e : {unlockEffect1.get(), unlockEffect2.get()})
        if (e) seq.Join(tween::ScaleX(*e, 1.0f, 0.2f).SetEase(Ease::OutQuad));
    if (scissors) seq.Append(tween::Scale(*scissors, 1.0f, 0.1f).SetEase(Ease::OutBack));
    else seq.AppendInterval(0.1f);
    seq.AppendCallback(*this, [this] {
        L060PuzzleShow(unlockEffect1.get(), false);
        L060PuzzleShow(unlockEffect2.get(), false);
    });
    seq.AppendInterval(0.2f);
    seq.AppendCallback(*this, [this] {
        if (auto* p = poofParticle.get()) p->Play();
        L060PuzzleSound(SoundEvent::L060_Puff);
    });
    seq.AppendInterval(0.2f);
    seq.AppendCallback(*this, [this] {
        L060PuzzleShow(scissorTransform.get(), false);
        D::Info("L060: the scissor lock is solved");
        // The solve goes out with the close-up still open and the closing waits for the solved
        // delay, which leaves time to see the scissors arrive in the inventory.
        Send<Command::SolvePuzzleCommand>(EPuzzleType::ScissorLock);
        delayTimer.Start(*this, L060SolvedDelay(), [this] { Send<Command::ChangePuzzleTypeCommand>(EPuzzleType::None); });
    });
    seq.SetTarget(*this);
}

void ScissorLockNumberInteractable::OnInitialize() {
    // The wheel's own start: no hint, walk target or freeze of the shared start-up.
    scissorLockPuzzle = gameObject().GetComponentInParent<ScissorLockPuzzleController>();
    OnNumberChanged();
}

void ScissorLockNumberInteractable::OnNumberChanged() {
    if (auto* t = displayText.get()) t->SetText(std::to_string(currentNumber));
}

void ScissorLockNumberInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* lock = scissorLockPuzzle.get();
    // Checked before the base handler and the sound, so a wheel of an opened lock is silent. A
    // wheel with no lock above it still turns but has nothing to report to.
    if (lock && lock->IsPuzzleSolved()) return;
    PuzzleInteractable::InteractWith(hit, actor);
    L060PuzzleSound(SoundEvent::L060_ScissorLock_Wheel);
    // The wheel counts up and wraps: 8 becomes 9, and 9 becomes 0 because 9 + 1 reaches 10.
    currentNumber = currentNumber + 1 >= 10 ? 0 : currentNumber + 1;
    OnNumberChanged();
    if (lock) lock->SetPasswordNumber(scissorLockNumberColor, currentNumber);
}

// ---------------------------------------------------------------- the screwdriver and its ties

void ScrewDriverPuzzleController::CutZipTie(int index) {
    // An index outside 0 to 2 marks no tie, but the check below still runs.
    if (index >= 0 && index < 3) zipTieCutStates[static_cast<std::size_t>(index)] = true;
    OnZipTiesChanged();
}

void ScrewDriverPuzzleController::OnZipTiesChanged() {
    if (!std::all_of(zipTieCutStates.begin(), zipTieCutStates.end(), [](bool b) { return b; })) return;
    // A cut cannot be undone, so the cursor is frozen at once and the release follows a second
    // later. The scissor lock has to leave input on during its wait, since its code can still
    // change.
    Send<Command::DisablePuzzleCursorInputCommand>();
    pendingTimer.Start(*this, 1.0f, [this] { ReleaseScrewDriver(); });
}

void ScrewDriverPuzzleController::ReleaseScrewDriver() {
    L060PuzzleSound(SoundEvent::L060_Puff);
    if (auto* p = poofParticle.get()) p->Play();
    if (auto* s = screwDriver.get()) tween::Fade(*s, 0.0f, 0.5f).SetTarget(*s);
    D::Info("L060: the screwdriver is free");
    Send<Command::SolvePuzzleCommand>(EPuzzleType::ScrewDriver);
    // The release step has done its work, so the same PendingStep now carries the closing of the
    // view.
    pendingTimer.Start(*this, L060SolvedDelay(), [this] { Send<Command::ChangePuzzleTypeCommand>(EPuzzleType::None); });
}

void ZipTieInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    screwDriverPuzzle = gameObject().GetComponentInParent<ScrewDriverPuzzleController>();
    // The cut piece is shown and hidden through its parent, which PlayCutAnimation switches on at
    // the moment of the cut.
    if (auto* c = zipTieCut.get()) L060PuzzleShow(c->transform().parent(), false);
}

void ZipTieInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* m = Model();
    // Without the scissors in hand the touch has no effect, not even a sound. isCut is set before
    // the animation starts, so a second touch during it cannot report the tie twice.
    if (isCut || !m || m->CurrentTool.Value() != EInventoryTool::Scissor) return;
    L060PuzzleSound(SoundEvent::L060_ZipTie_Cut);
    PuzzleInteractable::InteractWith(hit, actor);
    isCut = true;
    PlayCutAnimation();
}

void ZipTieInteractable::ApplyStretch(float amount) {
    // The front and the cut piece get the same stretch although one of them is hidden, so the swap
    // between them shows no jump. The back piece stays still during the pull and joins in after
    // the swap.
    if (auto* f = zipTieFront.get()) f->SetAmount(amount);
    if (auto* c = zipTieCut.get()) c->SetAmount(amount);
    if (hasSwitchedToCut_)
        if (auto* b = zipTieBack.get()) b->SetAmount(amount);
}

void ZipTieInteractable::PlayCutAnimation() {
    hasSwitchedToCut_ = false;
    // Both lambdas share this value and keep it alive after the function returns. The three
    // stretches run through it in turn, so each starts where the last one ended: 0,
    // pullStretchAmount, cutStretchAmount, 0.
    auto amount = std::make_shared<float>(0.0f);
    auto getter = [amount] { return *amount; };
    auto setter = [this, amount](float v) {
        *amount = v;
        ApplyStretch(v);
    };
    auto seq = tween::NewSequence();
    seq.Append(tween::To(getter, setter, pullStretchAmount, 0.1f));
    seq.AppendInterval(0.1f);
    seq.AppendCallback(*this, [this] {
        // Set before the next stretch, so that its first step already moves the back piece.
        hasSwitchedToCut_ = true;
        if (auto* f = zipTieFront.get()) L060PuzzleShow(f->transform().parent(), false);
        if (auto* c = zipTieCut.get()) L060PuzzleShow(c->transform().parent(), true);
    });
    seq.Append(tween::To(getter, setter, cutStretchAmount, 0.15f));
    seq.Append(tween::To(getter, setter, 0.0f, 0.1f));
    seq.AppendCallback(*this, [this] {
        D::Info(engine::Format("L060: zip tie {0} is cut", zipTieIndex));
        // Reported at the end of the animation, 0.45 s after the touch (0.1 + 0.1 + 0.15 + 0.1),
        // so the last tie has settled before the controller starts its one-second wait.
        if (auto* p = screwDriverPuzzle.get()) p->CutZipTie(zipTieIndex);
    });
    seq.SetTarget(*this);
}

// ---------------------------------------------------------------- the screwed board

void ScrewedBoardPuzzleController::Start() { OnUnscrewedStatesChanged(); }

// Screws add their pivots as they initialize and DropScrew removes them, so the list's size tells
// how many screws still hold the board.
void ScrewedBoardPuzzleController::AddScrewPivot(engine::Transform* pivot) { _screwPivots.emplace_back(pivot); }

void ScrewedBoardPuzzleController::RemoveScrewPivot(engine::Transform* pivot) {
    auto it = std::find_if(_screwPivots.begin(), _screwPivots.end(), [pivot](const engine::Ref<engine::Transform>& r) { return r.get() == pivot; });
    // A pivot that is not in the list is ignored, so removing one twice does no harm.
    if (it != _screwPivots.end()) _screwPivots.erase(it);
}

void ScrewedBoardPuzzleController::ScrewAtIndex(int index) {
    // DropScrew removes the pivot before it calls this, so the swing below is judged without the
    // screw that has just come out.
    if (index >= 0 && index < 4) unscrewedStates[static_cast<std::size_t>(index)] = true;
    OnUnscrewedStatesChanged();
}

void ScrewedBoardPuzzleController::OnUnscrewedStatesChanged() {
    auto* b = board.get();
    // With four screws this is true after the third has come out: the board then hangs from the
    // last one. After the fourth the list is empty, the swing is skipped and the check for a
    // finished puzzle passes.
    if (_screwPivots.size() == 1 && b) {
        if (auto* pivot = _screwPivots.front().get()) {
            L060PuzzleSound(SoundEvent::L060_Board_Swing);
            // Under the pivot, the board turns around the remaining screw instead of around its
            // own centre.
            b->SetParent(pivot, true);
            // Read after the change of parent, so x is measured from the screw. A board lying to
            // its right turns by -10 degrees and one to its left by 10, so in both cases the free
            // side sinks.
            const float z = b->localPosition().x > 0 ? -10.0f : 10.0f;
            tween::LocalRotate(*pivot, {0, 0, z}, 0.5f).SetEase(Ease::InOutQuad).SetTarget(*pivot);
        }
    }
    if (!std::all_of(unscrewedStates.begin(), unscrewedStates.end(), [](bool v) { return v; })) return;
    Send<Command::DisablePuzzleCursorInputCommand>();
    // Half a second passes between the last screw and the fall. A plain timer is enough, as a
    // screw taken out does not go back in.
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { DropBoard(); });
}

void ScrewedBoardPuzzleController::DropBoard() {
    L060PuzzleSound(SoundEvent::L060_Board_Drop);
    if (auto* b = board.get()) {
        auto& body = b->gameObject().GetOrAddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Dynamic);
        body.SetGravityScale(5.0f);
        // The sign follows the same test as the swing, so a board still hanging from the last
        // pivot spins on in the direction it had sagged.
        body.SetAngularVelocity(b->localPosition().x > 0 ? -50.0f : 50.0f);
    }
    D::Info("L060: the board is off");
    Send<Command::SolvePuzzleCommand>(EPuzzleType::ScrewedBoard);
    // The board gets a second to fall before it is hidden and the view closes. This puzzle yields
    // no inventory tool and uses its own second in place of the solved delay.
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        L060PuzzleShow(board.get(), false);
        Send<Command::ChangePuzzleTypeCommand>(EPuzzleType::None);
    });
}

void ScrewOnBoardInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    boardPuzzle = gameObject().GetComponentInParent<ScrewedBoardPuzzleController>();
    screwCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* s = screwObject.get()) screwBody = s->gameObject().GetComponent<engine::Rigidbody2D>();
    auto* b = boardPuzzle.get();
    // Without a controller above it the screw gets no pivot; DropScrew tests for both before using
    // them.
    if (!b) return;
    // The pivot is a child of the board's controller and not of the screw, so it stays in place
    // while the screw moves out and falls.
    auto& pivot = engine::GameObject::Create("ScrewPivot_" + std::to_string(screwIndex), &b->transform());
    if (auto* top = screwTop.get()) pivot.transform().SetPosition(top->position());
    screwPivot = &pivot;
    b->AddScrewPivot(&pivot.transform());
}

void ScrewOnBoardInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* m = Model();
    if (!m || m->CurrentTool.Value() != EInventoryTool::ScrewDriver) return;
    L060PuzzleSound(SoundEvent::L060_Screw_Turn);
    PuzzleInteractable::InteractWith(hit, actor);
    // This is what keeps a screw from being turned twice: there is no flag, and the touch finds no
    // collider any more.
    if (auto* c = screwCollider.get()) c->SetEnabled(false);
    if (auto* top = screwTop.get()) {
        tween::PunchScale(*top, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1.0f).SetTarget(*top);
        // The turn lasts 0.7 s like the move below, so the screw rotates for as long as it
        // travels.
        tween::Rotate(*top, {0, 0, 300}, 0.7f).SetTarget(*top);
    }
    // The end of the move drops the screw. With no screwObject there is no move to wait for, so it
    // drops at once and the puzzle can still be finished.
    if (auto* s = screwObject.get())
        tween::LocalMove(*s, screwMoveTargetPosition, 0.7f).SetEase(Ease::OutQuad).SetTarget(*s).OnComplete(*this, [this] { DropScrew(); });
    else
        DropScrew();
}

void ScrewOnBoardInteractable::DropScrew() {
    auto* b = boardPuzzle.get();
    // Must come before ScrewAtIndex below, which counts the pivots left to decide whether the
    // board swings.
    if (b && screwPivot) b->RemoveScrewPivot(&screwPivot->transform());
    if (auto* body = screwBody.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(5.0f);
    }
    if (auto* s = screwObject.get()) {
        // The group sorts the screw's renderers as one on the Front layer while it falls.
        auto& group = s->gameObject().GetOrAddComponent<engine::SortingGroup>();
        group.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
    }
    D::Info(engine::Format("L060: screw {0} is out", screwIndex));
    if (b) b->ScrewAtIndex(screwIndex);
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { L060PuzzleShow(screwObject.get(), false); });
}

// ---------------------------------------------------------------- the broken cell

void BrokenRestroomCellController::Start() {
    // Three objects play the door in turn: the standing door, the skewed one that falls and the
    // one on the ground. The last two are hidden until DropDoor reaches them.
    if (auto* f = fallingDoorSkew.get()) f->gameObject().SetActive(false);
    L060PuzzleShow(doorOnGround.get(), false);
    Listen<Event::NotifySolvePuzzleArgs>(*this, [this](const Event::NotifySolvePuzzleArgs& a) { OnSolvePuzzle(a.PuzzleType); });
}

void BrokenRestroomCellController::OnSolvePuzzle(EPuzzleType type) {
    if (type != EPuzzleType::ScrewedBoard) return;
    // The board's close-up starts closing 1 s after its solve and slides for 0.5 s by default, so
    // at 2 s the restroom is in view again and the player sees the door fall.
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { DropDoor(); });
}

void BrokenRestroomCellController::DropDoor() {
    L060PuzzleSound(SoundEvent::L060_CellDoor_Drop);
    D::Info("L060: the broken cell's door drops");
    // The door slips in 0.3 s, hangs for 0.2 s, falls as the skewed one for 0.3 s and lies on the
    // ground at 0.8 s. Intervals replace the tweens of missing parts to keep these times.
    auto seq = tween::NewSequence();
    if (auto* d = door.get()) seq.Append(tween::LocalMoveY(*d, doorFirstDropPositionY, 0.3f).SetEase(Ease::OutBounce));
    else seq.AppendInterval(0.3f);
    seq.AppendInterval(0.2f);
    seq.AppendCallback(*this, [this] {
        L060PuzzleShow(door.get(), false);
        if (auto* f = fallingDoorSkew.get()) f->gameObject().SetActive(true);
    });
    if (auto* skew = fallingDoorSkew.get()) {
        auto& t = skew->transform();
        // The tween calls these lambdas on later frames, so they hold a reference they can test
        // and not the raw pointer; if the skew is gone the getter gives 0 and the setter does
        // nothing.
        engine::Ref<engine::deform::Skew> skewRef(skew);
        seq.Append(tween::To([skewRef] { return skewRef ? skewRef->amount() : 0.0f; },
                             [skewRef](float v) {
                                 if (skewRef) skewRef->SetAmount(v);
                             },
                             targetDoorSkewAmount, 0.3f)
                       .SetEase(Ease::InQuad));
        // The move and the flattening are joined to the skew, so the three together make one fall
        // of 0.3 s.
        seq.Join(tween::LocalMove(t, targetDoorPosition, 0.3f).SetEase(Ease::InQuad));
        seq.Join(tween::ScaleY(t, targetDoorScaleY, 0.3f).SetEase(Ease::InQuad));
    } else {
        seq.AppendInterval(0.3f);
    }
    seq.AppendCallback(*this, [this] {
        if (auto* f = fallingDoorSkew.get()) f->gameObject().SetActive(false);
        L060PuzzleShow(doorOnGround.get(), true);
        L060PuzzleSound(SoundEvent::L060_CellDoor_Land);
    });
    seq.AppendInterval(0.7f);
    // The line comes from the unlock itself, and only when it unlocked something.
    seq.AppendCallback(*this, [this] {
        achievementUnlocked = Common::Kit::UnlockAchievement("L060_A3", Common::Kit::UnlockRule{.onlyIfNew = true});
    });
    seq.SetTarget(*this);
}

// ---------------------------------------------------------------- the keypad

void JanitorClosetPasswordPanelController::Start() {
    // The off sprites are whatever the lights show at the start, so the scene has to begin with
    // both unlit. FinishPasswordCheck puts these back.
    if (auto* r = redLight.get()) redLightOffSprite = r->sprite();
    if (auto* g = greenLight.get()) greenLightOffSprite = g->sprite();
    SetEntered("");
}

const std::string& JanitorClosetPasswordPanelController::DisplayedText() const {
    // Static, because the function returns a reference that must outlive the call when there is no
    // display.
    static const std::string kNone;
    auto* t = passwordDisplayText.get();
    return t ? t->text() : kNone;
}

// The stored code changes only here, which keeps it equal to the text on the display. With a limit
// of six, typing 7 after 123456 leaves 234567: the oldest digit drops out and typing is never
// blocked.
void JanitorClosetPasswordPanelController::SetEntered(std::string text) {
    // A window over the last six typed.
    if (static_cast<int>(text.size()) > maxPasswordLength) text = text.substr(text.size() - static_cast<std::size_t>(maxPasswordLength));
    enteredPassword = std::move(text);
    if (auto* t = passwordDisplayText.get()) t->SetText(enteredPassword);
}

void JanitorClosetPasswordPanelController::InputPasswordLetter(EPasswordPanelButton key) {
    const int k = static_cast<int>(key);
    // The keys 0 to 9 have their digit as enum value, so the number is appended as it is. Confirm
    // and Backspace are handled by name, and Backspace on an empty code does nothing.
    if (k >= 0 && k <= 9) {
        SetEntered(enteredPassword + std::to_string(k));
    } else if (key == EPasswordPanelButton::Confirm) {
        CheckPassword();
    } else if (key == EPasswordPanelButton::Backspace) {
        if (!enteredPassword.empty()) SetEntered(enteredPassword.substr(0, enteredPassword.size() - 1));
    }
}

void JanitorClosetPasswordPanelController::CheckPassword() {
    // Blocks the keys until the check is over. After a wrong code FinishPasswordCheck clears it;
    // after the right one it stays set, so the solved keypad takes no more input.
    isCheckingPassword = true;
    // Compared before the code is wiped below; the result travels to FinishPasswordCheck in the
    // timer's lambda.
    const bool right = enteredPassword == correctPassword;
    if (right) {
        if (auto* g = greenLight.get()) g->SetSprite(greenLightOnSprite);
        Send<Command::DisablePuzzleCursorInputCommand>();
        L060PuzzleSound(SoundEvent::L060_Keypad_Right);
        D::Info("L060: the keypad lights green");
    } else {
        if (auto* r = redLight.get()) r->SetSprite(redLightOnSprite);
        L060PuzzleSound(SoundEvent::L060_Keypad_Wrong);
        D::Info("L060: the keypad lights red");
    }
    SetEntered("");
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this, right] { FinishPasswordCheck(right); });
}

void JanitorClosetPasswordPanelController::FinishPasswordCheck(bool right) {
    // Both lights go back to their off sprites, whichever of them was lit.
    if (auto* g = greenLight.get()) g->SetSprite(greenLightOffSprite);
    if (auto* r = redLight.get()) r->SetSprite(redLightOffSprite);
    if (right) {
        // The closing is asked for before the solve is reported, so listeners of the solve run
        // with the close-up already on its way out.
        Send<Command::ChangePuzzleTypeCommand>(EPuzzleType::None);
        D::Info("L060: the keypad is solved");
        Send<Command::SolvePuzzleCommand>(EPuzzleType::JanitorCloset);
    } else {
        isCheckingPassword = false;
    }
}

void PasswordPanelButtonInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    // A renderer set beforehand is kept; the search among the children is for a button that has
    // none.
    if (!buttonRenderer) buttonRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    passwordPanel = gameObject().GetComponentInParent<JanitorClosetPasswordPanelController>();
}

void PasswordPanelButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* panel = passwordPanel.get();
    // Ignored during the one-second check and during this button's own punch. isPressing belongs
    // to the button, so another key can be pressed while this one still moves.
    if ((panel && panel->IsCheckingPassword()) || isPressing) return;
    isPressing = true;
    PuzzleInteractable::InteractWith(hit, actor);
    L060PuzzleSound(SoundEvent::L060_Keypad_Key);
    if (panel) panel->InputPasswordLetter(buttonType);
    auto* r = buttonRenderer.get();
    if (!r) {
        // No punch will run to clear the flag, so it is cleared here; otherwise the button would
        // take one press and then stay dead.
        isPressing = false;
        return;
    }
    auto& t = r->transform();
    t.SetLocalScale({1, 1, 1});
    tween::PunchScale(t, {-0.1f, -0.1f, -0.1f}, 0.2f, 10, 1.0f).SetTarget(t).OnComplete(*this, [this] {
        if (auto* b = buttonRenderer.get()) b->transform().SetLocalScale({1, 1, 1});
        isPressing = false;
    });
}

// ---------------------------------------------------------------- the locker

void LockerDoorPuzzleController::SetRoundPanelRotation(ERoundPanelColor color, int degrees) {
    const int i = static_cast<int>(color);
    // The colour is the index of the dial; one outside 0 to 2 stores nothing, though the
    // comparison below still runs.
    if (i >= 0 && i < 3) panelRotations[static_cast<std::size_t>(i)] = static_cast<float>(degrees);
    OnPanelRotationsChanged();
}

void LockerDoorPuzzleController::OnPanelRotationsChanged() {
    // As with the scissor lock, the right position has to stand for a second: a further turn
    // reported in that time calls the opening off.
    pendingTimer.Cancel();
    // Comparing floats exactly works because the dials report whole degrees, which a float holds
    // without rounding.
    if (panelRotations == targetRotations) pendingTimer.Start(*this, 1.0f, [this] { OpenLockerDoor(); });
}

void LockerDoorPuzzleController::OpenLockerDoor() {
    L060PuzzleSound(SoundEvent::L060_Locker_Open);
    isSolved = true;
    Send<Command::DisablePuzzleCursorInputCommand>();
    D::Info("L060: the locker is solved");
    // The solve is sent before the door moves, and the view closes 1.2 s later, after the slide of
    // 1 s and a pause of 0.2 s.
    Send<Command::SolvePuzzleCommand>(EPuzzleType::LockerDoor);
    auto seq = tween::NewSequence();
    if (auto* d = lockerDoor.get()) seq.Append(tween::LocalMoveX(*d, lockerDoorOpenX, 1.0f).SetEase(Ease::InBack));
    else seq.AppendInterval(1.0f);
    seq.AppendInterval(0.2f);
    seq.AppendCallback(*this, [this] { Send<Command::ChangePuzzleTypeCommand>(EPuzzleType::None); });
    seq.SetTarget(*this);
}

void RoundLockerPanelInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    lockerDoorPuzzle = gameObject().GetComponentInParent<LockerDoorPuzzleController>();
}

void RoundLockerPanelInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* lock = lockerDoorPuzzle.get();
    // A touch during a turn is dropped, because currentRotation changes only at the end and the
    // next target would be worked out from the old angle.
    if (isRotating || (lock && lock->IsPuzzleSolved())) return;
    PuzzleInteractable::InteractWith(hit, actor);
    // Eight positions in steps of 45: from 270 the sum 315 is below 316 and is kept, while from
    // 315 the sum 360 is not and the dial goes to 0.
    RotateTo(currentRotation + 45 < 316 ? currentRotation + 45 : 0);
}

void RoundLockerPanelInteractable::RotateTo(int target) {
    isRotating = true;
    L060PuzzleSound(SoundEvent::L060_Locker_Dial);
    // Runs when the turn is over, so the lock compares angles the player can see. Without a panel
    // to turn, a timer of the same 0.5 s calls it.
    auto done = [this, target] {
        isRotating = false;
        currentRotation = target;
        if (auto* lock = lockerDoorPuzzle.get()) lock->SetRoundPanelRotation(targetColor, target);
    };
    if (auto* p = roundPanel.get())
        tween::Rotate(*p, {0, 0, static_cast<float>(target)}, 0.5f).SetEase(Ease::InOutSine).SetTarget(*p).OnComplete(*this, done);
    else
        RxTimerExtension::AttachRxTimer(*this, 0.5f, done);
}

// ---------------------------------------------------------------- the locker's trigger

void LockerDoorInteractable::OnInitialize() {
    BasePuzzleTriggerInteractable::OnInitialize();
    // The screwdriver's own trigger stays out of reach until the locker has been opened; the timer
    // in OnPuzzleSolved switches it on.
    if (auto* s = screwDriverInteractable.get()) s->gameObject().SetActive(false);
    L060PuzzleShow(lockerDoorClosed.get(), true);
    L060PuzzleShow(lockerDoorOpen.get(), false);
}

void LockerDoorInteractable::OnPuzzleSolved(EPuzzleType type) {
    // Takes the place of the base version: it tests for LockerDoor itself, and does not look at
    // puzzleType or destroyAfterPuzzleSolved.
    if (type != EPuzzleType::LockerDoor) return;
    // These copies are what the timer's lambda captures. It must not use `this`, because the
    // component is destroyed at the end of this method.
    engine::Ref<engine::GameObject> screwDriverTrigger(screwDriverInteractable ? &screwDriverInteractable->gameObject() : nullptr);
    engine::Ref<engine::Transform> closed = lockerDoorClosed;
    engine::Ref<engine::Transform> open = lockerDoorOpen;
    // The timer is the object's: it fires after this component has gone.
    auto* model = Model();
    RxTimerExtension::AttachRxTimer(gameObject(), model ? model->transitionDuration : 0.5f, [screwDriverTrigger, closed, open] {
        if (screwDriverTrigger) screwDriverTrigger->SetActive(true);
        D::Info("L060: the locker opens");
        auto* c = closed.get();
        if (!c) return;
        // The closed door narrows to nothing in 0.2 s, then the open one widens from nothing in
        // another 0.2 s, which looks like one door swinging. The tween's callback belongs to the
        // door and not to this component.
        tween::ScaleX(*c, 0.0f, 0.2f).SetEase(Ease::Linear).SetTarget(*c).OnComplete(*c, [closed, open] {
            if (auto* cc = closed.get()) cc->gameObject().SetActive(false);
            if (auto* o = open.get()) {
                o->gameObject().SetActive(true);
                auto s = o->localScale();
                o->SetLocalScale({0, s.y, s.z});
                tween::ScaleX(*o, 1.0f, 0.2f).SetEase(Ease::Linear).SetTarget(*o);
            }
        });
    });
    // Only the component goes. Its object stays and keeps the timer started above.
    engine::Destroy(this);
}

// ---------------------------------------------------------------- the sink

void WaterSinkHandleInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    // The resting height is both the stop for the return in Update and the point from which
    // InteractWith measures how far to press.
    if (auto* h = handle.get()) handleTopY = h->localPosition().y;
    interactCollider = gameObject().GetComponent<engine::Collider2D>();
    WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) {
        if (auto* c = interactCollider.get()) c->SetEnabled(s == EAdamState::InPuzzle);
    });
}

void WaterSinkHandleInteractable::Update() {
    if (!isWaterRunning) return;
    auto* h = handle.get();
    if (!h) {
        isWaterRunning = false;
        return;
    }
    auto p = h->localPosition();
    // The handle creeps back up at returnSpeed and the water runs until it arrives. From 0.5 below
    // the top, a speed of 0.05 would give ten seconds of water.
    p.y += engine::Time::deltaTime() * returnSpeed;
    if (p.y >= handleTopY) {
        // Held at the top, so a long frame cannot carry the handle past its resting place.
        p.y = handleTopY;
        isWaterRunning = false;
    }
    h->SetLocalPosition(p);
}

void WaterSinkHandleInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    PuzzleInteractable::InteractWith(hit, actor);
    auto* h = handle.get();
    if (!h) return;
    tween::Kill(*h);
    const float down = handleTopY - 0.5f;
    // The time follows the distance, so the handle goes down at the same average speed from
    // wherever it is: the full 0.5 takes 0.3 s, and a handle already halfway down takes 0.15 s.
    const float seconds = std::abs(h->localPosition().y - down) / 1.6666666f;
    // The water starts when the handle reaches the bottom, not at the touch.
    tween::LocalMoveY(*h, down, seconds).SetEase(Ease::OutQuad).SetTarget(*h).OnComplete(*this, [this] { isWaterRunning = true; });
}

void WaterSinkPuzzleController::Start() {
    if (auto* m = passwordOnMirror.get()) {
        auto c = m->color();
        // The code on the mirror starts invisible and is faded in by the steam step of
        // OnWaterTemperatureChanged.
        c.a = 0;
        m->SetColor(c);
    }
    if (auto* v = vaporParticle.get()) v->Stop();
    started_ = true;
    // Applied once by hand, because Update reports changes only and would leave the spawner and
    // the steam as the scene had them.
    OnWaterTemperatureChanged(waterTemperature);
    WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void WaterSinkPuzzleController::Update() {
    auto* m = Model();
    // Outside a close-up the temperature is not worked out again, so it keeps its last value;
    // OnAdamStateChanged uses that when Adam comes back.
    if (!m || m->AdamState.Value() != EAdamState::InPuzzle) return;
    const bool cold = coldHandle && coldHandle->IsWaterRunning();
    const bool hot = hotHandle && hotHandle->IsWaterRunning();
    // Both taps together make Warm, which brings no steam: the cold one has to be shut for the
    // code to appear.
    const EWaterTemperature t = cold && hot ? EWaterTemperature::Warm
                                : cold      ? EWaterTemperature::Cold
                                : hot       ? EWaterTemperature::Hot
                                            : EWaterTemperature::None;
    // Acting on changes only is essential, since each call to the handler cancels the steam wait
    // and would otherwise restart it on each frame.
    if (t != waterTemperature) {
        waterTemperature = t;
        OnWaterTemperatureChanged(t);
    }
}

void WaterSinkPuzzleController::OnWaterTemperatureChanged(EWaterTemperature t) {
    auto* spawner = waterSpawner.get();
    if (t != EWaterTemperature::None) {
        if (spawner) spawner->StartSpawning();
        L060PuzzleSound(SoundEvent::L060_Water_Run);
    } else {
        if (spawner) spawner->StopSpawning();
        L060PuzzleSound(SoundEvent::L060_Water_Stop);
    }
    // A change of temperature calls off whichever stage is waiting. Hot water has to run unbroken
    // for 1 s to steam and 5 s more to bring out the code; a touch of cold in between starts the
    // count over.
    delayTimer.Cancel();
    if (t == EWaterTemperature::Hot) {
        delayTimer.Start(*this, 1.0f, [this] {
            if (auto* v = vaporParticle.get()) v->Play();
            D::Info("L060: steam rises from the sink");
            // The second stage reuses delayTimer, so the same Cancel stops it as well.
            delayTimer.Start(*this, 5.0f, [this] {
                D::Info("L060: a code fogs up on the mirror");
                // Fades to half alpha over a second. This controller does not fade it out again,
                // so the code stays readable after the steam has stopped.
                if (auto* m = passwordOnMirror.get()) tween::Fade(*m, 0.5f, 1.0f).SetTarget(*m);
            });
        });
    } else if (auto* v = vaporParticle.get()) {
        v->Stop();
    }
}

void WaterSinkPuzzleController::OnAdamStateChanged(EAdamState state) {
    auto* m = Model();
    if (state == EAdamState::InPuzzle) {
        // Back at the sink while a tap still runs: its water (reset on leaving) runs again, and
        // hot water alone starts its steam over.
        if (m && m->CurrentPuzzle.Value() == EPuzzleType::WaterSink && waterTemperature != EWaterTemperature::None)
            OnWaterTemperatureChanged(waterTemperature);
        return;
    }
    const float d = m ? m->transitionDuration : 0.5f;
    // The water is cleared after the slide, so it does not vanish while the sink is still in view.
    // Using delayTimer also calls off steam or a code still waiting.
    delayTimer.Start(*this, d, [this] {
        if (auto* s = waterSpawner.get()) s->Reset();
        L060PuzzleSound(SoundEvent::L060_Water_Stop);
    });
}

// ---------------------------------------------------------------- the urinal

void UrinalHandleInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    if (auto* d = flushedDot.get()) {
        auto c = d->color();
        // The dot starts invisible; the first completed flush fades it in.
        c.a = 0;
        d->SetColor(c);
    }
}

void UrinalHandleInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    // One flush at a time: the flag is cleared by the last step of the sequence. With a
    // stopSpawnDuration of 2 and a resetSpawnDuration of 1, the handle would answer again after 3
    // s.
    if (isFlushing) return;
    PuzzleInteractable::InteractWith(hit, actor);
    isFlushing = true;
    if (auto* h = handle.get()) {
        // The punch swings around the angle it starts from, so the handle is set upright first,
        // and again at the end.
        h->SetLocalEulerAngles({0, 0, 0});
        tween::PunchRotation(*h, {0, 0, 20}, 0.5f, 10, 1.0f).SetTarget(*h).OnComplete(*this, [this] {
            if (auto* hh = handle.get()) hh->SetLocalEulerAngles({0, 0, 0});
        });
    }
    L060PuzzleSound(SoundEvent::L060_Urinal_Flush);
    D::Info("L060: the urinal flushes");
    if (auto* s = restroomWaterSpawner.get()) s->StartSpawning();
    auto seq = tween::NewSequence();
    seq.AppendInterval(stopSpawnDuration);
    seq.AppendCallback(*this, [this] {
        if (auto* s = restroomWaterSpawner.get()) s->StopSpawning();
        // The dot is faded in once; later flushes run the water and leave it alone.
        if (!isFlushedDotShown) {
            if (auto* d = flushedDot.get()) tween::Fade(*d, 1.0f, 0.5f).SetTarget(*d);
            isFlushedDotShown = true;
        }
    });
    seq.AppendInterval(resetSpawnDuration);
    seq.AppendCallback(*this, [this] {
        // The reset comes resetSpawnDuration after the spawning stops, so the last water has that
        // long before it is cleared.
        if (auto* s = restroomWaterSpawner.get()) s->Reset();
        isFlushing = false;
    });
    seq.SetTarget(*this);
}

}  // namespace Codes::Levels::L060::Puzzle
