/*
 * Registers the test types for reflection, so that property paths given as strings, such as
 * "Rewards" or "text", resolve to their getters, setters and fields.
 */
#include "ViewTestSupport.h"

ZANDREL_REFLECT(viewtest::Reward, Corvane::DataBinding::BindableObject)
{
    implements<Corvane::DataBinding::ICollectionViewItem>();
    // Without a setter here, "Name" is read-only through reflection.
    prop("Name", &viewtest::Reward::Name);
}
ZANDREL_REFLECT(viewtest::PlainList)
{
    implements<Corvane::DataBinding::IList>();
}
ZANDREL_REFLECT(viewtest::RewardScreen, Corvane::DataBinding::BindableObject)
{
    prop("Rewards", &viewtest::RewardScreen::Rewards, &viewtest::RewardScreen::SetRewards);
    prop("View", &viewtest::RewardScreen::View, &viewtest::RewardScreen::SetView);
}
ZANDREL_REFLECT(viewtest::NameLabel, Engine::Behaviour)
{
    prop("text", &viewtest::NameLabel::text);
}
ZANDREL_REFLECT(viewtest::EnableCounter, Engine::Behaviour) {}
