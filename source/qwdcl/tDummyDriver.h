#pragma once

/// The placeholder driver: a driver that does nothing, for devices that driver registrations outside
/// this library assign to it. Its client refuses every device operation with -50150 and answers only the
/// version and product queries of a peer; its identifier names the driver by a GUID. Nothing in this
/// library creates these objects directly: the driver broker makes them by their registered names.

#include <cstdint>
#include <string>

#include "qwkpwu/driverBroker.h"
#include "qwobku/rpcServer.h"

namespace nQWDCL100 {

using nQWSDX100::tStatus2;

class tDummyDriverInitializer final : public virtual nQWHXT100::iDriverInitializer {
  QW_CLASS(tDummyDriverInitializer, nQWHXT100::iDriverInitializer)
 public:
  void initialize(tStatus2& status) override;
};

class tDummyDriverClient final : public virtual nQWHXT120::iDriverClient,
                                 public virtual nQWHXT100::iDriverClientCompatibilityAdapter,
                                 public virtual nQWZYRPCServer100::iNetworkVersion {
  QW_CLASS(tDummyDriverClient, nQWHXT120::iDriverClient, nQWHXT100::iDriverClientCompatibilityAdapter,
           nQWZYRPCServer100::iNetworkVersion)
 public:
  /// Tells an attachment that offers control code 257; the device's GUID alone needs nothing.
  void attachObject(nQWOBK100::tObject* object, tStatus2& status) override;
  /// -50150: the placeholder drives nothing (for the compatibility adapter too).
  void selfTest(tStatus2& status) override;
  void reset(tStatus2& status) override;
  /// Itself for the compatibility adapter and the network version; otherwise null without an error.
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  /// This library's version, for both queries.
  void getVersion(std::uint32_t* version, nQWOBK100::tLongStatus* status) override;
  void getOldestCompatibleVersion(std::uint32_t* version, nQWOBK100::tLongStatus* status) override;
  void getProductName(std::string& name, nQWOBK100::tLongStatus* status) override;
};

/// Names the placeholder driver by a GUID. Its external form is a U32 count of bytes to skip (written
/// as 0), then the GUID.
class tDummyDriverGUIDIdentifier final : public virtual nQWHXT100::iResourceIdentifier {
  QW_CLASS(tDummyDriverGUIDIdentifier, nQWHXT100::iResourceIdentifier)
 public:
  /// The exclusive or of the GUID's four words.
  std::uint32_t hash() const override;
  /// Equal to a general, placeholder or GUID identifier of the same GUID.
  bool isEqual(const nQWHXT100::iResourceIdentifier* other) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  nQWOBK100::tGUID guid;
};

}  // namespace nQWDCL100
