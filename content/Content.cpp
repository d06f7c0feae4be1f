#include "content/Content.h"

#include "content/scenes/UIGallery.h"

void RegisterContent(eng::Runtime& runtime) { RegisterUIGalleryScene(runtime); }
