#pragma once
// LevelTransitionManager: hands a level over to the next one. TransitLevel returns at once; the
// transition then loads the next scene (by its scene id, replacing the loaded scenes) and, one
// frame after it is in place, triggers "Introduction" on the new scene's level flow. This build
// plays no transition picture.
#include <memory>
#include <string>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/async/Task.h"

namespace Codes::Scriptables {
class MangaTransitionData;
}

namespace Codes::Modules::Transition {

class LevelTransitionManager : public MorvLib::Core::Singleton::Singleton<LevelTransitionManager> {
public:
    MORV_SINGLETON_NAME(LevelTransitionManager)

    void TransitLevel(const std::string& currentSceneId, const std::string& nextSceneId,
                      std::shared_ptr<const Scriptables::MangaTransitionData> data = nullptr);

    bool IsTransiting() const { return transiting_; }
    // The last hand-over asked for (tests and logs).
    std::string lastCurrentSceneId;
    std::string lastNextSceneId;

private:
    engine::Task<> Run(std::string nextSceneId);
    bool transiting_ = false;
};

}  // namespace Codes::Modules::Transition
