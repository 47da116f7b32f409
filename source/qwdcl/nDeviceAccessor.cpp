#include "qwdcl/nDeviceAccessor.h"

#include "qwavl/tValue.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWDCL100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

void wideToNarrowString(std::u16string_view wide, std::string& narrow, tStatus2& status) {
  if (status.isFatal()) return;
  narrow.assign(wide.size(), '\0');
  for (std::size_t i = 0; i < wide.size(); ++i) narrow[i] = static_cast<char>(wide[i] & 0xFF);
}

void nDeviceAccessor::getDeviceU32Attribute(nQWMS100::iStorageSession* session, iDeviceClient* client,
                                            const tSSGUID& device, tAttributeID attribute,
                                            std::uint32_t& value, tStatus2& status) {
  (void)device;
  if (status.isFatal()) return;
  if (!session || !client) return raise(status, kErrorMissingObject);
  tStatus2 local = status;
  nQWOBK100::tLongStatus ignored = 0;
  auto* attributes = nQWOBK100::classCast<iDeviceAttributes>(
      client->getInterface(iDeviceAttributes::staticGetClass(ignored), local));
  if (!attributes && local.isNotFatal()) raise(local, kErrorWrongClass);
  nQWAVL100::tValue<std::uint32_t> read(0u);
  if (attributes) attributes->getAttribute(attribute, u"", read, local);
  if (local.isFatal()) return merge(status, local);
  if (status.code == 0) merge(status, local);
  value = read.getValue();
}

}  // namespace nQWDCL100
