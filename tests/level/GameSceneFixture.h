#pragma once
// A level fixture on the shipped content: the configuration tables loaded and "GameScene" (with
// the level's prefab recipes) registered.
#include "LevelFixture.h"

#include "engine/Resources.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "tests/support/TestSupport.h"

class GameSceneFixture : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Corvane::Zandrel::GameDataSet::Instance().Init();
        Corvane::Zandrel::RegisterLevelScenes();
    }
};
