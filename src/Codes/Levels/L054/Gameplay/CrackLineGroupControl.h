#pragma once
// The parent of the screen's long crack lines: every child of its object is one line. On its
// first frame it takes the number of its children as lineCount and hides them all; ShowLine(n)
// then shows the first min(lineCount, n) children in child order. Lines shown stay shown: it
// never hides one again. Before its first frame lineCount is 0, so ShowLine shows nothing.
#include "engine/scene/Component.h"

namespace Codes::Levels::L054::Gameplay {

class CrackLineGroupControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(CrackLineGroupControl)

    // The number of children, taken on the first frame.
    int lineCount = 0;

    void Start() override;
    void ShowLine(int count);

    // How many of its children are shown now (the level's graph ends the play once all are).
    int ShownLineCount() const;
};

}  // namespace Codes::Levels::L054::Gameplay
