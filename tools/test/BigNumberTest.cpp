/*
 * Sends a fixed amount through JSON text and back when the component starts, logging both forms so
 * they can be compared.
 */
#include "tools/test/BigNumberTest.h"

#include "core/numbers/BigNumber.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

#include <nlohmann/json.hpp>

ZANDREL_REFLECT(BigNumberTest, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(TestCompression, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(PlayerTest, Engine::MonoBehaviour) {}

std::string BigNumberTest::JsonLine()
{
    nlohmann::json j = Corvane::BigNumber(358);
    return j.dump();
}

std::string BigNumberTest::ReadBackLine()
{
    // Parses the dumped text rather than reusing the JSON object, so writing and reading are both
    // exercised.
    const auto value = nlohmann::json::parse(JsonLine()).get<Corvane::BigNumber>();
    return value.ToString();
}

void BigNumberTest::Start()
{
    Engine::Debug::Log(JsonLine(), this);
    Engine::Debug::Log(ReadBackLine(), this);
}
