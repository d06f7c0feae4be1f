#pragma once

namespace eng {
class Runtime;
}

// "RenderDemo": a small development scene that shows what the renderer does
// with the game's pictures (turns, mirrors, tints, pivots, a scaling pulse),
// framed on the editor's 10.08 x 5.76 area.
void RegisterRenderDemoScene(eng::Runtime& runtime);
