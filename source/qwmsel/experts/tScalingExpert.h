#pragma once

/// One side (input or output) of a channel task's scaling: per channel a scaler chain and a record of
/// what the logging and the stream attributes need (names, unit, type, start-time offset, compression
/// settings, custom properties), a case-insensitive map from name to channel index, and the channel lists
/// that reads and writes deliver (list 0 in delivery order, lists 1 to 5 by read or write type).
/// Channels keep their index for the life of the expert; a removed one keeps its record with type −1.
/// Runs on the task's thread; no lock.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "qwkvra/streamExpertValues.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/scaling/tChannelAttributes.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwosku/types.h"
#include "qwsmcu/core/tScaler.h"

namespace nQWMEL200 {
class iChannelExpert;
class iTaskFacade;
}  // namespace nQWMEL200

namespace nQWMSEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class iExpression;
class iPrimitiveIDToStreamIDMap;
class tTerminal;

/// The channel lists: 0 delivery order, 1 to 5 one type each.
inline constexpr std::uint32_t kChannelListCount = 6;

class tScalingExpert : public nQWMEL200::iAttributeCommittalStrategy {
 public:
  using tChannelsToRead = nQWMEL200::tAttribute<std::vector<tCaseInsensitiveWString>>;
  using tChannelList = std::vector<std::uint32_t>;

  /// `channelsToReadID` 0: the side has no channel selection.
  explicit tScalingExpert(tAttributeID channelsToReadID);
  ~tScalingExpert() override;
  tScalingExpert(const tScalingExpert&) = delete;
  tScalingExpert& operator=(const tScalingExpert&) = delete;

  /// The committal strategy of the channel selection: applies it at once (0), or 1 after an error.
  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  virtual void initialize(nQWMEL200::iTaskFacade& facade, const iPrimitiveIDToStreamIDMap& streams,
                          tStatus2& status);
  virtual nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status);
  virtual void reserve(tStatus2& status);
  virtual void release(tStatus2& status);

  /// Builds the channel's chain from the tree (null: the channel is removed) and refreshes its record.
  void configureChannel(const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert* channel,
                        const iExpression* tree, tStatus2& status);
  void configureChannel(const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert* channel,
                        nQWMSRL100::iScaler* scaler, tStatus2& status);
  /// All ones and -200486 for a name the side does not hold.
  std::uint32_t findChannel(const tCaseInsensitiveWString& name, tStatus2& status) const;
  void getChannelNames(std::uint32_t type, std::vector<tCaseInsensitiveWString>& names,
                       tStatus2& status) const;
  std::uint32_t getMaxScaledDataWidth(std::uint32_t type, nQWMSRL100::tScaledDataFormat format,
                                      tStatus2& status) const;
  virtual void prepare(tStatus2& status);
  void appendTerminalRawDataWidth(const tTerminal& terminal, tStatus2& status);
  void clearTerminalRawDataWidths() { _compression._rawDataWidths.clear(); }
  /// Brings the channel selection up to date: applied when it is unverified or user desired.
  void updateSelection(tStatus2& status);

  void setTransferPrimitiveID(std::uint32_t id) { _transferPrimitiveID = id; }
  void setLoggingSettings(nQWMSRL100::tLoggingPrimitiveSettings* settings) { _logging = settings; }

  /// The list of a channel-type selector; an empty one for a selector that names no list.
  const tChannelList& getChannelList(std::uint32_t type) const {
    return type < kChannelListCount ? _lists[type] : _noList;
  }
  const std::vector<nQWMSRL100::tScaler>& getScalers() const { return _scalers; }
  const std::vector<tChannelAttributes*>& getChannelRecords() const { return _records; }
  /// Bits of one compressed sample set; 0 without compression.
  std::uint32_t getCompressedScanSize() const { return _compressedScanSize; }
  bool hasChannels() const { return _channelsPresent != 0; }

 protected:
  /// The chain that the side keeps for the channel, given the one that its tree made: that chain itself,
  /// unless a side puts a stage of its own on top.
  virtual nQWMSRL100::iScaler* _chainOf(const tCaseInsensitiveWString& name, nQWMSRL100::iScaler* made,
                                        tStatus2& status);
  bool _loggingEnabled() const { return _logging && _logging->_isAdded != 0; }
  /// Where the side's reader comes from: the compressed transfer when installed, else the logging
  /// primitive when logging is on, else the transfer primitive.
  std::uint32_t _readablePrimitiveID() const;
  nQWMSRL100::tLoggingPrimitiveSettings* _loggingSettings() const { return _logging; }

  nQWMEL200::iTaskFacade* _facade = nullptr;
  std::uint32_t _transferPrimitiveID = 0xFFFFFFFF;

 private:
  std::uint32_t _addChannel(const tCaseInsensitiveWString& name, tStatus2& status);
  void _refreshRecord(tChannelAttributes& record, const tCaseInsensitiveWString& name,
                      nQWMEL200::iChannelExpert* channel, std::int32_t channelType, tStatus2& status);
  void _applySelection(bool mark, tStatus2& status);
  void _classify(tStatus2& status);
  void _configureCompression(tStatus2& status);
  void _removeCompression(tStatus2& status);
  void _checkSelectionUnderLogging(tStatus2& status);

  std::vector<nQWMSRL100::tScaler> _scalers;
  std::uint32_t _channelsPresent = 0;
  const iPrimitiveIDToStreamIDMap* _streams = nullptr;
  nQWMSRL100::tCompressedTransferStrategyPrimitiveSettings _compression;
  std::uint32_t _compressionInstalled = 0;
  nQWMSRL100::tLoggingPrimitiveSettings* _logging = nullptr;
  std::vector<tChannelAttributes*> _records;
  std::uint32_t _scalersChanged = 0;
  std::unordered_map<tCaseInsensitiveWString, std::uint32_t> _names;
  std::uint32_t _channelCount = 0;
  tAttributeID _channelsToReadID;
  tChannelsToRead _channelsToRead;
  tChannelList _allChannels;
  tChannelList _lists[kChannelListCount];
  const tChannelList _noList;
  std::uint32_t _compressedScanSize = 0;
};

}  // namespace nQWMSEL200
