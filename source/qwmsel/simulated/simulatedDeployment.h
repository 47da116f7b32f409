#pragma once

/// How a stream of a simulated device enters the task's runtime specification. Such a stream has no
/// driver behind it: the stream runtime produces or consumes its samples. A buffered stream becomes a
/// user-mode buffered stream, its kernel-mode buffer and a simulated sample producer (input) or consumer
/// (output); an unbuffered stream becomes one simulated stream primitive. The record allocates its three
/// primitive IDs once, adds the primitives on its first update, changes them in place afterwards, and
/// removes and adds them again when the kind of deployment changes. The transfer-strategy expert keeps one
/// record per simulated terminal; plain value class, used by the task's thread.

#include <cstdint>

#include "qwkpwu/controlOperation.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {
class iTaskFacade;
class iPrimitiveSettingsManager;
}  // namespace nQWMEL200

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

class tTerminal;
class tExtendedTerminal;

/// Kinds of deployment; 0 before the first update.
enum tSimulatedDeploymentKind : std::uint32_t {
  kDeploymentNone = 0,
  kDeploymentUnbufferedLocal = 1,
  kDeploymentBufferedInputLocal = 2,
  kDeploymentBufferedOutputLocal = 3,
  kDeploymentUnbufferedRemote = 4,
  kDeploymentBufferedInputRemote = 5,
  kDeploymentBufferedOutputRemote = 6,
};

class tSimulatedStreamDeploymentInformation {
 public:
  explicit tSimulatedStreamDeploymentInformation(tStatus2& status);
  tSimulatedStreamDeploymentInformation(const tSimulatedStreamDeploymentInformation& other);
  /// Everything but the two local environments, which every record builds for itself.
  tSimulatedStreamDeploymentInformation& operator=(const tSimulatedStreamDeploymentInformation& other);

  /// Keeps the facade (not owned) and allocates the user-mode, kernel-mode and simulated primitive IDs.
  void initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status);
  /// Fills the settings from the terminal and its stream record and adds or changes the primitives. A
  /// remote manager (not owned, may be null) puts the user-mode and kernel-mode primitives on its host.
  /// The record's device, when it names one, learns which primitive produces its input samples.
  void update(const tTerminal& terminal, const tExtendedTerminal& record,
              nQWMEL200::iPrimitiveSettingsManager* manager, tStatus2& status);

  /// Removes the primitives that update() added; the next update adds them again.
  void withdraw();

  bool isDeployed() const { return _deployed != 0; }
  tSimulatedDeploymentKind getKind() const { return _kind; }
  std::uint32_t getUserModePrimitiveID() const { return _userModeID; }
  std::uint32_t getKernelModePrimitiveID() const { return _kernelModeID; }
  std::uint32_t getSimulatedPrimitiveID() const { return _simulatedID; }
  /// Whether an unbuffered pulse train's pulses are made by a consumer of their own, under the kernel-mode
  /// primitive ID, which is then started and stopped with the stream.
  bool isGeneratingPulses() const { return _generating; }
  /// The primitive that stands for the stream: the user-mode one when buffered, else the simulated one.
  std::uint32_t getStreamPrimitiveID() const;

  const nQWMSRL100::tBufferInputStreamUserModeSettings& getUserModeInputSettings() const {
    return _userInput;
  }
  const nQWMSRL100::tBufferOutputStreamUserModeSettings& getUserModeOutputSettings() const {
    return _userOutput;
  }
  const nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings& getProducerSettings() const {
    return _producer;
  }
  const nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings& getConsumerSettings() const {
    return _consumer;
  }
  const nQWMSRL100::tSimulatedStreamPrimitiveSettings& getSimulatedStreamSettings() const {
    return _simulatedStream;
  }
  const nQWHXT100::tEnvironmentID& getUserModeEnvironment() const { return _userEnvironment; }
  const nQWHXT100::tEnvironmentID& getKernelModeEnvironment() const { return _kernelEnvironment; }
  const nQWHXT100::tEnvironmentID& getSimulatedEnvironment() const { return _simulatedEnvironment; }

 private:
  void _fillBufferedInput(const tTerminal& terminal, const tExtendedTerminal& record, tStatus2& status);
  void _fillBufferedOutput(const tTerminal& terminal, const tExtendedTerminal& record, tStatus2& status);
  void _fillUnbuffered(const tTerminal& terminal, const tExtendedTerminal& record, tStatus2& status);
  /// Tells the record's device the sample producer of its input stream, or that it has none.
  void _tellDevice(const tExtendedTerminal& record, bool producing, tStatus2& status) const;
  void _deploy(const tTerminal& terminal, nQWMEL200::iPrimitiveSettingsManager* manager,
               tSimulatedDeploymentKind kind, tStatus2& status);
  void _changeInPlace(tSimulatedDeploymentKind kind, tStatus2& status);
  void _removeAll();
  /// Adds, changes or removes the consumer that makes an unbuffered pulse train's pulses from its settings.
  void _deployPulseGenerator(const tExtendedTerminal& record, tStatus2& status);
  static void _copyConsumer(nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings& to,
                            const nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings& from);
  void _chooseEnvironments(nQWMEL200::iPrimitiveSettingsManager* manager, tSimulatedDeploymentKind kind,
                           tStatus2& status);
  void _addAll(const tTerminal& terminal, tSimulatedDeploymentKind kind, tStatus2& status);

  nQWMEL200::iTaskFacade* _facade = nullptr;
  std::uint32_t _deployed = 0;
  tSimulatedDeploymentKind _kind = kDeploymentNone;
  std::uint32_t _userModeID = 0xFFFFFFFF;
  std::uint32_t _kernelModeID = 0xFFFFFFFF;
  std::uint32_t _simulatedID = 0xFFFFFFFF;
  nQWMSRL100::tBufferInputStreamUserModeSettings _userInput;
  nQWMSRL100::tBufferOutputStreamUserModeSettings _userOutput;
  nQWMSRL100::tBufferInputStreamKernelModeSettings _kernelInput;
  nQWMSRL100::tBufferOutputStreamKernelModeSettings _kernelOutput;
  nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings _producer;
  nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings _consumer;
  nQWMSRL100::tSimulatedStreamPrimitiveSettings _simulatedStream;
  nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings _generator;
  bool _generating = false;
  nQWHXT100::tEnvironmentID _userEnvironment;
  nQWHXT100::tEnvironmentID _kernelEnvironment;
  nQWHXT100::tEnvironmentID _simulatedEnvironment;
  nQWHXT100::tEnvironmentID _localUserEnvironment;
  nQWHXT100::tEnvironmentID _localKernelEnvironment;
};

/// The simulated producer's and consumer's pace: samples per 100 seconds, plus 1, saturated at the
/// largest 32-bit count.
std::uint32_t sampleAggregatesPer100Seconds(double sampleRate);
/// A raw limit as the producer takes it: truncated toward zero; a value outside the signed 32-bit range
/// (or not a number) becomes `outside`.
std::int32_t rawLimitToInteger(double value, std::int32_t outside);
/// The runtime's wait behaviour for a wait mode of the stream record; 0 for an unknown mode.
std::uint32_t waitBehavior(std::uint32_t waitMode);

}  // namespace nQWMSEL200
