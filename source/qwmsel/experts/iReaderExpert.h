#pragma once

/// The read and write sides of a channel task's stream expert, as the task's auto-transitioning reader
/// and writer experts call them once the task runs. Channel-type selectors: 0 every channel in delivery
/// order, 1 to 5 (1 to 3 for writes) the channels of one read or write type. Every operation takes the
/// status last and does nothing (results 0 or null, counts 0) when it holds an error. The task model
/// serialises the calls of one task; reads and writes allocate nothing and take no lock.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/scalers.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tObject.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {
class iAttribute;
}

namespace nQWMSRL100 {
class iScalingStrategy;
}

namespace nQWMSEL200 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSRL100::tScaledDataFormat;
using nQWSDX100::tStatus2;

using tChannelNames = std::vector<tCaseInsensitiveWString>;

/// What a read tells its caller about each delivered channel (position = index among the channels the
/// read delivers): start time, sample interval and named properties. Implemented by callers of a read.
class iMultiChannelStreamAttributes {
 public:
  virtual ~iMultiChannelStreamAttributes() = default;
  virtual void setT0(std::uint32_t position, const tSSTimeAbsolute& t0, tStatus2& status) = 0;
  virtual void setDT(std::uint32_t position, const tSSTimeAbsolute& dT, tStatus2& status) = 0;
  /// Narrow text in the active code page.
  virtual void setStringProperty(std::uint32_t position, const std::string& name, const std::string& value,
                                 tStatus2& status) = 0;
};

/// The later form with typed properties; the UTF-8 form below has the same operations.
class iMultiChannelStreamAttributes2 : public virtual nQWOBK100::tObject {
  QW_CLASS(iMultiChannelStreamAttributes2, nQWOBK100::tObject)
 public:
  virtual void setT0(std::uint32_t position, const tSSTimeAbsolute& t0, tStatus2& status) = 0;
  virtual void setDT(std::uint32_t position, const tSSTimeAbsolute& dT, tStatus2& status) = 0;
  virtual void setStringProperty(std::uint32_t position, const std::string& name, const std::string& value,
                                 tStatus2& status) = 0;
  virtual void setDoubleProperty(std::uint32_t position, const std::string& name, const double& value,
                                 tStatus2& status) = 0;
  virtual void setU32Property(std::uint32_t position, const std::string& name, std::uint32_t value,
                              tStatus2& status) = 0;
  virtual void setI32Property(std::uint32_t position, const std::string& name, std::int32_t value,
                              tStatus2& status) = 0;
};

class iMultiChannelStreamAttributesUtf8 : public virtual nQWOBK100::tObject {
  QW_CLASS(iMultiChannelStreamAttributesUtf8, nQWOBK100::tObject)
 public:
  virtual void setT0(std::uint32_t position, const tSSTimeAbsolute& t0, tStatus2& status) = 0;
  virtual void setDT(std::uint32_t position, const tSSTimeAbsolute& dT, tStatus2& status) = 0;
  virtual void setStringProperty(std::uint32_t position, const std::string& name, const std::string& value,
                                 tStatus2& status) = 0;
  virtual void setDoubleProperty(std::uint32_t position, const std::string& name, const double& value,
                                 tStatus2& status) = 0;
  virtual void setU32Property(std::uint32_t position, const std::string& name, std::uint32_t value,
                              tStatus2& status) = 0;
  virtual void setI32Property(std::uint32_t position, const std::string& name, std::int32_t value,
                              tStatus2& status) = 0;
};

/// Operations marked (S) first bring the channel selection up to date (channels-to-read attribute).
class iReaderExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iReaderExpert, nQWOBK100::tObject)
 public:
  /// The transfer side's attribute first, then the scaling side's; null when neither holds the ID.
  virtual nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
  /// Bytes of one sample set of every input stream; -200460 when the task has no input.
  virtual std::uint32_t getRawDataWidth(tStatus2& status) = 0;
  virtual std::uint64_t getNumberOfChannels(std::uint32_t type, tStatus2& status) = 0;           // (S)
  virtual void getChannelNames(std::uint32_t type, tChannelNames& names, tStatus2& status) = 0;  // (S)
  /// -200486 for a name that the task does not read.
  virtual std::uint32_t getScaledDataWidth(const tCaseInsensitiveWString& channelName,
                                           tScaledDataFormat format, tStatus2& status) = 0;
  /// -50150 for a position past the type's list.                                                 (S)
  virtual std::uint32_t getScaledDataWidth(std::uint32_t type, std::uint32_t position,
                                           tScaledDataFormat format, tStatus2& status) = 0;
  virtual std::uint32_t getMaxScaledDataWidth(std::uint32_t type, tScaledDataFormat format,
                                              tStatus2& status) = 0;  // (S)
  /// Scales `numberOfSamples` per channel into the sink; -200525 for a type the task has none of.
  virtual void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
                    std::uint64_t& readCount, iMultiChannelStreamAttributes* attributes,
                    tStatus2& status) = 0;
  /// Raw sample sets, one block per stream; -200460 without input.
  virtual void readRaw(std::uint64_t numberOfSamples, void* destination, std::uint64_t& readCount,
                       iMultiChannelStreamAttributes2* attributes, tStatus2& status) = 0;
  /// Bits of one sample set (compressed when compression is on).
  virtual std::uint32_t getRawScanSize(tStatus2& status) = 0;
  /// The samples per channel that a read of the default count takes now.
  virtual std::uint64_t getDefaultReadCount(tStatus2& status) = 0;
  virtual void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
                    std::uint64_t& readCount, iMultiChannelStreamAttributes2* attributes,
                    tStatus2& status) = 0;
  /// The channel-property step of a read, without reading.
  virtual void writeChannelProperties(std::uint32_t type, iMultiChannelStreamAttributes2* attributes,
                                      tStatus2& status) = 0;
  /// Appends the read type of every channel of type 0, in delivery order.                         (S)
  virtual void getSelectedChannelTypes(std::vector<std::uint32_t>& types, tStatus2& status) = 0;
  virtual void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
                    std::uint64_t& readCount, iMultiChannelStreamAttributesUtf8* attributes,
                    tStatus2& status) = 0;
  virtual void writeChannelProperties(std::uint32_t type, iMultiChannelStreamAttributesUtf8* attributes,
                                      tStatus2& status) = 0;
};

class iWriterExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iWriterExpert, nQWOBK100::tObject)
 public:
  virtual nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
  /// -200459 when the task has no output.
  virtual std::uint32_t getRawDataWidth(tStatus2& status) = 0;
  virtual std::uint64_t getNumberOfChannels(std::uint32_t type, tStatus2& status) = 0;
  virtual void getChannelNames(std::uint32_t type, tChannelNames& names, tStatus2& status) = 0;
  virtual std::uint32_t getScaledDataWidth(const tCaseInsensitiveWString& channelName,
                                           tScaledDataFormat format, tStatus2& status) = 0;
  virtual std::uint32_t getScaledDataWidth(std::uint32_t type, std::uint32_t position,
                                           tScaledDataFormat format, tStatus2& status) = 0;
  virtual std::uint32_t getMaxScaledDataWidth(std::uint32_t type, tScaledDataFormat format,
                                              tStatus2& status) = 0;
  /// Takes `numberOfSamples` per channel from the sink through the output chains; -200526 for a type the
  /// task has none of.
  virtual void write(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
                     std::uint64_t& writeCount, tStatus2& status) = 0;
  /// Raw sample sets, one block per stream; -200459 without output.
  virtual void writeRaw(std::uint64_t numberOfSamples, const void* source, std::uint64_t& writeCount,
                        tStatus2& status) = 0;
};

}  // namespace nQWMSEL200
