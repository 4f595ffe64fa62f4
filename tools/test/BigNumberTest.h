#pragma once
// Writes the JSON text of an amount, and the amount read back from it, to the log.
#include "engine/MonoBehaviour.h"

#include <string>

class BigNumberTest : public Engine::Cloneable<BigNumberTest, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BigNumberTest)
    // The two log lines: the amount 358 as JSON, and the amount read back from that JSON.
    static std::string JsonLine();
    static std::string ReadBackLine();

protected:
    void Start() override;
};

// Components that only mark an object in test scenes.
class TestCompression : public Engine::Cloneable<TestCompression, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TestCompression)
};

class PlayerTest : public Engine::Cloneable<PlayerTest, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(PlayerTest)
};
