/*
 * Holds the one global pointer to the installed advertising service, unowned.
 */
#include "engine/ads/AdService.h"

namespace eng::ads {

namespace {
AdService* current = nullptr;
}

AdService* AdService::Current() { return current; }
void AdService::Install(AdService* service) { current = service; }

}  // namespace eng::ads
