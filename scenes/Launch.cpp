// "_Launch": the first scene the executable opens.
#include "engine/scene/Scene.h"

ENGINE_SCENE("_Launch") {}
