// "_OpeningScene": what shows while the game starts (loaded beside "_Launch", unloaded when the
// start menu comes).
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("_OpeningScene") { engine::GameObject::Create("Opening"); }
