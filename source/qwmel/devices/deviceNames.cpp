/*
 * Completes a device identifier from its GUID through the driver services and hands out the name.
 */
#include "qwmel/devices/deviceNames.h"

#include "qwkpwu/deviceIdentifiers.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {

void queryDeviceNameByDeviceGUID(const tSSGUID& guid, nQWKVRS100::tCaseInsensitiveWString& deviceName,
                                 nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQWHXT100::tDeviceIdentifier identifier(guid);
  std::int32_t code = 0;
  nQWHXT100::tDeviceIdentifierManager::getInstance().completeIdentifierFromGUID(identifier, &code);
  // Only negative codes are errors; a positive code is not reported and the name is still
  // assigned.
  if (code < 0) return nQWKVRF100::raise(status, code);
  deviceName = identifier.getDeviceName();
}

}  // namespace nQWMSAI100
