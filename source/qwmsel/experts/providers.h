#pragma once

/// What device and channel experts offer the task's stream machinery, found through their interface
/// queries: the streams or terminals of a device, and the scale-expression tree of a channel. Items that
/// an expert hands out stay owned by it and alive as long as the task's stream expert. Used by one
/// thread at a time.

#include <cstdint>

#include "qwkvra/streamExpertValues.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwmel/interfaces/iItemAdder.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

class iInputExpression;
class iOutputExpression;
class tTerminal;

/// Stream kinds of a device's streams.
enum tStreamKind : std::int32_t {
  kStreamKindInput = kStreamKindValueInput,
  kStreamKindBufferedInput = kStreamKindValueBufferedInput,
  kStreamKindOutput = kStreamKindValueOutput,
  kStreamKindBufferedOutput = kStreamKindValueBufferedOutput,
};

/// A device stream that its device serves in the task's process (a pass-through stream).
class iStreamWithProperties : public virtual nQWOBK100::tObject {
  QW_CLASS(iStreamWithProperties, nQWOBK100::tObject)
 public:
  virtual tStreamKind getStreamKind(tStatus2& status) const = 0;
  /// The object that implements the stream (one of the stream runtime's stream interfaces).
  virtual nQWOBK100::tObject* getStreamObject(tStatus2& status) const = 0;
  virtual std::uint32_t getPrimitiveID(tStatus2& status) const = 0;
  virtual std::uint32_t getRawDataWidth(tStatus2& status) const = 0;
  virtual std::uint32_t isMaskingEnabled(tStatus2& status) const = 0;
  virtual double getSampleRate(tStatus2& status) const = 0;
};

using tStreamAdder = nQWMEL200::iItemAdder<const iStreamWithProperties*>;
using tTerminalAdder = nQWMEL200::iItemAdder<const tTerminal*>;

class iStreamProvider : public virtual nQWOBK100::tObject {
  QW_CLASS(iStreamProvider, nQWOBK100::tObject)
 public:
  /// Adds the device's streams; sets `changed` when they differ from the last call, which asks the task
  /// to register them again.
  virtual void getStreams(tStreamAdder& streams, std::uint32_t& changed, tStatus2& status) = 0;
};

class iTerminalProviderExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iTerminalProviderExpert, nQWOBK100::tObject)
 public:
  /// Adds the expert's terminals and ORs its changed flag into `changed` (left 0, the task keeps the
  /// terminals it has). Returns the expert's previous changed flag.
  virtual std::uint32_t getTerminals(tTerminalAdder& terminals, std::uint32_t& changed, tStatus2& status) = 0;
};

/// A simulated device that acts on its triggers and signal event in the samples that it generates: what it
/// hands its stream's producer, in the producer's raw codes. Asked when the task collects the terminals.
class iSimulatedTriggeringExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iSimulatedTriggeringExpert, nQWOBK100::tObject)
 public:
  virtual nQWMSRL100::tPacedTriggering getSimulatedTriggering(tStatus2& status) const = 0;
  /// The runtime primitive that produces the samples of the device's input stream, once the stream is
  /// deployed (nQWHXT100::kNoPrimitiveID when it has none, as on demand): the device's software
  /// triggers are sent to it.
  virtual void setSampleProducer(std::uint32_t primitiveID, tStatus2& status) = 0;
  /// The device's name.
  virtual std::u16string getSimulatedDeviceName() const = 0;
  /// The other device whose exported start trigger (or, with `reference`, reference trigger) this
  /// device's trigger of that kind takes; empty when it takes none.
  virtual std::u16string getTriggerMaster(bool reference) const = 0;
};

/// The channel's input scale-expression tree; `changed` is set when it differs from the last one given.
/// The tree stays owned by the channel expert.
class iInputProviderExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iInputProviderExpert, nQWOBK100::tObject)
 public:
  virtual const iInputExpression* getInputExpression(std::uint32_t& changed, tStatus2& status) = 0;
};

/// A second say over the channel's input tree, after iInputProviderExpert: the tree to use instead of
/// `tree`, or null to keep it. Sets `changed` when its answer differs from the last one given; the
/// answer stays owned by the channel expert.
class iInputProviderExpert2 : public virtual nQWOBK100::tObject {
  QW_CLASS(iInputProviderExpert2, nQWOBK100::tObject)
 public:
  virtual const iInputExpression* replaceInputExpression(std::uint32_t& changed, const iInputExpression* tree,
                                                         tStatus2& status) = 0;
};

class iOutputProviderExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iOutputProviderExpert, nQWOBK100::tObject)
 public:
  virtual const iOutputExpression* getOutputExpression(std::uint32_t& changed, tStatus2& status) = 0;
};

/// Custom properties of the named channels (every channel when the list is empty), delivered with their
/// data to logging and to the stream attributes of reads. Names begin with "QW_SV_". A property set again
/// replaces the old value; one set with another kind of value gives -229778.
class iCustomAttributesWriter : public virtual nQWOBK100::tObject {
  QW_CLASS(iCustomAttributesWriter, nQWOBK100::tObject)
 public:
  virtual void setU32Property(const nQWMEL200::tNameList& channelNames, const char* name, std::uint32_t value,
                              tStatus2& status) = 0;
  virtual void setI32Property(const nQWMEL200::tNameList& channelNames, const char* name, std::int32_t value,
                              tStatus2& status) = 0;
  virtual void setDoubleProperty(const nQWMEL200::tNameList& channelNames, const char* name, double value,
                                 tStatus2& status) = 0;
  virtual void setStringProperty(const nQWMEL200::tNameList& channelNames, const char* name,
                                 const char* value, tStatus2& status) = 0;
};

}  // namespace nQWMSEL200
