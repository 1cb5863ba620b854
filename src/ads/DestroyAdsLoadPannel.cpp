/*
 * Registers the panel component; its behaviour is inline in the header.
 */
#include "ads/DestroyAdsLoadPannel.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(DestroyAdsLoadPannel)

}  // namespace ringside
