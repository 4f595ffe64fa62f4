#pragma once
// The part of the in-level ad-reward screen (AdRewardViewModel, a screen of the menu layer) that the
// level uses: showing its message. The HUD anchors hold the screen's component; a component that
// does not offer this interface counts as none.
class IAdRewardMessage {
public:
    virtual ~IAdRewardMessage() = default;
    virtual void ShowAdRewardMessage() = 0;
};
