#pragma once

/// The two sides of a channel task's scaling. The input side keeps the waveform-information setting and
/// the channel selection, takes the stream runtime's reader while the task is reserved, passes each read's
/// start time and interval on per channel, holds the channels' custom properties and writes the channels'
/// properties into the caller's stream attributes. The output side takes the writer. Task thread only.

#include "qwkvra/streamExpertValues.h"
#include "qwmel/attributes/tAttributeEnum.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/experts/tScalingExpert.h"
#include "qwmsrl/core/streams.h"
#include "qwmsrl/core/transferController.h"

namespace nQWMSEL200 {

class tInputScalingExpert : public tScalingExpert,
                            public nQWMSRL100::iStreamAttributes,
                            public virtual iCustomAttributesWriter {
  QW_CLASS(tInputScalingExpert, iCustomAttributesWriter)
 public:
  tInputScalingExpert();

  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  void initialize(nQWMEL200::iTaskFacade& facade, const iPrimitiveIDToStreamIDMap& streams,
                  tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void release(tStatus2& status) override;
  void prepare(tStatus2& status) override;

  void setT0(const tSSTimeAbsolute& t0, tStatus2& status) override;
  void setDT(const tSSTimeValue& dT, tStatus2& status) override;

  void setU32Property(const nQWMEL200::tNameList& channels, const char* name, std::uint32_t value,
                      tStatus2& status) override;
  void setI32Property(const nQWMEL200::tNameList& channels, const char* name, std::int32_t value,
                      tStatus2& status) override;
  void setDoubleProperty(const nQWMEL200::tNameList& channels, const char* name, double value,
                         tStatus2& status) override;
  void setStringProperty(const nQWMEL200::tNameList& channels, const char* name, const char* value,
                         tStatus2& status) override;

  template <class tAttributes>
  void writeChannelProperties(const tChannelList& list, tAttributes& attributes, tStatus2& status);
  void getSelectedChannelTypes(std::vector<std::uint32_t>& types, tStatus2& status);
  void reportReadChannelTypeMismatch(std::uint32_t type, std::uint64_t& readCount, tStatus2& status);

  nQWMSRL100::iInputTransferStrategy* getReader() const { return _reader; }
  /// Set by a read; kept until the next read or property write.
  void setCurrent(const tChannelList* list, iMultiChannelStreamAttributes2* wide,
                  iMultiChannelStreamAttributesUtf8* utf8) {
    _currentList = list;
    _currentWide = wide;
    _currentUtf8 = utf8;
  }
  iMultiChannelStreamAttributes2* getCurrentWide() const { return _currentWide; }
  iMultiChannelStreamAttributesUtf8* getCurrentUtf8() const { return _currentUtf8; }
  /// Channel properties go with reads only while the setting holds its default.
  bool deliversProperties() const;

 private:
  template <class T>
  void _setProperty(const nQWMEL200::tNameList& channels, const char* name, const T& value, tStatus2& status);

  nQWMEL200::tAttributeEnum<nQWKVRA100::tWaveformAttributes> _waveformAttributes;
  nQWMSRL100::iInputTransferStrategy* _reader = nullptr;
  iMultiChannelStreamAttributes2* _currentWide = nullptr;
  iMultiChannelStreamAttributesUtf8* _currentUtf8 = nullptr;
  const tChannelList* _currentList = nullptr;
};

class tOutputScalingExpert : public tScalingExpert {
 public:
  tOutputScalingExpert() : tScalingExpert(0) {}
  void reserve(tStatus2& status) override;
  void release(tStatus2& status) override;
  void reportWriteChannelTypeMismatch(std::uint32_t type, std::uint64_t& writeCount, tStatus2& status);
  nQWMSRL100::iOutputTransferStrategy* getWriter() const { return _writer; }
  /// Whether the raw samples of a write (`count` of each stream) hold only what the channels' devices can
  /// generate; raises, naming the channel, for the first that does not.
  bool verifyRaw(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides, std::uint64_t count,
                 tStatus2& status) const;

 protected:
  /// A stage on top of the channel's chain that names the channel in the report of a value that the chain
  /// refuses, so that a write of several channels tells which one held it.
  nQWMSRL100::iScaler* _chainOf(const tCaseInsensitiveWString& name, nQWMSRL100::iScaler* made,
                                tStatus2& status) override;

 private:
  nQWMSRL100::iOutputTransferStrategy* _writer = nullptr;
};

/// The names of the properties that every delivered channel may carry.
inline constexpr char kPropertyChannelName[] = "QW_ChannelName";
inline constexpr char kPropertyUnitDescription[] = "QW_UnitDescription";
inline constexpr char kPropertyDBReference[] = "QW_dBReference";
inline constexpr char kPropertyLineNames[] = "QW_LineNames";
inline constexpr char kCustomPropertyPrefix[] = "QW_SV_";

template <class tAttributes>
void tInputScalingExpert::writeChannelProperties(const tChannelList& list, tAttributes& attributes,
                                                 tStatus2& status) {
  constexpr bool utf8 = std::is_same_v<tAttributes, iMultiChannelStreamAttributesUtf8>;
  const auto& records = getChannelRecords();
  for (std::uint32_t position = 0; position < list.size(); ++position) {
    const tChannelAttributes& record = *records[list[position]];
    attributes.setStringProperty(position, kPropertyChannelName,
                                 utf8 ? record.channelNameUtf8 : record.channelName, status);
    if (!record.unit.empty())
      attributes.setStringProperty(position, kPropertyUnitDescription, utf8 ? record.unitUtf8 : record.unit,
                                   status);
    if (record.hasDBReference == 1)
      attributes.setDoubleProperty(position, kPropertyDBReference, record.dBReference, status);
    if (!record.lineNames.empty())
      attributes.setStringProperty(position, kPropertyLineNames,
                                   utf8 ? record.lineNamesUtf8 : record.lineNames, status);
    if (!record.hasCustomProperties) continue;
    for (const auto& [name, value] : record.customU32)
      attributes.setU32Property(position, name, value, status);
    for (const auto& [name, value] : record.customI32)
      attributes.setI32Property(position, name, value, status);
    for (const auto& [name, value] : record.customF64)
      attributes.setDoubleProperty(position, name, value, status);
    for (const auto& [name, value] : record.customText)
      attributes.setStringProperty(position, name, value, status);
  }
}

}  // namespace nQWMSEL200
