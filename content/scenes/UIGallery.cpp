#include "content/scenes/UIGallery.h"

#include "engine/core/Runtime.h"

void RegisterUIGalleryScene(eng::Runtime& runtime) { runtime.RegisterScene("UIGallery", nullptr); }
