#pragma once

#include "engine/core/Component.h"

// The trash area. A pointer entering it does nothing: objects are removed
// with the object panel's button.
class TrashBin : public eng::Component {};
