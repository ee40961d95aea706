#pragma once
// The game a TV can turn into: entered and left by the game button, fed the arrows as
// directions while in game mode, ticked each frame by the level's TV manager.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::AppModule::TvApp {

class ITvAppGameHandler {
public:
    virtual ~ITvAppGameHandler() = default;
    virtual void Tick(float deltaTime) = 0;
    virtual void EnterGame() = 0;
    virtual void ExitGame() = 0;
    virtual void HandleInput(engine::Vector2 direction) = 0;
};

class AbstractTvAppGame : public engine::Component, public ITvAppGameHandler {
public:
    void Tick(float deltaTime) override = 0;
    void EnterGame() override = 0;
    void ExitGame() override = 0;
    void HandleInput(engine::Vector2 direction) override = 0;
};

}  // namespace Codes::Levels::Common::AppModule::TvApp
