#pragma once

/// Turns the return addresses that a status carries into readable lines "file (line): function", through
/// the symbol look-up library "dbghelp.dll", which is loaded by name on the first print. A part that cannot
/// be found reads "unknown", "0" or "???". Every printer serialises its prints with a lock of its own and
/// keeps the line of every address it printed for its whole life. Reports into a plain status record.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dbghelp/symbols.h"
#include "qwaosk/library.h"
#include "qwmarlet/tStatusRecord.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

using nQWAOSK000::tStatusRecord;

class tStackPrinter {
 public:
  tStackPrinter();
  /// Ends the symbol session when one was started; the library stays loaded.
  ~tStackPrinter();
  tStackPrinter(const tStackPrinter&) = delete;
  tStackPrinter& operator=(const tStackPrinter&) = delete;

  /// Appends one line per address to `lines`, up to the last address that is not 0: -50256 when there is
  /// none. A failure to start the symbol handler (-50150) still prints every address that is not known
  /// yet, wholly unresolved. Without the symbol library, every new address prints wholly unresolved and
  /// nothing is reported. Nothing happens when the record holds an error.
  void printStack(const std::vector<std::uint64_t>& addresses, std::vector<std::string>& lines,
                  tStatusRecord& status);

  /// The two printers of the process, one for the readable error report and one for the JSON error
  /// document; null outside the library's start-up and shut-down.
  static tStackPrinter* forErrorReport();
  static tStackPrinter* forJSONErrorDocument();
  static void buildProcessPrinters();
  static void destroyProcessPrinters();

 private:
  void _bindSymbolFunctions(tStatusRecord& status);
  void _initializeSymbols(nQWDBGHELP100::tProcess process, tStatusRecord& status);
  void _resolveAddress(nQWDBGHELP100::tProcess process, std::uint64_t address, std::string& function,
                       std::string& file, std::string& line, const tStatusRecord& status);

  tStatusRecord _status;
  std::unique_ptr<std::mutex> _lock;  ///< null when it could not be made
  bool _bound = false;
  bool _initialized = false;
  std::map<std::uint64_t, std::string> _cache;
  bool _cacheFailed = false;  ///< a line could not be kept
  nQWAOSK000::tLibraryRecord _library;
  nQWDBGHELP100::tSymInitialize _symInitialize = nullptr;
  nQWDBGHELP100::tSymCleanup _symCleanup = nullptr;
  nQWDBGHELP100::tSymFromAddr _symFromAddr = nullptr;
  nQWDBGHELP100::tSymGetLineFromAddr64 _symGetLineFromAddr64 = nullptr;
  nQWDBGHELP100::tSymGetOptions _symGetOptions = nullptr;
  nQWDBGHELP100::tSymSetOptions _symSetOptions = nullptr;
  nQWDBGHELP100::tSymGetModuleInfo64 _symGetModuleInfo64 = nullptr;
  nQWDBGHELP100::tSymLoadModuleEx _symLoadModuleEx = nullptr;
};

}  // namespace nQWKVRF100::nQWMARLET_1_0
