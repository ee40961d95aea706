#pragma once
// SharedDataDirNotice: the line on screen that tells the player this run saves nothing because
// another instance of the game holds the data directory (SettingsStore::dataDirHeldElsewhere).
// It says what the log says, on a dark red bar across the top of the screen over everything
// else (its own overlay canvas, on the persistent UI's layer and order), from the first frame of the run for as long
// as the store saves nothing; it is hidden while the store saves. The persistent scene makes one.
#include <filesystem>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class UIText;
}  // namespace engine

namespace Codes::Modules {

class SharedDataDirNotice : public engine::Component {
public:
    ENGINE_TYPE_NAME(SharedDataDirNotice)
    static constexpr int kSortingOrder = 32767;

    // The line for a data directory another instance holds.
    static std::string Text(const std::string& dataDir);

    void Awake() override;
    void Update() override;

    bool isShowing() const;
    const engine::UIText* label() const { return label_.get(); }

private:
    void Follow();

    engine::Ref<engine::GameObject> bar_;
    engine::Ref<engine::UIText> label_;
    bool shown_ = false;
    std::filesystem::path shownDir_;
};

}  // namespace Codes::Modules
