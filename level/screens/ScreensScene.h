#pragma once
// The in-level screens' part of "GameScene": the revive and settlement view models, the views of
// the start-prop box, the revive screen and the settlement screen put into the panels of the same
// names that the flow builder made, and the toasts they show.
namespace Corvane::Zandrel {

struct LevelContext;

void BuildScreensScene(LevelContext& context);

} // namespace Corvane::Zandrel
