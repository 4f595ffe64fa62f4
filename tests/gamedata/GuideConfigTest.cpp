// The tutorial's stage ids and the bits the tutorial saves for them: a stage's bit is 1 << its id.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "gamedata/model/GuideStageConfig.h"
#include "gamedata/model/GuideStepConfig.h"
#include "gamedata/model/TutorialStorageFlag.h"

// The table below is typed by hand, so a stage added to GuideStageConfig is checked only once its
// pair is added here. Renumbering a stage without moving its flag, or the reverse, makes the
// comparison fail.
TEST(GuideConfigTest, EachStageSavesTheBitOfItsId)
{
    // Names alone do not pair the two enums: LeaveStage4UnlockCarAndEquip goes with
    // Leave4StageUnlockCarAndEquip, and Stage4GoUnlockCarAndEquip with
    // EnterGarageUnlockCarAndEquip.
    const std::vector<std::pair<GuideStageConfig, TutorialStorageFlag>> pairs = {
        {GuideStageConfig::FirstGame, TutorialStorageFlag::FirstGame},
        {GuideStageConfig::IntroWorkshop, TutorialStorageFlag::IntroWorkshop},
        {GuideStageConfig::IntroMarket, TutorialStorageFlag::IntroMarket},
        {GuideStageConfig::GarageCarGachabox, TutorialStorageFlag::GarageCarGachabox},
        {GuideStageConfig::PutLevelOffLineCar, TutorialStorageFlag::PutLevelOffLineCar},
        {GuideStageConfig::HomeCarAnimAndSecondGame, TutorialStorageFlag::HomeCarAnimAndSecondGame},
        {GuideStageConfig::WingmanGachaboxOne, TutorialStorageFlag::WingmanGachaboxOne},
        {GuideStageConfig::ThirdGame, TutorialStorageFlag::ThirdGame},
        {GuideStageConfig::WingmanGachaboxTwo, TutorialStorageFlag::WingmanGachaboxTwo},
        {GuideStageConfig::IntroDispatchMission, TutorialStorageFlag::IntroDispatchMission},
        {GuideStageConfig::LeaveStage4UnlockCarAndEquip, TutorialStorageFlag::Leave4StageUnlockCarAndEquip},
        {GuideStageConfig::Stage4GoUnlockCarAndEquip, TutorialStorageFlag::EnterGarageUnlockCarAndEquip},
        {GuideStageConfig::LeaveState5EnterHome, TutorialStorageFlag::Leave5StateEnterHome},
        {GuideStageConfig::LeaveStage7UnlockWingmanAndEquip, TutorialStorageFlag::LeaveStage7UnlockWingmanAndEquip},
        {GuideStageConfig::Stage7GoUnlockWingmanAndEquip, TutorialStorageFlag::Stage7GoUnlockWingmanAndEquip},
        {GuideStageConfig::LeaveStage9UnlockWingmanAndEquip, TutorialStorageFlag::LeaveStage9UnlockWingmanAndEquip},
        {GuideStageConfig::Stage9GoUnlockWingmanAndEquip, TutorialStorageFlag::Stage9GoUnlockWingmanAndEquip},
    };
    // The shifted 1 is unsigned, so ids from 0 to 31 give a defined result; an id of 3, for
    // example, needs the flag value 8. A mismatch does not stop the loop, and the printed id tells
    // which pair failed.
    for (const auto& [stage, flag] : pairs)
        EXPECT_EQ(1u << static_cast<uint32_t>(stage), static_cast<uint32_t>(flag)) << static_cast<int>(stage);
    // Step ids have no saved bit to be compared with, so these two are pinned to literal numbers
    // and a renumbering shows up here.
    EXPECT_EQ(static_cast<int32_t>(GuideStepConfig::ExitMarketOrEnterHomeMenu), 3);
    EXPECT_EQ(static_cast<int32_t>(GuideStepConfig::EnterWingmanMenu), 5);
}
