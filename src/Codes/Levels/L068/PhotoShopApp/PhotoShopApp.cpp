/*
 * Gives the application's windows and controls their behaviour. Clicks on panels, menus and the
 * taskbar take no effect at once: they become operations in the model's queue, and the listeners
 * here act when an operation is executed and its event comes back. Pop-ups skip the queue, since
 * ChangePageVisibilityCommand notifies them directly. The trails of moving windows share one copy
 * count in the model. The colour check stands apart from all this and examines a rendered texture
 * every frame until it passes.
 */
#include "Codes/Levels/L068/PhotoShopApp/PhotoShopApp.h"

#include <algorithm>
#include <cmath>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L068::PhotoShopApp {

namespace tween = engine::tween;
using Container::Command::ChangePageVisibilityCommand;
using Container::Command::AddPhotoShopOperationCommand;
using Container::Command::IncreaseCurrentWindowDuplicateNumberCommand;
using Container::Event::NotifyChangePageVisibilityEventArg;
using Container::Event::NotifyMenuButtonClickedEventArg;
using Container::Event::NotifyPanelButtonClickedEventArg;
using Container::Event::NotifyPhotoShopFrozenEventArg;
using Container::Event::NotifyPhotoShopQuitEventArgs;
using Container::Event::NotifyTaskButtonClickedEventArg;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;

// ---------------------------------------------------------------- pages

int PhotoShopPage::GetSortGroupOrder() const {
    const auto* g = sortingGroup.get();
    return g ? g->sortingOrder() : 0;
}

// Derives the depth from the order, so that the two stay in step; x and y are kept. The depth is
// set even when the page has no sorting group.
void PhotoShopPage::SetSortGroupOrder(int order) {
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
    engine::Vector3 at = transform().localPosition();
    at.z = static_cast<float>(order) * kDepthPerOrder;
    transform().SetLocalPosition(at);
}

void PopUpPage::Start() {
    spriteRenderers.clear();
    texts.clear();
    // The window's own renderer first, then every one of the window and its children (the own
    // one comes twice, which the fades do not mind).
    if (auto* own = gameObject().GetComponent<engine::SpriteRenderer>()) spriteRenderers.emplace_back(own);
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(r);
    for (auto* t : gameObject().GetComponentsInChildren<engine::WorldText>(true)) texts.emplace_back(t);
    // OnHideCompleted puts the window back here, which undoes any dragging.
    initialLocalPosition = transform().localPosition();
    if (auto* m = Model()) m->currentActiveWindow.Subscribe(*this, [this](EPage active) { OnActiveWindowChanged(active); });
    Listen<NotifyChangePageVisibilityEventArg>(*this, [this](const NotifyChangePageVisibilityEventArg& a) { OnChangePageVisibility(a); });
}

// Called with the key of the window that has become active. This pop-up comes to the front for its
// own key and goes behind for the key given by OtherPopUp(). For any other key it keeps its order
// and depth, so the stacking left by the last activation survives a click elsewhere.
void PopUpPage::OnActiveWindowChanged(EPage active) {
    auto* a = animator.get();
    auto* group = popUpSortingGroup.get();
    engine::Vector3 at = transform().localPosition();
    if (active == pageType) {
        D::Log(gameObject().name() + " is active");
        if (a) a->SetBool(isActiveParameter, true);
        if (group) group->SetSortingOrder(activeSortingOrder);
        at.z = activeDepth;
        transform().SetLocalPosition(at);
    } else if (active == OtherPopUp()) {
        D::Log(gameObject().name() + " is inactive");
        if (a) a->SetBool(isActiveParameter, false);
        if (group) group->SetSortingOrder(inactiveSortingOrder);
        at.z = inactiveDepth;
        transform().SetLocalPosition(at);
    } else {
        D::Log(gameObject().name() + " is inactive, remain order");
        if (a) a->SetBool(isActiveParameter, false);
    }
}

void PopUpPage::OnChangePageVisibility(const NotifyChangePageVisibilityEventArg& args) {
    // The event is sent for all pages, so each pop-up has to pick out its own.
    if (args.page != pageType) return;
    if (!args.isVisible) {
        HidePopUp();
        return;
    }
    ShowPopUp();
    if (pageType == EPage::Report) UnlockAchievement("L068_A1");
}

// Starts the trail before the scale tween and empties the text field, so a reopened window does
// not show what was typed earlier. The sound is tied to the start of the tween, not to this call.
void PopUpPage::ShowPopUp() {
    if (auto* d = duplicateWindow.get()) d->StartDuplicate();
    if (auto* field = textField.get()) field->ResetText();
    tween::Scale(transform(), engine::Vector3(1, 1, 1), kOpenDuration)
        .SetEase(engine::Ease::OutBack)
        .OnStart(*this, [] { AudioKit::PlaySound(SoundEvent::L068_PopUp_Open, EAudioPlayerType::Sound); })
        .OnComplete(*this, [this] { OnShowCompleted(); });
}

void PopUpPage::HidePopUp() {
    // Cleared at once and not at the end of the fade, so the window already counts as closed while
    // it is still on screen.
    isVisible = false;
    if (auto* d = duplicateWindow.get()) d->StopDuplicate();
    for (auto& r : spriteRenderers)
        if (auto* s = r.get()) tween::Fade(*s, 0.0f, fadeDuration);
    for (auto& t : texts)
        if (auto* w = t.get()) tween::Fade(*w, 0.0f, fadeDuration);
    tween::Scale(transform(), engine::Vector3(0.8f, 0.8f, 0.8f), fadeDuration)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(*this, [this] { OnHideCompleted(); });
}

// Prepares the closed window for its next opening. The scale goes to zero first, so that the
// window does not flash up when its alpha returns to 1. The fades last as long as the scale tween
// and may not have finished, so each is killed before the alpha is written; otherwise it could
// overwrite the value.
void PopUpPage::OnHideCompleted() {
    transform().SetLocalScale(engine::Vector3(0, 0, 0));
    for (auto& r : spriteRenderers)
        if (auto* s = r.get()) {
            tween::Kill(*s);
            engine::Color c = s->color();
            c.a = 1.0f;
            s->SetColor(c);
        }
    for (auto& t : texts)
        if (auto* w = t.get()) {
            tween::Kill(*w);
            engine::Color c = w->color();
            c.a = 1.0f;
            w->SetColor(c);
        }
    transform().SetLocalPosition(initialLocalPosition);
    // Has to come last, because reopening scales the window up from the zero set above. Going
    // through the command also updates the model, as for any other opening.
    if (resetWhenClose) Send<ChangePageVisibilityCommand>(pageType, true);
}

// ---------------------------------------------------------------- the app manager

void PhotoShopAppManager::Start() {
    photoShopPages.clear();
    for (auto& entry : attachedPages) {
        auto* page = dynamic_cast<PhotoShopPage*>(entry.get());
        if (!page) continue;
        if (dynamic_cast<PopUpPage*>(page)) {
            // The recovery destroys the pop-ups' holder; a pop-up kept here would be read after that.
            D::Err(gameObject().name() + ": the pop-up " + page->gameObject().name() +
                   " is not one of the application's panels; it is left out of the panel order");
            pageMap.erase(page->GetSubPanelType());
            continue;
        }
        photoShopPages.emplace_back(page);
    }
    // Back to front by sorting order; the stable sort leaves pages of equal order in the sequence
    // in which they were attached.
    std::stable_sort(photoShopPages.begin(), photoShopPages.end(),
                     [](const auto& a, const auto& b) { return a->GetSortGroupOrder() < b->GetSortGroupOrder(); });
    Listen<NotifyTaskButtonClickedEventArg>(*this, [this] { OnTaskButtonClicked(); });
    Listen<NotifyPhotoShopFrozenEventArg>(*this, [this](const NotifyPhotoShopFrozenEventArg& a) { OnPhotoShopFrozen(a.isFrozen); });
    Listen<NotifyPhotoShopQuitEventArgs>(*this, [this] { OnPhotoShopQuit(); });
    Listen<NotifyPanelButtonClickedEventArg>(*this, [this](const NotifyPanelButtonClickedEventArg& a) { OnPanelButtonClicked(a.Page); });
    if (auto* mask = whiteMask.get()) whiteMaskRenderer = mask->gameObject().GetComponent<engine::SpriteRenderer>();
}

// The mask is activated before its colour is tweened, and fades in from the colour it has.
// Recovery has no fade: the mask is switched off at once.
void PhotoShopAppManager::OnPhotoShopFrozen(bool isFrozen) {
    auto* mask = whiteMask.get();
    if (isFrozen) {
        if (mask) mask->gameObject().SetActive(true);
        if (auto* r = whiteMaskRenderer.get()) tween::ToColor(*r, frozenMaskColor, maskFadeDuration);
        return;
    }
    if (mask) mask->gameObject().SetActive(false);
    // Destroyed rather than hidden, so no pop-up under this holder can be opened again after the
    // recovery.
    if (auto* holder = alertWindowsContainer.get()) engine::Destroy(&holder->gameObject());
}

void PhotoShopAppManager::OnTaskButtonClicked() {
    // Toggles between minimised and full size. The scale counts as one when it is within about
    // 0.00001 of it; any other scale, even one between zero and one, is brought to full size.
    const engine::Vector3 d = transform().localScale() - engine::Vector3(1, 1, 1);
    const bool atOne = d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
    transform().SetLocalScale(atOne ? engine::Vector3(0, 0, 0) : engine::Vector3(1, 1, 1));
}

void PhotoShopAppManager::OnPhotoShopQuit() { transform().SetLocalScale(engine::Vector3(0, 0, 0)); }

// Brings a panel to the front by closing the gap it leaves. With orders 0, 1, 2, 3 and a click on
// the panel at 1, those at 2 and 3 move down to 1 and 2 and the clicked one gets 3. This relies on
// the panels holding the distinct orders from 0 to their count minus one. A click on the front
// panel changes nothing.
void PhotoShopAppManager::OnPanelButtonClicked(EPage page) {
    auto* clicked = dynamic_cast<PhotoShopPage*>(PageOfOrNull(page));
    if (!clicked) {
        D::Err(engine::Format("{0}: no panel {1} to bring to the front", gameObject().name(), page));
        return;
    }
    const int clickedPanelOrder = clicked->GetSortGroupOrder();
    for (auto& entry : photoShopPages)
        if (auto* p = entry.get(); p && p->GetSortGroupOrder() > clickedPanelOrder) p->SetSortGroupOrder(p->GetSortGroupOrder() - 1);
    clicked->SetSortGroupOrder(static_cast<int>(photoShopPages.size()) - 1);
}

// ---------------------------------------------------------------- window trails

void DuplicateWindowController::Awake() { lastPosition = transform().position(); }

void DuplicateWindowController::Update() {
    if (!isDuplicating) return;
    const engine::Vector3 now = transform().position();
    const engine::Vector3 d = now - lastPosition;
    // Only frames in which the window has moved add to the timer. Standing still pauses it without
    // resetting it, so several short drags can add up to one copy.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) {
        duplicateTimer += engine::Time::deltaTime();
        if (duplicateTimer >= duplicateInterval) {
            // Any excess over the interval is dropped, so one long frame leaves one copy and not
            // several.
            duplicateTimer = 0.0f;
            Duplicate();
        }
    }
    lastPosition = now;
}

void DuplicateWindowController::Duplicate() {
    auto* m = Model();
    if (!m) return;
    if (duplicatedFramePrefab) {
        auto& copy = engine::Instantiate(*duplicatedFramePrefab, duplicatedFrameContainer.get(), true);
        copy.transform().SetPosition(transform().position());
        Send<IncreaseCurrentWindowDuplicateNumberCommand>();
        // The count is read after the command has raised it. At a count of 1 the order is 1 -
        // 10000 = -9999, at 2 it is -9998, so newer copies lie above older ones while all of them
        // stay far below zero.
        if (auto* frame = copy.GetComponent<DuplicatedWindowFrame>())
            frame->SetSortingOrder(m->currentWindowDuplicateNumber - m->duplicateSortingOrderBase);
    } else {
        // Without a prefab nothing is drawn, but the copy still counts towards the achievement.
        Send<IncreaseCurrentWindowDuplicateNumberCommand>();
    }
    // Tests for equality, so the music, the sound and the achievement come when the count reaches
    // this number and not with every later copy. The count belongs to the level, so the trails of
    // all windows add to it.
    if (m->currentWindowDuplicateNumber == kAchievementCopy) {
        AudioKit::PlaySound(SoundEvent::L068_Music_Frozen, EAudioPlayerType::Music);
        AudioKit::PlaySound(SoundEvent::L068_Window_Trail, EAudioPlayerType::Sound);
        UnlockAchievement("L068_A0");
    }
}

// ---------------------------------------------------------------- the hourglass

void HourGlassSelfRotate::OnEnable() { transform().SetRotation(engine::Quaternion::identity()); }

// Starts a half turn every rotateInterval seconds. The interval is measured from start to start,
// so the pause between turns is rotateInterval minus rotateTime, and the turn has to be the
// shorter of the two.
void HourGlassSelfRotate::Update() {
    elapsed += engine::Time::deltaTime();
    if (elapsed < rotateInterval) return;
    elapsed = 0.0f;
    // Relative, so that each turn adds 180 degrees to the current angle; an absolute target would
    // leave the hourglass still after the first turn.
    tween::LocalRotate(transform(), engine::Vector3(0, 0, 180), rotateTime, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::InOutCubic);
}

// ---------------------------------------------------------------- the colour check

void ScreenColorCheckController::Start() {
    if (auto* t = targetRenderTexture.get()) {
        textureWidth = t->width();
        textureHeight = t->height();
    }
}

void ScreenColorCheckController::Update() {
    if (isUnlocked) return;
    auto* texture = targetRenderTexture.get();
    if (!texture) return;
    // Rendered before the check, so that the texture shows the current frame.
    if (auto* cam = checkCamera.get()) cam->Render();
    if (CheckTexture(*texture)) UnlockColorAchievement();
}

// Averages the pixels that are not dark and compares red, green and blue with the target, each on
// its own; alpha is not compared. The sums and the average are members and are rebuilt on every
// call.
bool ScreenColorCheckController::CheckTexture(engine::RenderTexture& texture) {
    textureWidth = texture.width();
    textureHeight = texture.height();
    countedPixelCount = 0;
    colorSum = engine::Color(0, 0, 0, 1);
    const auto& words = texture.CpuWords();  // bottom row first
    // The bottom row comes first, so stopping early leaves out the top of the picture: with a
    // height of 100 and 10 clipped lines, rows 0 to 89 are read. Clipping the whole height leaves
    // no pixel, and the check fails.
    const int rows = textureHeight - clipUpPixelLineCount;
    for (int x = 0; x < textureWidth; ++x)
        for (int y = 0; y < rows; ++y) {
            const engine::Color p = engine::pixel_words::Unpack(words[static_cast<size_t>(y) * textureWidth + x]);
            // A pixel is left out only if all three channels are below their limits. With limits
            // of 0.1 a pure red pixel still counts, because its red is not below 0.1.
            if (p.r < discardColorLimit.r && p.g < discardColorLimit.g && p.b < discardColorLimit.b) continue;
            colorSum.r += p.r;
            colorSum.g += p.g;
            colorSum.b += p.b;
            colorSum.a += p.a;
            ++countedPixelCount;
        }
    // No counted pixel: there is no average, and the check does not pass.
    if (countedPixelCount == 0) return false;
    const float n = static_cast<float>(countedPixelCount);
    averageColor = engine::Color(colorSum.r / n, colorSum.g / n, colorSum.b / n, colorSum.a / n);
    // Strictly nearer than the tolerance: a difference of exactly rgbTolerance steps of 1/255 does
    // not pass, though the float channels (k / 255 each) round it a hair below.
    constexpr float kRounding = 1e-6f;
    // A tolerance of 10 gives 10 / 255 - 0.000001, about 0.039215.
    const float t = static_cast<float>(rgbTolerance) / 255.0f - kRounding;
    return std::fabs(averageColor.r - targetCheckColor.r) < t && std::fabs(averageColor.g - targetCheckColor.g) < t &&
           std::fabs(averageColor.b - targetCheckColor.b) < t;
}

void ScreenColorCheckController::UnlockColorAchievement() {
    isUnlocked = true;
    UnlockAchievement("L068_A2");
}

// ---------------------------------------------------------------- clickables

namespace Interactable {

void PhotoShopAppClickableItem::OnEnable() {
    AppClickableItem::OnEnable();
    // Stays null when the item lies under no page, so code that uses ownerPage has to check it.
    ownerPage = gameObject().GetComponentInParent<PhotoShopPage>(true);
}

void PhotoShopClickablePanel::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    auto* page = owner.get();
    if (!page) return;
    // The operation carries the page's key and not a pointer to the page, so it depends on no
    // scene object while it waits in the queue.
    Send<AddPhotoShopOperationCommand>(std::make_unique<CommandQueue::PanelButtonCommand>(page->pageType));
}

void PhotoShopClickableMenu::Initialize() {
    PhotoShopAppClickableItem::Initialize();
    Listen<NotifyMenuButtonClickedEventArg>(*this, [this](const NotifyMenuButtonClickedEventArg& a) { OnMenuButtonClicked(a.MenuIndex); });
}

void PhotoShopClickableMenu::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    Send<AddPhotoShopOperationCommand>(std::make_unique<CommandQueue::MenuButtonCommand>(ButtonIndex()));
}

// Every menu receives the event. The one with this index toggles and all the others close: with
// menu 1 open, a replayed click on menu 2 closes 1 and opens 2, and a second one closes 2 again.
void PhotoShopClickableMenu::OnMenuButtonClicked(int menuIndex) {
    D::Log(engine::Format("NotifyMenuButtonClickedEventArg: {0}", menuIndex));
    bool open = false;
    if (ButtonIndex() == menuIndex) {
        D::Log(engine::Format("NotifyMenuButtonClickedEventArg: {0}", ButtonIndex()));
        const auto* drop = dropDownMenu.get();
        // A menu without a drop-down counts as closed, so its own index always gives it the active
        // colour.
        open = !(drop && drop->gameObject().activeSelf());
    }
    SetMenuOpen(open);
}

void PhotoShopClickableMenu::SetMenuOpen(bool open) {
    if (auto* s = spriteRenderer.get()) s->SetColor(open ? activeColor : inactiveColor);
    if (auto* drop = dropDownMenu.get()) drop->gameObject().SetActive(open);
}

void PhotoShopClickableTaskbar::Initialize() {
    PhotoShopAppClickableItem::Initialize();
    Listen<NotifyPhotoShopQuitEventArgs>(*this, [this] { engine::Destroy(&gameObject()); });
}

void PhotoShopClickableTaskbar::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    // Goes straight into the queue and not through AddPhotoShopOperationCommand, so IsFrozen is
    // not consulted. A click made while the replay is still running is therefore stored and
    // carried out as well.
    if (auto* m = Model()) m->OperationQueue.push_back(std::make_unique<CommandQueue::TaskbarButtonCommand>());
}

// Records where the cursor and the page are at the grab. Drag needs both, so this click has to
// come before it.
void PhotoShopClickableDragButton::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    if (actor)
        if (auto* main = actor->GetMainControllerTransform()) grabCursorPosition = main->position();
    if (auto* page = ownerPage.get()) grabPagePosition = page->transform().position();
}

void PhotoShopClickableDragButton::Drag(const engine::Vector3& cursorPosition) {
    auto* pop = dynamic_cast<PopUpPage*>(ownerPage.get());
    if (!pop || !pop->GetVisibility() || !isDragging) return;
    engine::Transform& t = pop->transform();
    const engine::Vector3 at = t.position();
    // Moves the window by the cursor's path since the grab, so it does not jump to the cursor:
    // grabbed at x 2 with the window at 5, a cursor at 3 puts the window at 3 - 2 + 5 = 6. The
    // depth is the current one, because OnActiveWindowChanged may have changed it since the grab.
    t.SetPosition(engine::Vector3(cursorPosition.x - grabCursorPosition.x + grabPagePosition.x,
                                  cursorPosition.y - grabCursorPosition.y + grabPagePosition.y, at.z));
}

void PhotoShopClickableCloseButton::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    PlayButtonClickVisual();
    auto* pop = dynamic_cast<PopUpPage*>(ownerPage.get());
    // The click is shown in any case, but the command is sent only for a pop-up that reports
    // itself visible.
    if (pop && pop->GetVisibility()) Send<ChangePageVisibilityCommand>(pop->pageType, false);
}

void PhotoShopAppClickableTextField::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    PlayButtonClickVisual();
    AddText();
}

void PhotoShopAppClickableTextField::AddText() {
    // The length is tested before the append, so the text may pass the limit by part of one entry:
    // at a limit of 10, a text of 9 plus an entry of 3 gives 12. After that each click adds an
    // asterisk, with no upper bound. An empty list gives asterisks from the start and is never
    // indexed.
    if (static_cast<int>(currentText.size()) < maxRandomLength && !randomStringList.empty())
        currentText += randomStringList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomStringList.size())))];
    else
        currentText += "*";
    if (auto* label = textLabel.get()) label->SetText(currentText);
}

void PhotoShopAppClickableTextField::ResetText() {
    currentText.clear();
    if (auto* label = textLabel.get()) label->SetText(currentText);
}

}  // namespace Interactable

}  // namespace Codes::Levels::L068::PhotoShopApp
