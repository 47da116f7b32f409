#pragma once

/// The runtime primitive that runs a scan list on the simulated switches while its task runs. Each entry of
/// the list is a list of connections ("SW1/ch0->SW1/com0, SW1/ch1->SW1/com0"): the scan connects them
/// through the immediate switch service, waits the longest settling time (0x1244) of the switches that the
/// entry names, disconnects them and goes on to the next entry. A finite scan goes through its list a given
/// number of times and then tells the task that it is done; a continuous one starts over until the task
/// stops. A stop or an abort ends the scan within its current entry, whose relays it opens again. A
/// connection that the service refuses ends the scan with that status, as the run's status. The scan holds
/// the service while it runs: a clearCaches meanwhile unloads it only once the scan has ended.
///
/// The primitive runs on this machine's switch service, so its settings never leave the process and
/// serialise nothing.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qwkpwu/primitiveSettings.h"
#include "qwkpwu/primitiveSupervisor.h"
#include "qwkpwu/softwareActions.h"
#include "qwkvrs/tCaseInsensitiveWString.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

/// The supervisor's class name, by which the runtime creates it.
inline constexpr const char* kScanSupervisorClass = "nQWSIMDEV100::tSimulatedSwitchScanSupervisor";

class tSimulatedSwitchScanSettings final : public nQWHXT100::tPrimitiveSettings {
  QW_CLASS(tSimulatedSwitchScanSettings, nQWHXT100::tPrimitiveSettings)
 public:
  tSimulatedSwitchScanSettings() = default;
  tSimulatedSwitchScanSettings(const tSimulatedSwitchScanSettings& other);
  tSimulatedSwitchScanSettings& operator=(const tSimulatedSwitchScanSettings&) = delete;

  nQWOBK100::iCloneable* clone(nQWHXT100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter&, nQWHXT100::tLongStatus&) const override {}
  void readExternal(nQWOBK100::iObjectReader&, nQWHXT100::tLongStatus&) override {}

  /// The entries in scan order.
  std::vector<std::u16string> entries;
  /// How often a finite scan goes through its entries; 0 scans until the task stops.
  std::uint64_t passes = 1;
  /// The name of the scan's task, which a refused reservation of its channels names to another task.
  std::u16string task;
};

class tSimulatedSwitchScanSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase {
  QW_CLASS(tSimulatedSwitchScanSupervisor, nQWHXT100::tPrimitiveSupervisorBase)
 public:
  ~tSimulatedSwitchScanSupervisor() override;

  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  /// -89000 for settings of another primitive.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  /// The scan says when it is done: it takes part in every run's done.
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void detach(tStatus2& status) override;
  /// Start holds the switch channels of the list for the task, so that no other scan closes relays on
  /// them meanwhile (-229640 naming the channel and the task that holds it), and their switches, so that
  /// no one lays them out anew beneath it; then it begins the scan on a thread of its own. Stop ends it,
  /// returns once its relays are open, and gives the channels and switches back.
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;
  /// Ends the scan at its next step without waiting for it.
  void abort(tStatus2& status) override;

 private:
  void _scan();
  /// Waits `seconds` unless a stop comes first; false when it came.
  bool _settle(double seconds);
  void _requestStop();
  /// Gives back the switch channels and the switches that the start held.
  void _releaseHolds();
  /// Ends the scan thread, if one runs, and waits for it.
  void _join();
  void _postDone();
  /// The switch channels that the entries connect, each once, as "SW1/ch0".
  std::vector<nQWKVRS100::tCaseInsensitiveWString> _channels() const;

  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
  std::uint32_t _primitiveID = nQWHXT100::kNoPrimitiveID;
  std::vector<std::u16string> _entries;
  std::uint64_t _passes = 1;
  std::u16string _task;
  bool _registered = false;

  std::thread _thread;
  std::mutex _lock;
  std::condition_variable _wake;
  bool _stopRequested = false;
  std::atomic<bool> _donePosted{false};
};

void enrollScanPrimitiveClasses();
void withdrawScanPrimitiveClasses();

}  // namespace nQWSIMDEV100
