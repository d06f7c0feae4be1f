#pragma once

#include <string>

// Whether the placement must wait at this moment. Adverts wait for a moment
// that may be interrupted: no banner over the play scene's controls or the
// editor's tools, and no video while a level is being played (one asked for
// then comes at the next pause or game over). The advertising service asks
// this before it offers a placement.
bool AdvertHeld(const std::string& placementId);
