#include <gtest/gtest.h>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::MVCContainer;
using MorvLib::Module::SimpleEvent::EventHandler;
using MorvLib::Module::SimpleEvent::SimpleEventArgs;

namespace {
std::vector<std::string> g_log;

struct CountModel : AbstractModel {
    std::string id;
    explicit CountModel(std::string i = "m") : id(std::move(i)) {}
    void OnInit() override { g_log.push_back("init " + id); }
};
struct BaseModel : AbstractModel {
    void OnInit() override {}
};
struct DerivedModel : BaseModel {};

struct TestContainer : AbstractGameContainer<TestContainer> {
    void Init() override {
        g_log.push_back("container init");
        AttachModel<CountModel>(std::make_shared<CountModel>("first"));
        g_log.push_back("container init end");
    }
};

struct NotifyDoneArgs : SimpleEventArgs {
    int value = 0;
};

struct InnerCommand : AbstractCommand {
    void OnExecute() override { g_log.push_back("inner"); }
};
struct OuterCommand : AbstractCommand {
    void OnExecute() override {
        g_log.push_back("outer start");
        InnerCommand inner;
        Container()->SendCommand(inner);
        g_log.push_back("outer end");
        NotifyDoneArgs args;
        args.value = 7;
        Container()->DispatchEvent(this, args);
    }
};

class View : public engine::Component, public IViewController {
public:
    IFrameworkContainer* Container() override { return TestContainer::Container(); }
    int got = 0;
    void Awake() override {
        ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
            *this, MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>::Create(this, &View::OnDone));
    }
    void OnDone(const void*, const NotifyDoneArgs& a) { got += a.value; }
};
}  // namespace

TEST(ContainerTest, InitOrderLateAttachAndTypeKeys) {
    g_log.clear();
    auto* c = TestContainer::Container();
    EXPECT_EQ(g_log, (std::vector<std::string>{"container init", "container init end", "init first"}));
    g_log.clear();
    c->AttachModel<CountModel>(std::make_shared<CountModel>("second"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"init second"}));
    EXPECT_EQ(c->GetModel<CountModel>()->id, "second");
    c->AttachModel<BaseModel>(std::make_shared<DerivedModel>());
    EXPECT_EQ(c->GetModel<DerivedModel>(), nullptr);
    EXPECT_NE(c->GetModel<BaseModel>(), nullptr);
    c->Clear();
    g_log.clear();
    auto* fresh = TestContainer::Container();
    EXPECT_NE(fresh, c);
    EXPECT_EQ(fresh->GetModel<CountModel>()->id, "first");
    fresh->Clear();
}

TEST(ContainerTest, NestedCommandsAndListenersClearedOnDestroy) {
    engine::HeadlessEngine e;
    g_log.clear();
    auto& a = engine::GameObject::Create("A").AddComponent<View>();
    auto& b = engine::GameObject::Create("B").AddComponent<View>();
    OuterCommand cmd;
    TestContainer::Container()->SendCommand(cmd);
    EXPECT_EQ(g_log, (std::vector<std::string>{"container init", "container init end", "init first", "outer start",
                                               "inner", "outer end"}));
    EXPECT_EQ(a.got, 7);
    EXPECT_EQ(b.got, 7);
    engine::Ref<View> bRef(b);
    engine::Destroy(a.gameObject());
    e.step();
    OuterCommand again;
    TestContainer::Container()->SendCommand(again);
    ASSERT_TRUE(bRef);
    EXPECT_EQ(bRef->got, 14);
    TestContainer::Container()->Clear();
}
