/*
 * Keeps one process-wide maker function and forwards requests for log-file writers to it, so that
 * this code does not depend on the component that implements them.
 */
#include "qwmsrl/logging/iDataWriter.h"

#include <atomic>

#include "qwkvra/status/logging.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

namespace {
std::atomic<tLogFileWriterMaker> writerMaker{nullptr};
}

[[gnu::section(".text.startup")]] void setLogFileWriterMaker(tLogFileWriterMaker maker) {
  writerMaker = maker;
}

tLogFileWriter makeLogFileWriter(const std::vector<std::uint32_t>& rawDataWidths,
                                 const std::vector<tScaler>& scalers,
                                 const std::vector<std::uint64_t>& channelRecords,
                                 const std::uint32_t& loggingOperation, const std::u16string& groupName,
                                 std::uint32_t continuous, tStatus2& status) {
  if (status.isFatal()) return {};
  // The atomic is loaded once, so that the null test and the call below use the same maker even if
  // another thread withdraws it in between.
  tLogFileWriterMaker maker = writerMaker;
  if (!maker) {
    nQWKVRF100::raise(status, kErrorLogFileLibraryMissing);
    return {};
  }
  return maker(rawDataWidths, scalers, channelRecords, loggingOperation, groupName, continuous, status);
}

}  // namespace nQWMSRL100
