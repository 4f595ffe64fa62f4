#pragma once
// DummyProvider: an ad provider that needs no SDK: every ad finishes at once.
#include "platform/ads/IAdProvider.h"

class DummyProvider final : public IAdProvider {
public:
    bool IsReady() const override { return true; }
    Engine::Event<AdsResult>& CloseEvent() override { return closeEvent; }
    void Setup() override {}
    bool Show(const std::string&, AdsType) override
    {
        closeEvent.Raise(AdsResult::Finished);
        return true;
    }
    void ShowImmediately(const std::string&, AdsType) override {}
    void CloseImmediately(const std::string&) override {}
    bool IsRewardVideoAvailable(const std::string&) override { return true; }

private:
    Engine::Event<AdsResult> closeEvent;
};
