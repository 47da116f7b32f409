#pragma once

/// Whether the API-call tracing tool captures calls. The tool is a library of its own, "QwVigilLog", which
/// is absent unless installed; from version 2.7 on it shows a live capture word. Thread-safe.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

class tVigilStatusChecker {
 public:
  /// The capture word as it stands, without asking the tool: 1 until the tool has been asked.
  static std::uint32_t IsVigilPossiblyEnabled();
  /// Asks the tool once per process, then reads its capture word. A missing tool is no error and
  /// captures nothing.
  static std::uint32_t IsVigilCaptureEnabled(nQWSDX100::tStatus2& status);
  /// Forgets the answer and lets the tool go, at shut-down.
  static void reset();
};

}  // namespace nQWMSAI100
