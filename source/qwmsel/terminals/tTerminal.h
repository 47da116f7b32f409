#pragma once

/// One stream end of a device as a task sees it: the environment and runtime primitive ID of the stream,
/// the bytes of one sample set of all its channels, the sample rate and the stream's flavor. Devices own
/// their terminals and keep them (and their flavors) alive as long as the task's stream expert, which
/// keeps pointers to them. Used by one thread at a time.

#include <cstdint>

#include "qwkpwu/controlOperation.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

class iStreamFlavor;

class tTerminal : public virtual nQWOBK100::tObject {
  QW_CLASS(tTerminal, nQWOBK100::tObject)
 public:
  tTerminal() = default;
  explicit tTerminal(tStatus2&) {}

  nQWHXT100::tEnvironmentID getEnvironment() const { return _environment; }
  void setEnvironment(const nQWHXT100::tEnvironmentID& environment) { _environment = environment; }
  std::uint32_t getPrimitiveID() const { return _primitiveID; }
  void setPrimitiveID(std::uint32_t primitiveID) { _primitiveID = primitiveID; }
  /// Bytes of one sample set of every channel of the stream.
  std::uint32_t getRawDataWidth() const { return _rawDataWidth; }
  void setRawDataWidth(std::uint32_t width) { _rawDataWidth = width; }
  double getSampleRate() const { return _sampleRate; }
  void setSampleRate(double rate) { _sampleRate = rate; }
  std::uint32_t getMaskingEnabled() const { return _maskingEnabled; }
  void setMaskingEnabled(std::uint32_t enabled) { _maskingEnabled = enabled; }
  /// The flavor, not owned; null until one is given.
  const iStreamFlavor* getStreamFlavorPtr() const { return _flavor; }
  void setStreamFlavorPtr(const iStreamFlavor* flavor) { _flavor = flavor; }
  /// The same flavor as a reference, for a terminal that has one.
  const iStreamFlavor& getStreamFlavor() const { return *_flavor; }
  void setStreamFlavor(const iStreamFlavor& flavor) { _flavor = &flavor; }

 private:
  nQWHXT100::tEnvironmentID _environment;
  std::uint32_t _primitiveID = 0;
  std::uint32_t _rawDataWidth = 0;
  double _sampleRate = 0;
  std::uint32_t _maskingEnabled = 0;
  const iStreamFlavor* _flavor = nullptr;
};

}  // namespace nQWMSEL200
