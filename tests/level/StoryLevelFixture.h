#pragma once
// A level fixture on the shipped content with its physics settings, tables and level scenes, and
// LoadGameScene(): "GameScene" of a story sub-level (the first, 101, unless told) with the car "C2"
// selected. The run
// starts behind its start box, so StartRun starts it.
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/physics/Physics.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/flow/LevelController.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/TestSupport.h"

#include <string>

class StoryLevelFixture : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Physics::LoadSettings(TestSupport::ContentDir().string());
        Corvane::Zandrel::GameDataSet::Instance().Init();
        Corvane::Zandrel::RegisterLevelScenes();
    }
    void TearDown() override
    {
        Corvane::Zandrel::PlayerCharacter::Instance().ClearInstance();
        LevelFixture::TearDown();
    }

    static void LoadGameScene(int32_t levelID = 101)
    {
        auto go = Engine::GameObject::Create("GameGlobalManager");
        Engine::Object::DontDestroyOnLoad(go);
        Corvane::Zandrel::GameGlobalManager::GlobalLevelMessage info;
        info.curLevelID = levelID;
        info.curStartLevelType = Corvane::Zandrel::StartLevelType::Normal;
        go->AddComponent<Corvane::Zandrel::GameGlobalManager>()->SetGlobalLevelInfo(info);
        Corvane::Zandrel::PlayerCharacter::Instance().CreateInstance();
        Corvane::Zandrel::PlayerCharacter::Instance().PlayerMsg()->SetSelectedCharacter(std::string("C2"));
        Engine::SceneManager::LoadScene("GameScene");
    }
    static void StartRun()
    {
        if (auto level = LevelController::Instance()) level->StartGame();
    }
};
