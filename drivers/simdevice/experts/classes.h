#pragma once

/// The expert classes of the simulated device library, which the task model creates by class name.

namespace nQWSIMDEV100 {

/// Registers the device, channel and sensor experts with the object broker; `withdrawExpertClasses`
/// takes them back. Called when the library starts and stops.
void enrollExpertClasses();
void withdrawExpertClasses();

/// The class name by which tasks create the simulated device's expert.
inline constexpr const char* kDeviceExpertClassName = "nQWSIMDEV100::tSimulatedDeviceExpert";
/// The class name that the device class gives for its watchdog timer.
inline constexpr const char* kWatchdogExpertClassName = "nQWSIMDEV100::tSimulatedWatchdogExpert";
inline constexpr const char* kAICustomScaleExpertClassName = "nQWSNSE100::tAIcustomScaleExpert";

}  // namespace nQWSIMDEV100
