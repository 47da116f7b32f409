#pragma once

/// The platform's event logs: module package events of loaded libraries, and entries of the event log.
/// Both are kept in the process, in order, and can be read back. Thread-safe.

#include <cstdint>
#include <string>
#include <vector>

namespace nQWOSK100 {

/// Handles one module package event; negative is a failure.
using tPackageEventHandler = std::int32_t (*)(std::int32_t event);

/// Module package events.
enum tPackageEvent : std::int32_t {
  kPackageEventLoad = 0,
  kPackageEventUnload = 1,
  kPackageEventInitialize = 2,
  kPackageEventFinalize = 3,
  kPackageEventThreadAttach = 4,
  kPackageEventThreadDetach = 5,
};

struct tPackageEventRecord {
  std::int32_t event = 0;
  std::string module;      ///< the module's file name
  std::string buildStamp;  ///< version, build date and flavour
  std::string entryName;   ///< the package framework's entry name
  tPackageEventHandler handler = nullptr;
};

struct tEventLogEntry {
  std::string source;    ///< who logs
  std::string location;  ///< where in the source
  std::int32_t severity = 0;
  std::string text;
  std::string message;  ///< the formatted message
};

/// A copy of the package events logged so far, oldest first.
std::vector<tPackageEventRecord> packageEventLog();
/// A copy of the event log, oldest first.
std::vector<tEventLogEntry> eventLog();
void clearEventLogs();

}  // namespace nQWOSK100

/// Logs one module package event.
void pkgModulePackageEventLog(std::int32_t event, const char* module, const char* buildStamp,
                              const char* entryName, nQWOSK100::tPackageEventHandler handler);

/// Writes one entry to the event log; the message is `format` with the arguments, as printf does.
void _oskLogEvent(const char* source, const char* location, std::int32_t severity, const char* text,
                  const char* format, ...) __attribute__((format(printf, 5, 6)));
