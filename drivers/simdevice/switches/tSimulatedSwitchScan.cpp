#include "simdevice/switches/tSimulatedSwitchScan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/switches/switchOperations.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "simdevice/experts/channelReservations.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedSwitchScanSettings);
QW_DEFINE_CLASS(tSimulatedSwitchScanSupervisor);

namespace {

using nQWKVRF100::raise;
using tText = nQWKVRS100::tCaseInsensitiveWString;

/// The switches that the connections of an entry name, each once: the device part of "[/]device/channel".
std::vector<tText> switchesOf(const std::u16string& entry) {
  std::vector<tText> connections, devices;
  tStatus2 parsing;
  nQWMSAI100::cpStringWcToVector(tText(entry), connections, parsing);
  for (const tText& connection : connections) {
    std::u16string_view side = connection.view();
    while (!side.empty() && (side.front() == u' ' || side.front() == u'/')) side.remove_prefix(1);
    const tText device(std::u16string(side.substr(0, side.find(u'/'))));
    if (!device.empty() && std::find(devices.begin(), devices.end(), device) == devices.end())
      devices.push_back(device);
  }
  return devices;
}

constexpr nQWOBK100::tRegistration kScanPrimitiveClasses[] = {
    nQWOBK100::registration<tSimulatedSwitchScanSettings>("nQWSIMDEV100::tSimulatedSwitchScanSettings"),
    nQWOBK100::registration<tSimulatedSwitchScanSupervisor>(kScanSupervisorClass),
};

}  // namespace

tSimulatedSwitchScanSettings::tSimulatedSwitchScanSettings(const tSimulatedSwitchScanSettings& other)
    : nQWOBK100::tObject(),
      tPrimitiveSettings(other),
      entries(other.entries),
      passes(other.passes),
      task(other.task) {}

// A copy that cannot be made throws, and the runtime's change list reports it.
nQWOBK100::iCloneable* tSimulatedSwitchScanSettings::clone(nQWHXT100::tLongStatus&) const {
  return new tSimulatedSwitchScanSettings(*this);
}

tSimulatedSwitchScanSupervisor::~tSimulatedSwitchScanSupervisor() {
  _join();
  _releaseHolds();
}

void tSimulatedSwitchScanSupervisor::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                                nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus code = 0;
  _actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
      runtime.queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status));
  if (!_actions) return raise(status, kErrorWrongClass);
  applySettings(settings, status);
}

void tSimulatedSwitchScanSupervisor::applySettings(const nQWHXT100::iPrimitiveSettings& settings,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  const auto* scan = dynamic_cast<const tSimulatedSwitchScanSettings*>(&settings);
  if (!scan) return raise(status, kErrorWrongClass);
  // A scan that runs keeps the list it started with; the next start takes the new one.
  _join();
  try {
    _entries = scan->entries;
    _task = scan->task;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  _passes = scan->passes;
  nQWOBK100::tLongStatus code = 0;
  _primitiveID = scan->getRuntimePrimitiveID(code);
}

void tSimulatedSwitchScanSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup&, tStatus2& status) {
  if (status.isFatal() || _registered || !_actions) return;
  _actions->addEventType(nQWHXT110::kEventDone, status);
  _registered = status.isNotFatal();
}

void tSimulatedSwitchScanSupervisor::unlink(tStatus2& status) {
  if (!_registered || !_actions) return;
  _actions->removeEventType(nQWHXT110::kEventDone, status);
  _registered = false;
}

void tSimulatedSwitchScanSupervisor::detach(tStatus2&) {
  _join();
  _releaseHolds();
}

std::vector<tText> tSimulatedSwitchScanSupervisor::_channels() const {
  std::vector<tText> channels;
  for (const std::u16string& entry : _entries) {
    std::vector<tText> connections;
    tStatus2 parsing;
    nQWMSAI100::cpStringWcToVector(tText(entry), connections, parsing);
    for (const tText& connection : connections) {
      const std::size_t arrow = connection.view().find(u"->");
      if (arrow == std::u16string_view::npos) continue;
      for (std::u16string_view side :
           {connection.view().substr(0, arrow), connection.view().substr(arrow + 2)}) {
        while (!side.empty() && (side.front() == u' ' || side.front() == u'/')) side.remove_prefix(1);
        while (!side.empty() && side.back() == u' ') side.remove_suffix(1);
        const tText channel{std::u16string(side)};
        if (std::find(channels.begin(), channels.end(), channel) == channels.end())
          channels.push_back(channel);
      }
    }
  }
  return channels;
}

void tSimulatedSwitchScanSupervisor::control(std::uint32_t code, nQWHXT100::iControlParameterBlock*,
                                             nQWHXT100::iControlParameterBlock*, tStatus2& status) {
  if (status.isFatal()) return;
  if (code == nQWHXT100::kControlStart) {
    _join();
    try {
      const std::vector<tText> channels = _channels();
      reserveSwitchChannels(this, channels, _task, status);
      // The switches keep their layout while the scan runs.
      std::vector<tText> devices;
      for (const tText& channel : channels) {
        const tText device(std::u16string(channel.view().substr(0, channel.view().find(u'/'))));
        if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
      }
      nQWMSAI100::holdSwitchesForScan(this, devices, _task, status);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
    if (status.isFatal()) {
      _releaseHolds();
      return;
    }
    {
      std::lock_guard hold(_lock);
      _stopRequested = false;
    }
    _donePosted = false;
    try {
      _thread = std::thread([this] { _scan(); });
    } catch (const std::system_error&) {
      raise(status, kErrorOutOfMemory);
    }
  } else if (code == nQWHXT100::kControlStop) {
    // The run ends here if the scan has not ended it already, so that the stop that reads up to the end of
    // the run returns.
    _join();
    _releaseHolds();
    _postDone();
  }
}

void tSimulatedSwitchScanSupervisor::abort(tStatus2&) {
  _requestStop();
  _releaseHolds();
}

void tSimulatedSwitchScanSupervisor::_releaseHolds() {
  releaseSwitchChannels(this);
  nQWMSAI100::releaseSwitchesOfScan(this);
}

void tSimulatedSwitchScanSupervisor::_requestStop() {
  {
    std::lock_guard hold(_lock);
    _stopRequested = true;
  }
  _wake.notify_all();
}

void tSimulatedSwitchScanSupervisor::_join() {
  if (!_thread.joinable()) return;
  _requestStop();
  _thread.join();
}

void tSimulatedSwitchScanSupervisor::_postDone() {
  if (_donePosted.exchange(true) || !_actions) return;
  tStatus2 posting;
  _actions->write(nQWHXT110::tSoftwareActionForIsDoneEvent(_primitiveID), posting);
}

bool tSimulatedSwitchScanSupervisor::_settle(double seconds) {
  using tClock = std::chrono::steady_clock;
  std::unique_lock hold(_lock);
  const auto stopped = [&] { return _stopRequested; };
  // A settling time that is no positive number of seconds waits for nothing.
  if (!std::isfinite(seconds) || seconds <= 0) seconds = 0;
  const tClock::time_point now = tClock::now();
  // A time longer than the clock can count to is over only when a stop comes.
  if (seconds >= std::chrono::duration<double>(tClock::time_point::max() - now).count() / 2) {
    _wake.wait(hold, stopped);
  } else {
    const auto wait = std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double>(seconds));
    _wake.wait_until(hold, now + wait, stopped);
  }
  return !_stopRequested;
}

void tSimulatedSwitchScanSupervisor::_scan() {
  // A clearCaches while the scan runs must not unload the service from under the call in progress.
  const nQWMSAI100::tImmediateSwitchServiceHold service;
  tStatus2 status;
  bool going = true;
  for (std::uint64_t pass = 0; going && (_passes == 0 || pass < _passes); ++pass) {
    for (const std::u16string& entry : _entries) {
      {
        std::lock_guard hold(_lock);
        if (_stopRequested) {
          going = false;
          break;
        }
      }
      const tText connections(entry);
      double settling = 0;
      for (const tText& device : switchesOf(entry)) {
        double seconds = 0;
        nQWMSAI100::get1244(device, seconds, status);
        settling = std::max(settling, seconds);
      }
      nQWMSAI100::MAPISwitchConnectMultiple(connections, 0, status);
      if (status.isFatal()) {
        going = false;
        break;
      }
      going = _settle(settling);
      nQWMSAI100::MAPISwitchDisconnectMultiple(connections, 0, status);
      if (!going || status.isFatal()) {
        going = false;
        break;
      }
    }
  }
  if (status.isFatal() && _actions) {
    tStatus2 posting;
    _actions->write(nQWHXT110::tSoftwareActionForStatusEvent(_primitiveID, status), posting);
  }
  bool stopped;
  {
    std::lock_guard hold(_lock);
    stopped = _stopRequested;
  }
  // A scan that a stop ended leaves the end of the run to the stop; one that ran out ends it now.
  if (!stopped) _postDone();
}

void enrollScanPrimitiveClasses() { nQWOBK100::enroll(kScanPrimitiveClasses); }
void withdrawScanPrimitiveClasses() { nQWOBK100::withdraw(kScanPrimitiveClasses); }

}  // namespace nQWSIMDEV100
