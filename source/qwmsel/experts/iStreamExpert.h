#pragma once

/// The stream expert of a channel task: it turns the task's terminals, channels and attributes into
/// scaler chains and primitive settings at verification, saves and restores the read and write settings,
/// and serves reads and writes (iReaderExpert, iWriterExpert). One per channel task, created with the
/// task's facade and destroyed with the task; the task model serialises its calls. Every operation takes
/// the status last and does nothing when it holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {
class iChannelExpert;
class iControlProviderExpert;
class iTaskFacade;
}  // namespace nQWMEL200

namespace nQWMAS100 {
class iStrategyInterfaceProvider;
}

namespace nQWMSEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tExtendedTerminal;
class tTerminal;

using tTerminalList = std::vector<const tTerminal*>;
using tExtendedTerminalList = std::vector<tExtendedTerminal>;
using tByteVector = std::vector<std::uint8_t>;

class iStreamExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iStreamExpert, nQWOBK100::tObject)
 public:
  /// The part of the stream expert that implements `type` (reader, writer, terminal provider, control
  /// provider, custom attributes writer), or null.
  virtual nQWOBK100::tObject* getInterfaceObject(const nQWOBK100::tClass& type) = 0;
  /// Starts a new stream configuration.
  virtual void invalidatePreparation(tStatus2& status) = 0;
  /// The terminals of the task's streams and their collected parameters, in the same order. `replace`
  /// non-zero: the terminals changed, so the old ones are dropped.
  virtual void setTerminals(const tTerminalList& terminals, const tExtendedTerminalList& streams,
                            std::uint32_t replace, tStatus2& status) = 0;
  virtual void configureChannel(const tCaseInsensitiveWString& channelName,
                                nQWMEL200::iChannelExpert* channel, tStatus2& status) = 0;
  virtual void removeChannel(const tCaseInsensitiveWString& channelName, tStatus2& status) = 0;
  /// Completes the stream configuration: scalers, transfer, compression and logging primitives.
  virtual void prepare(tStatus2& status) = 0;
  /// The primitive ID of the stream that the synchronisation designates; all ones for none.
  virtual std::uint32_t getSelectedPrimitiveID() = 0;
  /// Takes the primitive ID that the synchronisation strategy named.
  virtual void selectStream(std::uint32_t primitiveID, tStatus2& status) = 0;
  /// The runtime control operations of the transfer sides; the first runs before the devices' in every
  /// sequence, the second after them.
  virtual nQWMEL200::iControlProviderExpert* getFirstControlProvider(tStatus2& status) = 0;
  virtual nQWMEL200::iControlProviderExpert* getSecondControlProvider(tStatus2& status) = 0;
  /// The logging step of verification: sizes the devices' input buffers for logging through the
  /// strategy that `provider` hands out (the task's root-device coordinator); true when it set them.
  virtual bool updateLogging(nQWMAS100::iStrategyInterfaceProvider* provider, tStatus2& status) = 0;
  /// Saved-state blocks of the read and write settings, in the saved expert-state format.
  virtual void saveReaderState(tByteVector& block, tStatus2& status) = 0;
  virtual void saveWriterState(tByteVector& block, tStatus2& status) = 0;
  virtual void loadReaderState(const tByteVector& block, tStatus2& status) = 0;
  virtual void loadWriterState(const tByteVector& block, tStatus2& status) = 0;
};

class tStreamExpertFactory {
 public:
  /// A new stream expert bound to the task; null on failure.
  static iStreamExpert* createStreamExpert(nQWMEL200::iTaskFacade& task, tStatus2& status);
  /// Deletes the expert and sets the pointer to null.
  static void destroyStreamExpert(iStreamExpert*& expert, tStatus2& status);
};

/// The input buffer size of a continuous task without a user setting, from its sample rate: 1000 up to
/// 100 samples per second, 10000 up to 10000, 100000 up to 1000000, else 1000000. -50000 and 0 for a
/// negative rate or not a number.
std::uint64_t getDefaultContinuousBufferSize(double sampleRate, tStatus2& status);

}  // namespace nQWMSEL200
