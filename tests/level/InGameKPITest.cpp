// The level's KPI fan-out: every report reaches every registered container, in order, unchanged.
#include "level/flow/IKPIDataContainer.h"
#include "level/flow/InGameKPIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::KPIType;

// Records every call as "<name>:<operation>(<value>,<type>)" into a shared journal.
class RecordingContainer : public IKPIDataContainer {
public:
    // The journal is taken by reference and shared, so calls on different containers land in one
    // list and the order between containers can be checked, not just the order within one.
    RecordingContainer(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void UpdateKPIData(int32_t value, KPIType type) override { Note("Update", value, type); }
    void UpdateKPIDataWithMax(int32_t value, KPIType type) override { Note("Max", value, type); }
    void AddKPIData(int32_t value, KPIType type) override { Note("Add", value, type); }

private:
    void Note(const char* op, int32_t value, KPIType type)
    {
        journal.push_back(name + ":" + op + "(" + std::to_string(value) + "," + std::to_string(static_cast<int>(type)) +
                          ")");
    }
    std::string name;
    std::vector<std::string>& journal;
};

class InGameKPITest : public ::testing::Test {
protected:
    // The manager outlives the test while the containers are locals of the test body, already
    // destroyed here. Pointers left in its list would be called by the next test's reports.
    void TearDown() override
    {
        auto& manager = InGameKPIManager::Instance();
        // Loops over a copy, because unregistering changes the manager's own list during the walk.
        for (auto* c : std::vector<IKPIDataContainer*>(manager.ContainerList())) manager.UnRegisterContainer(c);
    }
    std::vector<std::string> journal;
};

TEST_F(InGameKPITest, ReportsFanOutInRegistrationOrder)
{
    auto& manager = InGameKPIManager::Instance();
    RecordingContainer a("A", journal), b("B", journal), c("C", journal);

    manager.AddKPIData(1, KPIType::SlopeFly); // nobody listening: dropped
    EXPECT_TRUE(journal.empty());

    manager.RegisterContainer(&a);
    manager.RegisterContainer(&b);
    manager.RegisterContainer(&b); // twice ...
    manager.RegisterContainer(&c);
    // Four registrations leave three entries: the second one for b is ignored, so b gets one call
    // per report and a single removal is enough further down.
    ASSERT_EQ(manager.ContainerList().size(), 3u);

    manager.AddKPIData(1, KPIType::KillAnyCar);
    manager.UpdateKPIDataWithMax(InGameKPIManager::ToKPIValue(2.9f), KPIType::NonDamageDuration);
    manager.UpdateKPIData(InGameKPIManager::ToKPIValue(-0.5f), KPIType::LevelEndTimeLessThan);
    // A report reaches A, B and C before the next one starts. 2.9f is posted as 2 and -0.5f as 0;
    // the second number is the numeric value of the KPIType.
    const std::vector<std::string> expected = {
        "A:Add(1,10)", "B:Add(1,10)",    "C:Add(1,10)",    "A:Max(2,4)",     "B:Max(2,4)",
        "C:Max(2,4)",  "A:Update(0,36)", "B:Update(0,36)", "C:Update(0,36)",
    };
    EXPECT_EQ(journal, expected);

    journal.clear();
    manager.UnRegisterContainer(&b); // ... removed once: gone
    manager.UnRegisterContainer(&b); // not listed: nothing
    manager.AddKPIData(3, KPIType::CollectRuble);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Add(3,28)", "C:Add(3,28)"}));
}

TEST_F(InGameKPITest, KPIValuesTruncateTowardZeroWithinTheIntRange)
{
    // Rounding down would turn -2.9 into -3; truncation gives -2. Values beyond int32_t stop at
    // its limits and NaN becomes 0, cases where a bare C++ cast from double is undefined.
    const struct {
        double source;
        int32_t posted;
    } cases[] = {
        {2.9, 2},
        {-0.5, 0},
        {-2.9, -2},
        {7.0, 7},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(InGameKPIManager::ToKPIValue(c.source), c.posted) << c.source;
}

} // namespace
