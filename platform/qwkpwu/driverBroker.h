#pragma once

/// The driver broker: reaches a device's driver through a driver client, created by the class name that
/// the driver's registration gives for the device. Driver libraries register their devices; the device
/// clients of the framework ask the broker. Thread-safe.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "qwobku/tGUID.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {

using nQWSDX100::tStatus2;

/// Starts a driver once its library is loaded.
class iDriverInitializer : public virtual nQWOBK100::tObject {
  QW_CLASS(iDriverInitializer, nQWOBK100::tObject)
 public:
  virtual void initialize(tStatus2& status) = 0;
};

/// Identifies a resource (a driver, a device) for the broker. Identifiers may be chained: each owns the
/// one after it.
class iResourceIdentifier : public virtual nQWOBK100::iCloneableExternalizable {
  QW_CLASS(iResourceIdentifier, nQWOBK100::iCloneableExternalizable)
 public:
  iResourceIdentifier() = default;
  iResourceIdentifier(const iResourceIdentifier&) = delete;
  iResourceIdentifier& operator=(const iResourceIdentifier&) = delete;
  virtual std::uint32_t hash() const = 0;
  /// False for null.
  virtual bool isEqual(const iResourceIdentifier* other) const = 0;
  iResourceIdentifier* getNextIdentifier() const { return _next.get(); }
  /// Takes ownership; the one chained before goes.
  void setNextIdentifier(iResourceIdentifier* next) { _next.reset(next); }

 private:
  struct tDeleter {
    void operator()(iResourceIdentifier* identifier) const;
  };
  std::unique_ptr<iResourceIdentifier, tDeleter> _next;
};

/// The four 32-bit words of a GUID as it lies in memory, by which identifiers hash and compare.
std::array<std::uint32_t, 4> guidWords(const tSSGUID& guid);

/// A resource identified by a GUID.
class tGUIDIdentifier : public virtual iResourceIdentifier {
  QW_CLASS(tGUIDIdentifier, iResourceIdentifier)
 public:
  tGUIDIdentifier() = default;
  explicit tGUIDIdentifier(const tSSGUID& guid) : guid(guid) {}
  std::uint32_t hash() const override;
  /// Equal to a GUID identifier of the same GUID.
  bool isEqual(const iResourceIdentifier* other) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  nQWOBK100::tGUID guid;
};

/// A resource of any kind, identified by a GUID that the kind chooses.
class tGeneralIdentifier : public virtual tGUIDIdentifier {
  QW_CLASS(tGeneralIdentifier, tGUIDIdentifier)
 public:
  using tGUIDIdentifier::tGUIDIdentifier;
  bool isEqual(const iResourceIdentifier* other) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
};

/// What a driver client is handed through attachObject, when it is more than the device's GUID.
class iDriverClientAttachment : public virtual nQWOBK100::tObject {
  QW_CLASS(iDriverClientAttachment, nQWOBK100::tObject)
 public:
  virtual void control(std::uint32_t code, std::uint32_t first, std::uint32_t second, tStatus2& status) = 0;
};

/// The driver client of the older interface version: self test and reset only.
class iDriverClient : public virtual nQWOBK100::tObject {
  QW_CLASS(iDriverClient, nQWOBK100::tObject)
 public:
  /// Hands the client an object of the caller's, which it may call back.
  virtual void attachObject(nQWOBK100::tObject* object, tStatus2& status) = 0;
  virtual void selfTest(tStatus2& status) = 0;
  virtual void reset(tStatus2& status) = 0;
};

/// What a client of the newer version offers to callers of the older one.
class iDriverClientCompatibilityAdapter : public virtual nQWOBK100::tObject {
  QW_CLASS(iDriverClientCompatibilityAdapter, nQWOBK100::tObject)
 public:
  virtual void selfTest(tStatus2& status) = 0;
  virtual void reset(tStatus2& status) = 0;
};

}  // namespace nQWHXT100

namespace nQWHXT120 {

using nQWSDX100::tStatus2;

/// The driver client of the newer interface version.
class iDriverClient : public virtual nQWOBK100::tObject {
  QW_CLASS(iDriverClient, nQWOBK100::tObject)
 public:
  /// Hands the client an object of the caller's, which it may call back.
  virtual void attachObject(nQWOBK100::tObject* object, tStatus2& status) = 0;
  virtual void selfTest(tStatus2& status) = 0;
  virtual void reset(tStatus2& status) = 0;
  /// The client's object for the registered class, owned by the client; null when it has none.
  virtual nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
};

class tDriverBroker {
 public:
  /// The client for `device` on `hostName` (empty or null: this machine), created by the class name
  /// registered for the device, owned by the caller (destroyDriverClient). The new client is handed the
  /// device's `tGUID` through `attachObject`, for the length of that call. -88302 when no driver has
  /// registered the device or its class is not known; -50256 for another host.
  static nQWOBK100::tObject* createDriverClient(const nQWOBK100::tGUID& device, const char* hostName,
                                                tStatus2& status);
  static void destroyDriverClient(nQWOBK100::tObject* client, tStatus2& status);

  /// A driver's registration: clients for `device` are of the class registered as `className`. A later
  /// registration of the same device replaces the earlier one.
  static void registerDriverClient(const tSSGUID& device, const std::string& className, tStatus2& status);
  /// An unknown device is harmless.
  static void unregisterDriverClient(const tSSGUID& device);

  /// Asked, outside the lock of the registrations, for a device that no driver has registered: a driver
  /// that drives the device registers it (registerDriverClient) and answers true. This is how a driver
  /// learns of a device that was stored after it started. Finders run on the thread that asks for the
  /// client, several at once; one must not add or remove a finder.
  using tRegistrationFinder = bool (*)(const tSSGUID& device);
  static void addRegistrationFinder(tRegistrationFinder finder, tStatus2& status);
  /// Returns once no call of the finder runs any more. A finder that was not added is harmless.
  static void removeRegistrationFinder(tRegistrationFinder finder);
};

}  // namespace nQWHXT120
