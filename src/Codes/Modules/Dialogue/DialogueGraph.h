#pragma once
// Dialogue graph assets: authored data that no game code reads yet. A dialogue node has an
// "input" and an "output" port whose value type is the dialogue node itself.
#include "engine/graph/PortGraph.h"

namespace Codes::Modules::Dialogue {

class DialogueBaseNode;

// Names the dialogue types in the engine's type registry (any number of calls).
inline void RegisterDialogueGraphTypes();

class DialogueGraph : public engine::PortGraph {
public:
    const char* TypeName() const override { return "DialogueGraph"; }
};

class DialogueBaseNode : public engine::PortNode {
public:
    DialogueBaseNode() {
        RegisterDialogueGraphTypes();
        AddInput<DialogueBaseNode>("input");
        AddOutput<DialogueBaseNode>("output");
    }
    ~DialogueBaseNode() override = 0;
    const char* TypeName() const override { return "DialogueBaseNode"; }
};
inline DialogueBaseNode::~DialogueBaseNode() = default;

class DialogueNode : public DialogueBaseNode {
public:
    const char* TypeName() const override { return "DialogueNode"; }
    void Init() override { PortNode::Init(); }
    std::any GetValue(const engine::NodePort&) override { return {}; }
};

inline void RegisterDialogueGraphTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<engine::PortNode>("PortNode");
        engine::TypeRegistry::Register<DialogueBaseNode, engine::PortNode>("DialogueBaseNode");
        engine::TypeRegistry::Register<DialogueNode, DialogueBaseNode>("DialogueNode");
        engine::PortGraph::RegisterResourceLoader<DialogueGraph>();
        return true;
    }();
    (void)registered;
}

}  // namespace Codes::Modules::Dialogue
