#pragma once

/// What every report shares: the registry switches that add the source location and the call stack, and
/// the frames of a status's call stack.

#include <string>
#include <vector>

#include "qwsdxu/tStatus2.h"

namespace nQWMERC100 {

/// The driver's key; only the existence of a value counts, and it is read anew for every report.
inline constexpr const char* kReportSwitchKey = "Software\\Quorwell\\QW-Movra\\CurrentVersion";
inline constexpr const char* kSourceSwitch = "enableErrorSrcDisplay";
inline constexpr const char* kCallStackSwitch = "enableErrorCallStackDisplay";

/// One text per frame of the return addresses that the status recorded. Failures go into `working`:
/// -50256 when there is no frame.
std::vector<std::string> printCallStackFrames(const nQWSDX100::tStatus2& status,
                                              nQWSDX100::tStatus2& working);

}  // namespace nQWMERC100
