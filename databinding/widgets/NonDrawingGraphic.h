#pragma once
// NonDrawingGraphic: an invisible touch target: its rect takes raycasts, its mesh is always empty
// and requests to rebuild its material or vertices are ignored.
#include "engine/ui/Graphic.h"

class NonDrawingGraphic : public Engine::Cloneable<NonDrawingGraphic, Engine::Graphic> {
public:
    ZANDREL_OBJECT(NonDrawingGraphic)
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
};
