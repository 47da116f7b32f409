#pragma once

/// The order in which the simulated devices of this process were committed, started, stopped and
/// uncommitted, across devices and tasks, as their experts saw it. Thread-safe.

#include <cstdint>
#include <string>
#include <vector>

#include "qwosku/types.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"

namespace nQWSIMDEV100 {

/// What a device runs with when it is committed: its clock, its timebase, its reference clock and its start
/// trigger, and where it exports that trigger.
struct tRunSettings {
  double sampleRate = 0;
  std::u16string timebaseSource;
  double timebaseRate = 0;
  std::int32_t timebaseRole = 0;
  std::u16string referenceClockSource;
  double referenceClockRate = 0;
  /// A dynamic-signal device's converter timebase, its sync pulse and the delay of its data.
  std::u16string converterTimebaseSource;
  std::u16string syncPulseSource;
  double commonDelay = 0;
  /// An analyser's wait before it acquires, and its role in exporting the triggers.
  double duration = 0;
  std::int32_t triggerExportRole = 0;
  std::int32_t startTriggerKind = 0;
  std::u16string startTriggerSource;
  std::int32_t startTriggerRole = 0;
  /// Where the device exports its start trigger.
  std::vector<std::u16string> startTriggerExports;
  bool operator==(const tRunSettings&) const = default;
};

struct tControlEvent {
  /// The device's object in the configuration store.
  tSSGUID device{};
  tDeviceStep step = tDeviceStep::kCommit;
  /// At a commit, what the device was committed with.
  tRunSettings settings;
};

/// The most events that the log keeps: a process that runs its tasks again and again keeps the latest.
inline constexpr std::size_t kKeptControlEvents = 4096;

void recordControlEvent(const tControlEvent& event);
/// The events since the log was last cleared, oldest first: every one while there are at most
/// kKeptControlEvents, else the last of them.
std::vector<tControlEvent> getControlEvents();
/// Every event since the log was last cleared, counted; those kept are the last of them.
std::uint64_t getControlEventCount();
void clearControlEvents();

}  // namespace nQWSIMDEV100
