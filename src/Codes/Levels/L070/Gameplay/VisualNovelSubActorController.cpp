/*
 * Plays a scripted scene one press at a time. currentActionIndex is the place in the script, and
 * isInTransition tells a press whether to finish the running line or to move on. Moving on hands
 * over to PlayUntilNextDialogue, which applies actions and stops on the next line; the press
 * handler then steps past that line and starts the typing. The model's control type decides
 * whether input is enabled at all.
 */
#include "Codes/Levels/L070/Gameplay/VisualNovelSubActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L070::Gameplay {

using Container::EPlayerControlType;
using MorvLib::Core::Logger::D;

void VisualNovelSubActorController::InitActor() {
    LevelMainActorController::InitActor();
    // The inner cast fixes the inheritance path by which IGameInputActor is reached.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputInteractionActor*>(this)));
    // Switched off before subscribing, so that this call cannot undo a value the subscription
    // delivers.
    SwitchInputEnabled(false);
    Container::WaitInWeddingContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnControlTypeChanged(t); });
}

void VisualNovelSubActorController::OnControlTypeChanged(EPlayerControlType type) { SwitchInputEnabled(type == EPlayerControlType::VisualNovel); }

void VisualNovelSubActorController::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed) return;
    if (isInTransition) {
        // Cleared here as well, so the next press moves on without waiting for
        // SetIsInTransitionToFalse.
        isInTransition = false;
        for (auto* r : {characterLeft.get(), characterCenter.get(), characterRight.get()})
            if (r) engine::tween::Complete(*r, false);
        if (auto* t = typewriter.get()) t->ShowAll();
        return;
    }
    if (!PlayUntilNextDialogue()) return;
    // PlayUntilNextDialogue leaves the index on the line it wrote. With Character, Character,
    // Dialogue from index 0 it stops at 2, and this step makes it 3; without it the next press
    // would write the same line again.
    currentActionIndex += 1;
    isInTransition = true;
    if (auto* t = typewriter.get(); t && dialogueText) t->StartTyping(dialogueText->text(), typingInterval);
}

engine::SpriteRenderer* VisualNovelSubActorController::RendererOf(ECharacterSide side) const {
    switch (side) {
        case ECharacterSide::Left: return characterLeft.get();
        case ECharacterSide::Right: return characterRight.get();
        // InWindow shares the centre picture with Center.
        default: return characterCenter.get();
    }
}

const std::vector<std::shared_ptr<engine::Sprite>>* VisualNovelSubActorController::SpritesOf(ECharacterType character) const {
    switch (character) {
        case ECharacterType::Vickey: return &vickeySpriteList;
        case ECharacterType::Johnny: return &johnnySpriteList;
        case ECharacterType::Vicar: return &vicarSpriteList;
        case ECharacterType::Adam: return &adamSpriteList;
    }
    // Reached only by a value outside the enumeration; the caller treats it like a missing
    // picture.
    return nullptr;
}

bool VisualNovelSubActorController::PlayUntilNextDialogue() {
    while (currentActionIndex < static_cast<int>(visualNovelSequence.size())) {
        const VisualNovelAction& action = visualNovelSequence[static_cast<std::size_t>(currentActionIndex)];
        switch (action.actionType) {
            case VisualNovelAction::ActionType::Character: {
                const auto& unit = action.character;
                auto* renderer = RendererOf(unit.side);
                const auto* sprites = SpritesOf(unit.character);
                // The emotion's number is the index into the character's sprite list, so Shy (5)
                // needs a list of at least six sprites.
                const auto emotion = static_cast<std::size_t>(unit.emotion);
                if (!renderer || !sprites || emotion >= sprites->size()) {
                    // A scene error: the press stops at this action.
                    D::Err(engine::Format("[Visual Novel] - no picture of {0} for {1}; the script stops at action {2}", unit.character,
                                          unit.emotion, currentActionIndex));
                    // The index is not moved, so a later press meets this action again; actions
                    // applied earlier in the same press keep their effect.
                    return false;
                }
                // Hold, ShakeIn and ShakeOut start no fade and only change the sprite.
                if (unit.action == ECharacterAction::TransitIn || unit.action == ECharacterAction::TransitOut)
                    engine::tween::Fade(*renderer, unit.action == ECharacterAction::TransitIn ? 1.0f : 0.0f, transitDuration);
                renderer->SetSprite((*sprites)[emotion]);
                ++currentActionIndex;
                break;
            }
            case VisualNovelAction::ActionType::Background: ++currentActionIndex; break;
            case VisualNovelAction::ActionType::Dialogue:
                if (auto* text = dialogueText.get()) text->SetText(action.dialogue.text);
                return true;
        }
    }
    // Character actions that follow the last line have still been applied by the press that gets
    // here, though no typing starts.
    return false;
}

}  // namespace Codes::Levels::L070::Gameplay
