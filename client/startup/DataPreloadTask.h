#pragma once
// DataPreloadTask: a start-up step that places tables from downloaded asset bundles into the data
// manager's cache ahead of time, so that later reads take them instead of the resource files.
//
// Each item of dataList names a table path ("Common/LevelData") and the container type it holds
// (TableTypeRegistry). The asset "Data/Common/LevelData" is asked of the bundle loader as the asset
// "LevelData" of the bundle "data/common"; a text file it yields is decoded and preloaded under
// the table path (replacing the cache entry). Items are tried in order, one frame apart; progress
// is i / n after item i (0-based), then 1, and done turns true once every item was tried.
//
// A failing item (no bundle, no text file, an unknown type, a text that does not decode) logs
// "Failed to load data {path}", keeps the cache as it was and opens the message box named
// messageBoxName; its Yes quits the application, and any answer closes the box. The next item
// follows all the same.
#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

class DataPreloadTask : public Engine::Cloneable<DataPreloadTask, Engine::MonoBehaviour>, public ITask {
public:
    static constexpr const char* FailureTitle = "数据错误";
    static constexpr const char* FailureMessage = "游戏资源读取错误！";
    static constexpr const char* FailureConfirm = "确定";

    struct DataItem {
        std::string path;
        std::string typeName;
    };

    std::string messageBoxName;
    std::vector<DataItem> dataList;
    float progress = 0.0f;
    bool done = false;

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;

private:
    Engine::Routine Preload();
    Engine::Routine LoadItem(DataItem item);
    void ReportFailure(const DataItem& item);
};
