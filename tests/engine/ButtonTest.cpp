/*
 * Checks that Click returns true and raises onClick only while the button is interactable, enabled
 * and on an active object, breaking one condition at a time so that a final count of 1 shows the
 * refused clicks raised nothing.
 */
#include "engine/ui/Button.h"
#include "EngineTestFixture.h"
#include "engine/GameObject.h"

using namespace Engine;

using ButtonTest = EngineFixture;

TEST_F(ButtonTest, ClickRaisesOnlyWhileInteractable)
{
    auto go = GameObject::Create("Play");
    auto button = go->AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 1);
}
