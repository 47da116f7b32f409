#pragma once

/// The data side of a log-file writer, which the logging primitives write raw blocks and time stamps
/// through, and the plug through which the writer's component hands the logging primitives new writers.
/// The writer lives in the stream experts' component; it registers its maker at start-up.

#include <cstdint>
#include <string>
#include <vector>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"
#include "qwsmcu/core/iWriteableScale.h"
#include "qwsmcu/core/tScaler.h"

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

/// Every operation does nothing when the status holds an error. One thread at a time.
class iDataWriter : public nQWKVRF100::nQWSMCU100::iLoggingWriter {
 public:
  virtual ~iDataWriter() = default;
  /// One block per raw data buffer: `blocks[i]` holds `byteCounts[i]` bytes; `totalBytes` is their sum.
  virtual void flushRawData(const std::uint8_t* const* blocks, const std::vector<std::uint32_t>& byteCounts,
                            std::uint64_t totalBytes, std::uint32_t flag, tStatus2& status) = 0;
  virtual void initializeOverlappedIO(std::uint32_t slots, tStatus2& status) = 0;
  /// Returns when every write handed over has reached the file.
  virtual void waitForIOCompletion(tStatus2& status) = 0;
  /// The sector size of the disk that holds `path`; 512 when the disk does not tell.
  virtual std::uint64_t getDiskSectorSize(const std::u16string& path, tStatus2& status) = 0;
  virtual void reserveFileSize(std::uint64_t bytes, std::int32_t flag, tStatus2& status) = 0;
  /// Whether `path` leads to a file that a writer of another logger in this process holds open, which the
  /// file library would refuse to open again.
  virtual bool isOpenInAnotherWriter(const std::u16string& path) const = 0;
  /// Whether `path` leads to a file that another logger in this process holds open or has closed while
  /// its task runs or is held: a file whose replacement would lose what that task logged.
  virtual bool isKeptByAnotherWriter(const std::u16string& path) const = 0;
  /// Appends the times to the "Time" channel of every group.
  virtual void writeTimeStamps(const std::vector<tSSTimeAbsolute>& times, tStatus2& status) = 0;
};

}  // namespace nQWMSEL200

namespace nQWMSRL100 {

/// The two faces of one writer object; deleting the scale face deletes the writer.
struct tLogFileWriter {
  nQWKVRF100::nQWSMCU100::iScaleWriter* scaleWriter = nullptr;
  nQWMSEL200::iDataWriter* dataWriter = nullptr;
};

/// Makes a writer over the caller's lists, which must outlive it: raw data widths, one scaler per channel
/// record, the channel records (addresses), the logging operation, the group name and the continuous flag.
using tLogFileWriterMaker = tLogFileWriter (*)(const std::vector<std::uint32_t>& rawDataWidths,
                                               const std::vector<tScaler>& scalers,
                                               const std::vector<std::uint64_t>& channelRecords,
                                               const std::uint32_t& loggingOperation,
                                               const std::u16string& groupName, std::uint32_t continuous,
                                               tStatus2& status);

/// Start-up of the writer's component sets it; null withdraws it.
void setLogFileWriterMaker(tLogFileWriterMaker maker);
/// A new writer; without a maker, none and -201310.
tLogFileWriter makeLogFileWriter(const std::vector<std::uint32_t>& rawDataWidths,
                                 const std::vector<tScaler>& scalers,
                                 const std::vector<std::uint64_t>& channelRecords,
                                 const std::uint32_t& loggingOperation, const std::u16string& groupName,
                                 std::uint32_t continuous, tStatus2& status);

}  // namespace nQWMSRL100
