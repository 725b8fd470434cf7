#pragma once
// Draws one canvas's tree in hierarchy order (a parent under its children,
// earlier siblings under later ones), with canvas-group alpha, rect-mask
// clipping and the grey-out effect applied.
namespace engine {

class Canvas;
class DrawBatch;

void PaintCanvas(Canvas& canvas, DrawBatch& batch);

}  // namespace engine
