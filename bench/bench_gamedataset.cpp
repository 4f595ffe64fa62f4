// GameDataSet.Init over the shipped content, against the time to merely parse the same JSON bytes.
// Both read the table texts from memory (loaded once before timing), so the ratio is what reading
// the records and building the indexes costs on top of the JSON parse.
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/GameDataSet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The vector is taken by value, so sorting leaves the caller's samples in run order. It must not
// be empty; an even count gives the upper middle value, so 50 runs yield index 25, the 26th
// smallest.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1, which keeps the sample lists
    // non-empty for Median.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const char* env = std::getenv("ZANDREL_CONTENT_DIR");
    const std::filesystem::path content = env ? env : ZANDREL_CONTENT_DIR;
    Engine::Debug::SetConsoleOutput(false);

    // Every table text the load asks for, read from disk once.
    std::map<std::string, std::vector<uint8_t>> texts;
    auto& dm = DataManager::Instance();
    // The loader holds references to the locals texts and content, so it must not be called once
    // main has returned.
    dm.SetResourceLoader([&](const std::string& path) -> std::shared_ptr<Engine::TextAsset> {
        auto it = texts.find(path);
        // A file that cannot be opened gets no entry, so the parse loop and the byte count cover
        // just the tables that were read.
        if (it == texts.end()) {
            std::ifstream in(content / "Resources" / (path + ".json"), std::ios::binary);
            if (!in) return nullptr;
            std::ostringstream s;
            s << in.rdbuf();
            const std::string text = s.str();
            it = texts.emplace(path, std::vector<uint8_t>(text.begin(), text.end())).first;
        }
        return std::make_shared<Engine::TextAsset>(path, it->second);
    });

    size_t bytes = 0;
    {
        Engine::LogCapture log;
        // This untimed load fills texts, so the timed loads find those tables without touching the
        // disk.
        Corvane::Zandrel::GameDataSet warmUp;
        warmUp.Init();
        if (!warmUp.Initialized()) {
            std::fprintf(stderr, "GameDataSet.Init failed:\n");
            for (const auto& m : log.Messages()) std::fprintf(stderr, "  %s\n", m.c_str());
            return 1;
        }
    }
    for (const auto& [path, text] : texts) bytes += text.size();

    std::vector<double> initTimes, parseTimes;
    size_t sink = 0;
    for (int i = 0; i < runs; ++i) {
        // Clearing happens before the clock starts, and the block below destroys the data set
        // after its time is taken, so neither counts towards Init.
        dm.Clear();
        {
            Corvane::Zandrel::GameDataSet data;
            const auto start = Clock::now();
            data.Init();
            initTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            sink += data.currencyItemDataDictionary.Count();
        }
        const auto start = Clock::now();
        for (const auto& [path, text] : texts) {
            // Each tree is freed at the end of its iteration, so the parse time includes releasing
            // it.
            const nlohmann::json tree = nlohmann::json::parse(text.begin(), text.end());
            sink += tree.size();
        }
        parseTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    dm.Clear();
    // Drops the lambda before the locals it refers to are destroyed.
    dm.SetResourceLoader({});

    const double init = Median(initTimes);
    const double parse = Median(parseTimes);
    std::printf("GameDataSet.Init over the shipped content: %zu tables, %zu bytes, %d runs (median)\n", texts.size(),
                bytes, runs);
    std::printf("  Init (read records, build indexes): %8.3f ms\n", init);
    std::printf("  JSON parse of the same bytes:       %8.3f ms\n", parse);
    std::printf("  ratio Init / parse:                 %8.2f\n", parse > 0 ? init / parse : 0.0);
    // Using sink here keeps the results of both timed loops observable.
    return sink == 0 ? 1 : 0;
}
