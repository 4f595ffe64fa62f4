#pragma once
// The HUD's part of "GameScene": the HUD view model, the score pop-ups, the kill combo's titles and
// the in-level missions, on the HUD canvas that the flow builder made.
namespace Corvane::Zandrel {

struct LevelContext;

void BuildHudScene(LevelContext& context);

} // namespace Corvane::Zandrel
