#pragma once

/// The one entry point of the scanning switch service, which the framework binds by name and drivers/qwkzeu
/// exports. A scan list is entries separated by ";", each a list of connections of one switch
/// ("SW1/ch0->SW1/com0, SW1/ch1->SW1/com0") that the scan makes together; a channel may name a range
/// ("SW1/ch0:3->SW1/com0" joins four channels to the common, and ranges on both sides pair up). The service
/// checks the list and gives back its entries with their ranges expanded, one string each
/// ("SW1/ch0->SW1/com0, SW1/ch1->SW1/com0"), and one device path per switch that the list names, each with
/// the simulated switch's scan expert.

#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKZEU100 {

using tScanEntries = std::vector<std::u16string>;
using tScanDevices = std::vector<nQWMAS100::tDevicePathSpecification>;
using tGetScanningTreeConstructionData = void (*)(const nQWKVRS100::tCaseInsensitiveWString& scanList,
                                                  tScanEntries& entries, tScanDevices& devices,
                                                  nQWSDX100::tStatus2& status);

/// The class of the scan expert that the device paths name.
inline constexpr const char* kScanExpertClass = "nQWSIMDEV100::tSimulatedSwitchScanExpert";

}  // namespace nQWKZEU100
