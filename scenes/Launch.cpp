// "_Launch": the first scene the executable opens. Its one object carries GameInit, which runs
// the start-up sequence.
#include "Codes/GameInit.h"
#include "Codes/StartupSequence.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("_Launch") {
    Codes::StartupSequence::Install();
    engine::GameObject::Create("GameInit").AddComponent<Codes::GameInit>();
}
