/*
 * Empties the vertex helper and adds nothing, leaving no geometry to draw.
 */
#include "databinding/widgets/NonDrawingGraphic.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(NonDrawingGraphic, Engine::Graphic) {}

void NonDrawingGraphic::OnPopulateMesh(Engine::VertexHelper& vh)
{
    vh.Clear();
}
