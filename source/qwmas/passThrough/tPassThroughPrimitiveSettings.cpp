#include "qwmas/passThrough/tPassThroughPrimitiveSettings.h"

#include <new>
#include <source_location>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tPassThroughPrimitiveSettings);

namespace {

/// A raise into the long status of the broker's interfaces.
void raiseInto(nQWHXT100::tLongStatus& status, std::int32_t code,
               std::source_location where = std::source_location::current()) {
  if (status < 0) return;
  nQWSDX100::tStatus2 local;
  nQWKVRF100::raise(local, code, where);
  status = local.code;
}

}  // namespace

tPassThroughPrimitiveSettings::tPassThroughPrimitiveSettings(const tPassThroughPrimitiveSettings& other)
    : nQWOBK100::tObject(), _record(other._record) {}

tPassThroughPrimitiveSettings::tPassThroughPrimitiveSettings(tStreamRecord record)
    : _record(std::move(record)) {}

nQWOBK100::iCloneable* tPassThroughPrimitiveSettings::clone(nQWHXT100::tLongStatus& status) const {
  try {
    return new tPassThroughPrimitiveSettings(*this);
  } catch (const std::bad_alloc&) {
    raiseInto(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tPassThroughPrimitiveSettings::setRuntimePrimitiveID(std::uint32_t, nQWHXT100::tLongStatus& status) {
  raiseInto(status, kErrorUnsupported);
}

std::uint32_t tPassThroughPrimitiveSettings::getRuntimePrimitiveID(nQWHXT100::tLongStatus&) const {
  return _record.terminal ? _record.terminal->getPrimitiveID() : nQWHXT100::kNoPrimitiveID;
}

}  // namespace nQWMAS100
