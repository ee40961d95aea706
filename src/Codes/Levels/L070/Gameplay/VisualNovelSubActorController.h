#pragma once
// The visual-novel view of the wedding: a second input actor of the level (never its main actor)
// that has the control once the vicar's bubble has been dropped into the dialogue window
// (VisualNovel: input on; any other control type: off).
//
// Its script is a list of actions. A press, when no line is being typed, applies every Character
// and Background action up to the next Dialogue at once (a Character action fades its side's
// picture in for TransitIn or out for TransitOut over transitDuration, then sets the picture to
// the character's sprite for the emotion), writes that line and starts typing it; a press while a
// line is typed completes the fades and shows the whole line. Past the script's end a press
// changes nothing. The scene calls SetIsInTransitionToFalse when the typewriter has shown a line.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/TextEffect/TyperWriter.h"
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::L070::Gameplay {

enum class ECharacterType { Vickey = 0, Johnny = 1, Vicar = 2, Adam = 3 };
ENGINE_ENUM_NAMES(ECharacterType, "Vickey", "Johnny", "Vicar", "Adam")
enum class ECharacterSide { Left = 0, Center = 1, Right = 2, InWindow = 3 };
ENGINE_ENUM_NAMES(ECharacterSide, "Left", "Center", "Right", "InWindow")
enum class ECharacterAction { Hold = 0, TransitIn = 1, TransitOut = 2, ShakeIn = 3, ShakeOut = 4 };
ENGINE_ENUM_NAMES(ECharacterAction, "Hold", "TransitIn", "TransitOut", "ShakeIn", "ShakeOut")
enum class ECharacterEmotion { Default = 0, Smile = 1, Wonder = 2, Surprise = 3, Jitome = 4, Shy = 5, Confident = 6, Pain = 7 };
ENGINE_ENUM_NAMES(ECharacterEmotion, "Default", "Smile", "Wonder", "Surprise", "Jitome", "Shy", "Confident", "Pain")

struct VisualNovelDialogueUnit {
    ECharacterType character = ECharacterType::Vickey;  // the speaker (the view does not read it)
    std::string text;
};

struct VisualNovelCharacterActionUnit {
    ECharacterSide side = ECharacterSide::Left;
    ECharacterAction action = ECharacterAction::Hold;
    ECharacterType character = ECharacterType::Vickey;
    ECharacterEmotion emotion = ECharacterEmotion::Default;
};

struct VisualNovelAction {
    enum class ActionType { Dialogue = 0, Character = 1, Background = 2 };
    ActionType actionType = ActionType::Dialogue;
    VisualNovelDialogueUnit dialogue;
    VisualNovelCharacterActionUnit character;
};

class VisualNovelSubActorController : public Common::Characters::Base::LevelMainActorController,
                                      public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                                      public Container::WaitInWeddingContainerUser {
public:
    ENGINE_TYPE_NAME(VisualNovelSubActorController)

    // Scene data.
    std::vector<VisualNovelAction> visualNovelSequence;
    engine::Ref<engine::TextElement> dialogueText;
    engine::Ref<Common::TextEffect::TyperWriter> typewriter;
    engine::Ref<engine::SpriteRenderer> characterLeft;
    engine::Ref<engine::SpriteRenderer> characterCenter;
    engine::Ref<engine::SpriteRenderer> characterRight;
    std::vector<std::shared_ptr<engine::Sprite>> adamSpriteList;
    std::vector<std::shared_ptr<engine::Sprite>> johnnySpriteList;
    std::vector<std::shared_ptr<engine::Sprite>> vickeySpriteList;
    std::vector<std::shared_ptr<engine::Sprite>> vicarSpriteList;
    float transitDuration = 0.2f;
    // Typing speed of the lines, seconds a character.
    float typingInterval = 0.05f;
    // Run time.
    int currentActionIndex = 0;
    bool isInTransition = false;

    VisualNovelSubActorController() { isSetMainActor = false; }

    void OnStartPerformInteraction(bool isPressed) override;
    void SetIsInTransitionToFalse() { isInTransition = false; }

protected:
    void InitActor() override;

private:
    void OnControlTypeChanged(Container::EPlayerControlType type);
    // Applies the actions up to the next line and writes it; false at the script's end.
    bool PlayUntilNextDialogue();
    engine::SpriteRenderer* RendererOf(ECharacterSide side) const;
    const std::vector<std::shared_ptr<engine::Sprite>>* SpritesOf(ECharacterType character) const;
};

}  // namespace Codes::Levels::L070::Gameplay
