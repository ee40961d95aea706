/*
 * Runs the battle's input and layout. Direction presses change selectionCoordinate or, while
 * isInInventory is set, inventoryIndex; subscriptions to those two values move the arrows and
 * punch the chosen button. An interaction press hands the current choice to the
 * AdamTurnBaseController on the same object. GameState decides the layout: Rpg leads to the fight
 * positions after a delay and turns input on, while the other states bring back the home positions
 * and turn it off.
 */
#include "Codes/Levels/L028/RpgInputController.h"

#include "Codes/Levels/L028/Container/ViewController/AdamTurnBaseController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028 {

using Container::ViewController::AdamTurnBaseController;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Replaces a fade still in progress, so quick changes of layout do not leave two fades pulling on
// one renderer.
void FadeAll(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, float alpha) {
    for (const auto& ref : renderers) {
        auto* r = ref.get();
        if (!r) continue;
        tween::Kill(*r);
        tween::Fade(*r, alpha, 0.5f);
    }
}
// Sets alpha at once and keeps the colour's other channels, for the starting look where a fade
// would be visible.
void SetAlphaAll(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, float alpha) {
    for (const auto& ref : renderers) {
        auto* r = ref.get();
        if (!r) continue;
        engine::Color c = r->color();
        c.a = alpha;
        r->SetColor(c);
    }
}
}  // namespace

void RpgInputController::Start() {
    if (auto* input = GetInputController()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputInteractionActor*>(this));
    // Home positions are read before the GameState subscription below, whose first report in
    // Default calls ExitFightLayout and tweens to them.
    if (auto* a = adam.get()) adamHomePositionX = a->localPosition().x;
    if (auto* m = momDadGroup.get()) momHomePositionX = m->localPosition().x;
    if (auto* p = adamInterface.get()) adamInterfaceHomePositionY = p->localPosition().y;
    if (auto* p = momInterface.get()) momInterfaceHomePositionY = p->localPosition().y;
    if (auto* a = arrow.get()) arrowHomePosition = {a->localPosition().x, a->localPosition().y};
    // Spacing is measured from the placed buttons, so the arrow follows the scene's layout. Attack
    // at x 1 and defend at x 4 give a column step of 3; attack at y 2 and heal at y 0.5 give a row
    // step of 1.5.
    if (attackButton && defendButton) buttonColumnSpacing = defendButton->localPosition().x - attackButton->localPosition().x;
    if (attackButton && healButton) buttonRowSpacing = attackButton->localPosition().y - healButton->localPosition().y;
    adamTurnBase = GetComponent<AdamTurnBaseController>();
    if (auto* fighter = adamTurnBase.get()) fighter->AddActionButtonsToList(attackButton.get(), defendButton.get(), healButton.get(), fleeButton.get());
    Container::WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    // Needs the arrow's home and both spacings, as the first report places the arrow immediately.
    selectionCoordinate.Subscribe(*this, [this](engine::Vector2 c) { OnSelectionChanged(c); });
    inventoryIndex.Subscribe(*this, [this](int i) { OnInventoryIndexChanged(i); });
    selectionCoordinate.SetValue({0, 0});
    hexagonRenderers.clear();
    if (auto* holder = hexagonHolder.get()) {
        for (auto* r : holder->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) hexagonRenderers.emplace_back(r);
    }
    // Comes after the hexagon list is filled, so the battle's backdrop starts invisible.
    SetAlphaAll(fightBackgroundRenderers, 0.0f);
    SetAlphaAll(hexagonRenderers, 0.0f);
}

void RpgInputController::OnGameStateChanged(EGameState state) {
    if (state == EGameState::Rpg) {
        OnEnterRpg();
    } else {
        ExitFightLayout();
    }
}

void RpgInputController::OnEnterRpg() {
    // Both delays count from the change to Rpg; input stays off until EnterFightLayout runs.
    RxTimerExtension::AttachRxTimer(*this, kFightLayoutDelay, [this] { EnterFightLayout(); });
    RxTimerExtension::AttachRxTimer(*this, kBattleAchievementDelay, [] {
        // The battle's achievement has no line of the level's own.
        UnlockAchievement("L028_A2", Common::Kit::kQuietUnlock);
    });
}

void RpgInputController::EnterFightLayout() {
    selectionCoordinate.SetValue({0, 0});
    if (auto* a = adam.get()) tween::LocalMoveX(*a, adamFightPositionX, 1.0f).SetEase(engine::Ease::InOutCubic);
    if (auto* m = momDadGroup.get()) tween::LocalMoveX(*m, momFightPositionX, 1.0f).SetEase(engine::Ease::InOutCubic);
    if (auto* p = adamInterface.get()) tween::LocalMoveY(*p, adamInterfaceFightPositionY, 1.0f).SetEase(engine::Ease::OutBounce);
    if (auto* p = momInterface.get()) tween::LocalMoveY(*p, momInterfaceFightPositionY, 1.0f).SetEase(engine::Ease::OutBounce);
    FadeAll(homeBackgroundRenderers, 0.0f);
    FadeAll(fightBackgroundRenderers, 1.0f);
    FadeAll(hexagonRenderers, 0.5f);
    // Input opens as the tweens start, so the player can already choose during the 1 s slide.
    SwitchInputEnabled(true);
}

void RpgInputController::ExitFightLayout() {
    if (auto* a = adam.get()) tween::LocalMoveX(*a, adamHomePositionX, 1.0f).SetEase(engine::Ease::InCubic);
    if (auto* m = momDadGroup.get()) tween::LocalMoveX(*m, momHomePositionX, 1.0f).SetEase(engine::Ease::InCubic);
    if (auto* p = adamInterface.get()) tween::LocalMoveY(*p, adamInterfaceHomePositionY, 1.0f).SetEase(engine::Ease::InCubic);
    if (auto* p = momInterface.get()) tween::LocalMoveY(*p, momInterfaceHomePositionY, 1.0f).SetEase(engine::Ease::InCubic);
    FadeAll(homeBackgroundRenderers, 1.0f);
    FadeAll(fightBackgroundRenderers, 0.0f);
    FadeAll(hexagonRenderers, 0.0f);
    SwitchInputEnabled(false);
}

// Columns are x 0 and 1, rows are y 0 and -1, with the lower row negative. Other cells give null,
// which callers check.
engine::Transform* RpgInputController::ButtonAt(engine::Vector2 cell) const {
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    if (x == 0 && y == 0) return attackButton.get();
    if (x == 1 && y == 0) return defendButton.get();
    if (x == 0 && y == -1) return healButton.get();
    if (x == 1 && y == -1) return fleeButton.get();
    return nullptr;
}

void RpgInputController::MoveSelection(int dx, int dy) {
    const engine::Vector2 c = selectionCoordinate.Value();
    // A step off the grid becomes 0 instead of wrapping. From (1, 0), right writes (1, 0) again,
    // which notifies nobody, so neither the arrow nor the button reacts; down gives (1, -1), the
    // flee button.
    if ((dx > 0 && c.x >= 1.0f) || (dx < 0 && c.x <= 0.0f)) dx = 0;
    if ((dy > 0 && c.y >= 0.0f) || (dy < 0 && c.y <= -1.0f)) dy = 0;
    selectionCoordinate.SetValue({c.x + static_cast<float>(dx), c.y + static_cast<float>(dy)});
}

void RpgInputController::OnSelectionChanged(engine::Vector2 cell) {
    if (auto* a = arrow.get()) {
        // Row -1 times a positive row spacing moves the arrow down. The offset is taken from its
        // home, so moves do not add up.
        a->SetLocalPosition({arrowHomePosition.x + cell.x * buttonColumnSpacing, arrowHomePosition.y + cell.y * buttonRowSpacing, 0.0f});
    }
    if (auto* button = ButtonAt(cell)) tween::PunchPosition(*button, {0.5f, 0, 0}, 0.2f, 3, 1.0f);
}

void RpgInputController::MoveInventorySelection(int step) {
    const int index = inventoryIndex.Value();
    const int last = static_cast<int>(inventoryButtons.size()) - 1;
    // With three items the last index is 2 and a step right from there is dropped. With no items
    // the last index is -1, so the index stays at 0.
    if ((step < 0 && index < 1) || (step > 0 && index >= last)) step = 0;
    inventoryIndex.SetValue(index + step);
}

void RpgInputController::OnInventoryIndexChanged(int index) {
    // The subscription's first report can arrive with an empty item list, so the index is checked
    // before use.
    if (index < 0 || index >= static_cast<int>(inventoryButtons.size())) return;
    auto* button = inventoryButtons[static_cast<size_t>(index)].get();
    if (!button) return;
    // Only x follows the item; the arrow keeps its own height.
    if (auto* a = inventoryArrow.get()) a->SetLocalPosition({button->localPosition().x, a->localPosition().y, 0.0f});
    tween::PunchPosition(*button, {0, 0.5f, 0}, 0.2f, 3, 1.0f);
}

void RpgInputController::OnStartPerformUp(bool isPressed) {
    // Up and down do nothing in the inventory, whose items are stepped through with left and right
    // only.
    if (isPressed && !isInInventory) MoveSelection(0, 1);
}

void RpgInputController::OnStartPerformDown(bool isPressed) {
    if (isPressed && !isInInventory) MoveSelection(0, -1);
}

void RpgInputController::OnStartPerformLeft(bool isPressed) {
    if (!isPressed) return;
    if (isInInventory) {
        MoveInventorySelection(-1);
    } else {
        MoveSelection(-1, 0);
    }
}

void RpgInputController::OnStartPerformRight(bool isPressed) {
    if (!isPressed) return;
    if (isInInventory) {
        MoveInventorySelection(1);
    } else {
        MoveSelection(1, 0);
    }
}

void RpgInputController::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed) return;
    auto* fighter = adamTurnBase.get();
    if (!fighter) return;
    // Mana is needed to choose an action, but not to use an item once the inventory is open.
    // Without mana and outside the inventory, the press does nothing.
    if (fighter->IsAdamManaReady() && !isInInventory) {
        const engine::Vector2 cell = selectionCoordinate.Value();
        engine::Transform* button = ButtonAt(cell);
        fighter->MakeActionSelection(cell.x, cell.y);
        if (button) {
            tween::Kill(*button);
            tween::PunchScale(*button, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 0.2f);
        }
        // The heal cell opens the inventory. The return below keeps this same press from also
        // launching an item; that takes a second press.
        if (cell == engine::Vector2{0, -1}) isInInventory = true;
        return;
    }
    if (isInInventory) {
        // The item is launched before the index goes back to 0, or the first item would be used
        // whatever was chosen.
        fighter->LaunchInventoryItem(inventoryIndex.Value());
        isInInventory = false;
        inventoryIndex.SetValue(0);
    }
}

}  // namespace Codes::Levels::L028
