#pragma once
// The start menu's title: the scene holds a built-in title, which this edition replaces at start
// with its own title asset loaded by address.
//
// GameStartTitleChange (on the title's place): when needChangeTitle, hides originalTitle, loads
// the edition's title under its own transform and shows originalTitle again when no title came.
// The swap is started when the object starts and awaited by no one; a load that fails shows the
// built-in title again too, so the menu never stays without a title.
//
// GameStartTitleLoad::LoadTitle(root): loads the template at editionTitlePath (cached); when
// there is none it logs " The title asset is not found!--" + the address and gives none, else it
// creates the title under root.
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Codes::Levels::L000GameStart {

struct GameStartTitleLoad {
    static inline std::string editionTitlePath = "Assets/_BuildSource/GameStartTitle/Title_Cn_Qorm.prefab";
    static engine::Task<engine::Ref<engine::GameObject>> LoadTitle(engine::Ref<engine::Transform> root);
};

class GameStartTitleChange : public engine::Component {
public:
    ENGINE_TYPE_NAME(GameStartTitleChange)

    // Scene data.
    engine::Ref<engine::Transform> originalTitle;
    bool needChangeTitle = true;

    void Start() override { ChangeTitle().Forget(); }

    // The title the swap made, when it made one.
    engine::GameObject* loadedTitle() const { return loadedTitle_.get(); }

private:
    engine::Task<> ChangeTitle();
    engine::Ref<engine::GameObject> loadedTitle_;
};

}  // namespace Codes::Levels::L000GameStart
