/*
 * Runs the newspaper's sudoku: cells that take a digit, a note or an erase, a page that checks
 * them, and crowds that cheer. A touched cell marks itself selected and asks for the ChooseNumber
 * state; the notices with the player's choice go to all registered cells, and isSelected lets just
 * the touched one act. A right digit sends the check command, and its notice makes the page test
 * its cells. A solved page plays the check marks in a wave and then the cheer.
 */
#include "Codes/Levels/L097/Container/ViewController/SudokuControllers.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using namespace Container::Event;
using namespace Container::Command;

// ---- the crowds

void NewspaperCrowd::Start() {
    crowdRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    // Keeps the sprite set in the scene, which SetOriginalSprite needs to undo the cheer.
    if (auto* r = crowdRenderer.get()) startSprite = r->sprite();
}

void NewspaperCrowd::SetCheeringSprite() {
    if (auto* r = crowdRenderer.get(); r && cheeringSprite) r->SetSprite(cheeringSprite);
}

void NewspaperCrowd::SetOriginalSprite() {
    if (auto* r = crowdRenderer.get(); r && startSprite) r->SetSprite(startSprite);
}

// ---- the cells

int SudokuNumberInteractable::ParseSolution(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
    // After the trim exactly one character from 1 to 9 may remain: " 7 " gives 7, while "0", "12"
    // and an empty text give 0.
    if (b - a != 1 || text[a] < '1' || text[a] > '9') return 0;
    return text[a] - '0';
}

engine::Vector3 SudokuNumberInteractable::NotePosition(int n) {
    // Lays the notes out as a three by three grid with 1 at the top left. For 5, 5 % 3 is 2 and 5
    // <= 6, so it sits at (0, 0); for 9 the remainder is 0, which gives (0.5, -0.5), the bottom
    // right.
    const float x = n % 3 == 1 ? -0.5f : (n % 3 == 2 ? 0.0f : 0.5f);
    const float y = n <= 3 ? 0.5f : (n <= 6 ? 0.0f : -0.5f);
    return {x, y, 0.0f};
}

void SudokuNumberInteractable::SetLabel(std::string_view text) {
    if (auto* t = numberText.get()) t->SetText(text);
}

void SudokuNumberInteractable::OnInitialize() {
    numberText = gameObject().GetComponent<engine::WorldText>();
    // The scene's label holds the solution, so it has to be read before SetLabel empties it for
    // the player.
    const std::string label = numberText ? numberText->text() : std::string();
    correctNumber = ParseSolution(label);
    SetLabel("");
    // The page must be known before CreateCheckMark, which takes the mark's sprite from it.
    group = gameObject().GetComponentInParent<SudokuGroupController>();
    CreateCheckMark();
    if (!HasSolution()) {
        D::Err("L097: the sudoku cell " + gameObject().name() + " has no solution digit 1 to 9 in its label (\"" + label +
                 "\"); it takes no touch");
        if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
        // Leaving here also skips the registrations below, so such a cell hears no choice. Its
        // check mark exists already.
        return;
    }
    auto& user = static_cast<Container::WaitJuliaVisitContainerUser&>(*this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyChooseSudokuNumberArgs>::Create(this, [this](Sender, const NotifyChooseSudokuNumberArgs& a) { OnChooseNumber(a.number); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyAddSudokuNoteArgs>::Create(this, [this](Sender, const NotifyAddSudokuNoteArgs& a) { OnAddNote(a.noteNumber); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyEraseSudokuNumberArgs>::Create(this, [this](Sender, const NotifyEraseSudokuNumberArgs&) { OnEraseNumber(); }));
}

void SudokuNumberInteractable::CreateCheckMark() {
    auto& mark = engine::GameObject::Create("CheckMark");
    mark.transform().SetParent(&transform(), false);
    mark.transform().SetLocalPosition(checkMarkOffset);
    auto& r = mark.AddComponent<engine::SpriteRenderer>();
    r.SetSortingOrder(1);
    if (auto* page = group.get()) r.SetSprite(page->CheckMarkSprite());
    if (auto* own = gameObject().GetComponent<engine::WorldText>()) {
        r.SetSortingLayerName(own->sortingLayerName());
        // The mark is drawn one step above the cell's own text, so a label at order 4 gives a mark
        // at 5. The 1 set earlier stays only when the cell has no text.
        r.SetSortingOrder(own->sortingOrder() + 1);
        r.SetSharedMaterial(own->sharedMaterial());
    }
    auto c = r.color();
    // The mark starts fully transparent and stays active; showing and hiding it is a matter of
    // alpha alone.
    c.a = 0.0f;
    r.SetColor(c);
    checkMarkRenderer = &r;
}

void SudokuNumberInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // A touch counts in PenMove only, so once the state has gone on to ChooseNumber, a second cell
    // cannot become selected beside the first.
    if (!model || model->SudokuState.Value() != ESudokuState::PenMove || !HasSolution()) return;
    LevelInteractable::InteractWith(hit, actor);
    SendWhileLive(ChangeSudokuStateCommand(ESudokuState::ChooseNumber));
    isSelected = true;
}

void SudokuNumberInteractable::ClearNotes() {
    for (auto& note : noteObjects)
        if (auto* go = note.get()) engine::Destroy(*go);
    noteObjects.clear();
}

void SudokuNumberInteractable::OnChooseNumber(int number) {
    if (!isSelected) return;
    isSelected = false;
    SetLabel(std::to_string(number));
    // This has to be set before the check command goes out, because the page's test reads it. A
    // wrong digit stays on show and clears the notes as well, but asks for no check, since it
    // cannot complete the page.
    isCorrectNumber = number == correctNumber;
    ClearNotes();
    D::Log("L097: the cell {0} reads {1}", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), gameObject().name(), number);
    if (isCorrectNumber) SendWhileLive(CheckSudokuCompleteCommand());
}

void SudokuNumberInteractable::OnAddNote(int noteNumber) {
    if (!isSelected) return;
    // A note takes the place of a written digit, so a cell that was right counts as not correct
    // again. This and the deselection come before the test for the note prefab, so they happen
    // even when the page has none.
    SetLabel("");
    isCorrectNumber = false;
    isSelected = false;
    auto* page = group.get();
    if (!page || !page->SudokuNoteNumber()) return;
    auto& note = engine::Instantiate(*page->SudokuNoteNumber(), transform().position(), engine::Quaternion::identity(), &transform());
    // The note is a child of the cell, and its grid place is relative to the cell's own origin.
    note.transform().SetLocalPosition(NotePosition(noteNumber));
    if (auto* t = note.GetComponentInChildren<engine::WorldText>()) t->SetText(std::to_string(noteNumber));
    noteObjects.emplace_back(&note);
    D::Log("L097: the cell {0} has the note {1}", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), gameObject().name(), noteNumber);
}

void SudokuNumberInteractable::OnEraseNumber() {
    if (!isSelected) return;
    isSelected = false;
    SetLabel("");
    isCorrectNumber = false;
    ClearNotes();
}

void SudokuNumberInteractable::ShowCheckMark() {
    auto* r = checkMarkRenderer.get();
    if (!r) return;
    // Ends a fade still running from an earlier wave, which would otherwise work against the new
    // one.
    tween::Kill(*r);
    tween::Fade(*r, 1.0f, kCheckMarkIn).OnComplete(*this, [this] { HideCheckMark(); });
}

void SudokuNumberInteractable::HideCheckMark() {
    // The hold is this fade's delay: the mark stays full for kCheckMarkHold before it begins to
    // vanish.
    if (auto* r = checkMarkRenderer.get()) tween::Fade(*r, 0.0f, kCheckMarkOut).SetDelay(kCheckMarkHold);
}

// ---- the page

void SudokuGroupController::Start() {
    // Both lists are built afresh. The order in which the cells are found is the order of the
    // check-mark wave.
    numbers.clear();
    for (auto* n : gameObject().GetComponentsInChildren<SudokuNumberInteractable>()) numbers.emplace_back(n);
    crowds.clear();
    if (auto* holder = crowdGroup.get())
        for (auto* c : holder->gameObject().GetComponentsInChildren<NewspaperCrowd>()) crowds.emplace_back(c);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyCheckSudokuCompleteArgs>::Create(this, [this](Sender, const NotifyCheckSudokuCompleteArgs&) { OnCheckSudokuComplete(); }));
}

bool SudokuGroupController::IsAllCorrect() const {
    for (const auto& ref : numbers) {
        const auto* n = ref.get();
        // Cells that no longer exist are passed over, and an empty list counts as all correct.
        if (n && !n->IsCorrectNumber()) return false;
    }
    return true;
}

void SudokuGroupController::OnCheckSudokuComplete() {
    if (!IsAllCorrect()) return;
    D::Info("L097: the sudoku is solved");
    PlayComplete().Forget();
}

engine::Task<> SudokuGroupController::PlayComplete() {
    engine::Ref<SudokuGroupController> self(this);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!self) co_return;
        if (auto* n = self->numbers[i].get()) n->ShowCheckMark();
        // The wait follows each cell, also the last one and one that is gone. With 81 entries the
        // cheer therefore starts 81 steps after the first mark.
        co_await engine::Delay(kWaveStepMs);
    }
    if (!self) co_return;
    self->CheerAllCrowds();
}

void SudokuGroupController::CheerAllCrowds() {
    D::Info("L097: the newspaper's crowds cheer");
    for (auto& ref : crowds)
        if (auto* c = ref.get()) CheerCrowd(*c);
}

void SudokuGroupController::CheerCrowd(NewspaperCrowd& crowd) {
    crowd.SetCheeringSprite();
    auto& t = crowd.transform();
    // One random value drives both stretch and tilt, so a crowd that stretches more also leans
    // more: 1.05 gives 0.05 * -20 = -1 degree, 1.02 gives -0.4.
    const float s = engine::Random::Range(1.02f, 1.05f);
    NewspaperCrowd* c = &crowd;
    // Both settles are bound to the crowd: they run only while it lives.
    tween::ScaleY(t, s, 0.4f).SetEase(engine::Ease::OutCubic).OnComplete(crowd, [c] { SettleCrowdScale(*c); });
    tween::LocalRotate(t, {0, 0, (s - 1.0f) * -20.0f}, 0.4f).SetEase(engine::Ease::OutCubic).OnComplete(crowd, [c] { SettleCrowdRotation(*c); });
}

void SudokuGroupController::SettleCrowdScale(NewspaperCrowd& crowd) {
    NewspaperCrowd* c = &crowd;
    // The crowd stretches for 0.4 s, holds for 0.5 s and settles in 0.3 s, about 1.2 s in all. The
    // original sprite returns at this tween's start and not at its end, so the crowd shrinks back
    // with its usual picture.
    tween::ScaleY(crowd.transform(), 1.0f, 0.3f).SetEase(engine::Ease::InOutCubic).SetDelay(0.5f).OnStart(crowd, [c] { c->SetOriginalSprite(); });
}

void SudokuGroupController::SettleCrowdRotation(NewspaperCrowd& crowd) {
    // Delay and length match those of the scale's settle, so tilt and stretch end together.
    tween::LocalRotate(crowd.transform(), {0, 0, 0}, 0.3f).SetEase(engine::Ease::InOutCubic).SetDelay(0.5f);
}

}  // namespace Codes::Levels::L097::Container::ViewController
