#pragma once

/// What kind of stream a terminal feeds: its direction and the supervisor classes that the transfer
/// strategy experts name for it (proxy, dispatcher, transfer strategy, their network forms and the
/// simulated deployment). Flavors come from the factory and are destroyed through it; a terminal only
/// points at its flavor. Immutable after creation except the buffer-input mode; used by one thread at a
/// time.

#include <cstdint>
#include <string>

#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

enum tStreamDirection : std::uint32_t { kStreamInput = 0, kStreamOutput = 1 };

class iStreamFlavor : public virtual nQWOBK100::tObject {
  QW_CLASS(iStreamFlavor, nQWOBK100::tObject)
 public:
  /// Empty names mean that the flavor has no such supervisor.
  virtual const std::string& getProxySupervisorClassName(tStatus2& status) const = 0;
  virtual const std::string& getDispatcherSupervisorClassName(tStatus2& status) const = 0;
  virtual const std::string& getTransferStrategySupervisorClassName(tStatus2& status) const = 0;
  virtual tStreamDirection getDirection(tStatus2& status) const = 0;
  virtual const std::string& getNetworkProxySupervisorClassName(tStatus2& status) const = 0;
  virtual const std::string& getNetworkDispatcherSupervisorClassName(tStatus2& status) const = 0;
  virtual const std::string& getSimulatedSupervisorClassName(tStatus2& status) const = 0;
};

/// A buffered input flavor also carries how reads are positioned (a read-relative-to value).
class iBufferInputStreamFlavor : public virtual iStreamFlavor {
  QW_CLASS(iBufferInputStreamFlavor, iStreamFlavor)
 public:
  virtual const std::uint32_t& getBufferInputMode() const = 0;
  virtual void setBufferInputMode(const std::uint32_t& mode, tStatus2& status) = 0;
};

/// A buffered output flavor answers its own class, so that callers can tell it from the plain one.
class iBufferOutputStreamFlavor : public virtual iStreamFlavor {
  QW_CLASS(iBufferOutputStreamFlavor, iStreamFlavor)
};

class tStreamFlavorFactory {
 public:
  /// Each returns a new flavor that the caller destroys with destroyStreamFlavor; null on failure.
  static iStreamFlavor* createInputStreamFlavor(tStatus2& status);
  static iStreamFlavor* createBufferInputStreamFlavor(tStatus2& status);
  static iStreamFlavor* createOutputStreamFlavor(tStatus2& status);
  static iStreamFlavor* createBufferOutputStreamFlavor(tStatus2& status);
  /// Deletes the flavor and sets the pointer to null; nothing when the status holds an error.
  static void destroyStreamFlavor(iStreamFlavor*& flavor, tStatus2& status);
};

}  // namespace nQWMSEL200
