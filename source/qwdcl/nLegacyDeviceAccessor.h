#pragma once

/// Translates a GUID between the two objects that the configuration store keeps for a TEDS interface, a
/// signal-conditioning carrier or chassis: the store object of the paired store type, whose GUID the
/// storage session hands out, and the hardware object it links to, whose GUID the driver broker and the
/// hardware configuration use. Every other GUID translates to itself. Neither direction reports an error:
/// on any failure the GUID given comes back. Each call takes one reference on the storage and releases it.

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysStorage;
}

namespace nQWDCL100::nLegacyDeviceAccessor {

using nQWSDX100::tStatus2;

/// From a hardware object to the store object that links to it.
tSSGUID resolveDeviceGUIDByObjectType(nZYS::IzysStorage* storage, const tSSGUID& guid, tStatus2& status);
/// From a store object to the hardware object it links to.
tSSGUID resolveDeviceGUIDByObjectProperty(nZYS::IzysStorage* storage, const tSSGUID& guid, tStatus2& status);

}  // namespace nQWDCL100::nLegacyDeviceAccessor
