/*
 * Checks that a view model which is also an engine component announces its property changes, and
 * that instantiating it copies the field values but not the subscribers. One handler records the
 * sender and name of each notification, first for the original and then for its copy. The engine
 * loop is reset before and after the test, so no objects carry over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "databinding/BindableComponent.h"
#include "engine/Component.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;

namespace {

class ScoreViewModel : public Engine::Cloneable<ScoreViewModel, BindableComponent> {
public:
    int32_t score = 0;
    bool SetScore(int32_t v) { return SetProperty(score, v, "Score"); }
};

class BindableComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }
};

TEST_F(BindableComponentTest, AnnouncesAndInstantiatedCopiesStartWithoutHandlers)
{
    auto go = Engine::GameObject::Create("Menu");
    auto vm = go->AddComponent<ScoreViewModel>();
    std::vector<std::optional<std::string>> names;
    INotifyPropertyChanged* lastSender = nullptr;
    // Kept in a variable because RemovePropertyChanged below needs a handler equal to the one
    // added, and a second lambda would not be.
    PropertyChangedHandler h([&](INotifyPropertyChanged* s, PropertyName n) {
        lastSender = s;
        names.push_back(n ? std::optional<std::string>(std::string(*n)) : std::nullopt);
    });
    vm->AddPropertyChanged(h);
    EXPECT_TRUE(vm->SetScore(5));
    EXPECT_FALSE(vm->SetScore(5));
    vm->PubNotifyAllPropertiesChanged();
    // The repeated 5 leaves no entry; the empty name stands for "all properties".
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"Score", std::nullopt}));
    // Compared as interface pointers, since the interface part of the object may have a different
    // address.
    EXPECT_EQ(lastSender, static_cast<INotifyPropertyChanged*>(vm.Get()));
    EXPECT_TRUE(vm->GetType().Implements(Engine::Type::Of<INotifyPropertyChanged>()));
    EXPECT_TRUE(vm->GetType().IsSubclassOf(Engine::Type::Of<Engine::Behaviour>()));

    auto copyGo = Engine::Object::Instantiate(*go);
    auto copy = copyGo->GetComponent<ScoreViewModel>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->score, 5);
    names.clear();
    copy->SetScore(6);
    EXPECT_TRUE(names.empty());
    vm->RemovePropertyChanged(h);
    vm->SetScore(7);
    EXPECT_TRUE(names.empty());
}

} // namespace
