/*
 * Joins network name and index; the adapter pointer is dereferenced without a null check.
 */
#include "ads/mediator/AdShow.h"

#include "ads/adapters/AdBase.h"
#include "ads/mediator/AdNames.h"

namespace pipette {

std::string AdShow::ToString() const {
    return std::string(pipette::ToString(AdBase->Advertiser())) + "_" + std::to_string(IdIdx);
}

} // namespace pipette
