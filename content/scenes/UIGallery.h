#pragma once

namespace eng {
class Runtime;
}

// A development scene showing every widget of the UI toolkit.
void RegisterUIGalleryScene(eng::Runtime& runtime);
