#pragma once

/// Turns a status into text a person can read, in the language and interface flavour of one string pack:
/// the message of its code, the rendering of its description, the secondary text, the caller's extra
/// text, and on request the source location and the call stack (registry values "enableErrorSrcDisplay"
/// and "enableErrorCallStackDisplay", read for every report, or debug mode). A report never changes the
/// caller's status; a failure inside it only cuts the text short. No lock: one thread per reporter.

#include <cstdint>
#include <memory>
#include <string>

#include "qwmel/interfaces/iItemAdder.h"
#include "qwmerc/strings/iStringResource.h"

namespace nQWMERC100 {

class tErrorReporterImpl;

class tErrorReporter {
 public:
  /// Creates the pack of the broker class `stringPackClassName`; an unknown class or one that is no
  /// string resource gives a reporter whose reports are empty.
  explicit tErrorReporter(const std::string& stringPackClassName);
  explicit tErrorReporter(const char* stringPackClassName);
  tErrorReporter(const tErrorReporter&) = delete;
  tErrorReporter& operator=(const tErrorReporter&) = delete;
  ~tErrorReporter();

  /// Appends the report with the status-code line.
  void createErrorReport(const tStatus2& status, const std::u16string* extraText,
                         std::u16string& report) const;
  /// Hands the report, with the status-code line, to the adder once.
  void createErrorReport(const tStatus2& status, const char16_t* extraText,
                         nQWDPAI100::iItemAdder<const char16_t*>& adder) const;
  /// The status-code line only when `statusCodeLine` is 1.
  void createErrorReport(const tStatus2& status, const std::u16string* extraText,
                         std::uint32_t statusCodeLine, std::u16string& report) const;

  /// The digits of doubles; 6 unless set.
  void setDefaultFloatingPointPrecision(std::uint32_t digits);
  /// Non-zero adds the source location, the call stack and the items of internal details.
  void setDebugMode(std::uint32_t debugMode);

 private:
  std::unique_ptr<tErrorReporterImpl> _impl;
};

/// The status string table of the measurement interface: the message of a code in a language (0 English
/// to 5 simplified Chinese), owned by the table. It lies above the reports and plugs in at start-up.
using tStatusMessageLookUp = const char16_t* (*)(std::uint32_t language, std::int32_t code, tStatus2& status);
void setStatusMessageLookUp(tStatusMessageLookUp lookUp);
/// Null until the table is plugged in.
tStatusMessageLookUp getStatusMessageLookUp();

/// The code, a line feed, the message of the status string table, a line feed and the report in the
/// graphical pack of the language (English for a language it does not know), handed to the adder once.
void status2ToString(const tStatus2& status, std::uint32_t language,
                     nQWDPAI100::iItemAdder<const char16_t*>& adder);

}  // namespace nQWMERC100
