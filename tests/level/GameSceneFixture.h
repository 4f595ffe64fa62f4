#pragma once
// A level fixture on the shipped content: the configuration tables loaded and "GameScene" (with
// the level's prefab recipes) registered.
#include "LevelFixture.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "gamedata/model/Enums.h"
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

public:
    // The run record the next "GameScene" reads, on the game manager that survives scene loads
    // (made when there is none); the other level fixtures use it too.
    static void SetRunRecord(int32_t levelID, Corvane::Zandrel::StartLevelType type)
    {
        using Corvane::Zandrel::GameGlobalManager;
        auto global = Engine::Object::FindObjectOfType<GameGlobalManager>();
        if (!global) {
            auto go = Engine::GameObject::Create("GameGlobalManager");
            Engine::Object::DontDestroyOnLoad(go);
            global = go->AddComponent<GameGlobalManager>();
        }
        GameGlobalManager::GlobalLevelMessage info;
        info.curLevelID = levelID;
        info.curStartLevelType = type;
        global->SetGlobalLevelInfo(info);
    }
};
