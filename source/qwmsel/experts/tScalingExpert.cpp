/*
 * Keeps a task's channels by index, with a scaler and a settings record for each, and builds from
 * them the lists that reads and writes go by. Channels enter through configureChannel; prepare
 * then settles compression, rebuilds the lists and, under logging, hands scalers and records to
 * the logging primitive; reserve applies the user's selection. List 0 holds the selected channels
 * in order, and the further lists hold the same indices sorted out by record type. An index stays
 * with its channel name for the life of the object: removal sets the record's type to -1 and
 * leaves the slot in place.
 */
#include "qwmsel/experts/tScalingExpert.h"

#include <cmath>

#include "qwkpwu/runtime.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/simulatedData.h"
#include "qwkvra/status/all.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/channelTypes.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"
#include "qwmel/attributes/tAttributeEnum.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/expressions/iExpression.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;

namespace {

const char kCompressedU8[] = "nQWMSRL100::tCompressedTransferStrategy<u8>";
const char kCompressedU16[] = "nQWMSRL100::tCompressedTransferStrategy<u16>";
const char kCompressedU32[] = "nQWMSRL100::tCompressedTransferStrategy<u32>";

nQWHXT100::tEnvironmentID localUserMode() {
  std::int32_t code = 0;
  return nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, &code);
}

/// A numeric attribute's value whatever its value type; false when the attribute is absent or not a number.
template <class T>
bool readNumber(iAttribute* attribute, bool userDesired, T& value, tStatus2& status) {
  // Tries the numeric attribute types one after another and converts the first that fits, so a
  // value held as double can fill an integer field, losing its fraction. True means only that a
  // number was found; a failed retrieval shows in status.
  if (!attribute) return false;
  auto take = [&](auto* typed) {
    if (!typed) return false;
    if (typed->getRetrievalStrategy()) typed->_invokeRetrievalStrategy(status);
    value = static_cast<T>(userDesired ? typed->getUserDesiredValue() : typed->getCoercedValue());
    return true;
  };
  return take(nQWOBK100::classCast<tAttribute<std::int32_t>>(attribute)) ||
         take(nQWOBK100::classCast<tAttribute<std::uint32_t>>(attribute)) ||
         take(nQWOBK100::classCast<tAttribute<std::int64_t>>(attribute)) ||
         take(nQWOBK100::classCast<tAttribute<std::uint64_t>>(attribute)) ||
         take(nQWOBK100::classCast<tAttribute<double>>(attribute));
}

template <class T>
bool channelNumber(nQWMEL200::iChannelExpert* channel, tAttributeID id, bool userDesired, T& value,
                   tStatus2& status) {
  // The lookup has a status of its own, so a channel that lacks the attribute gives false without
  // failing the whole configuration.
  if (!channel) return false;
  tStatus2 lookup;
  return readNumber(channel->getAttribute(id, lookup), userDesired, value, status);
}

void convertText(std::u16string_view text, std::string& narrow, std::string& utf8, tStatus2& status) {
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  nQWKVRF100::convertStatus2ToStatusRecord(status, record);
  nString::toNarrow(text, narrow, record);
  nString::wideToUtf8(text, utf8, record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
}

// The results are the numbers of the channel lists, 1 to 5, that _classify sorts by. Inputs and
// outputs of a kind share one number; -1 keeps the channel out of the lists.
std::int32_t recordType(std::int32_t channelType, std::int32_t measurement12349) {
  switch (channelType) {
    case nQWKVRA100::kChannelTypeAnalogInput:
    case nQWKVRA100::kChannelTypeAnalogOutput:
      return 1;
    case nQWKVRA100::kChannelTypeDigitalInput:
    case nQWKVRA100::kChannelTypeDigitalOutput:
      return 2;
    case nQWKVRA100::kChannelTypeCounterInput:
    case nQWKVRA100::kChannelTypeCounterOutput:
      return 3;
    case nQWKVRA100::kChannelTypePulseInput:
      return measurement12349 == nQWKVRA100::kMeasurementNavigation15986 ? 5 : 4;
    default:
      return -1;
  }
}

/// The dB reference attribute of an analog input's measurement type, or 0.
tAttributeID dBReferenceAttribute(std::uint32_t measurementType) {
  switch (measurementType) {
    case nQWKVRA100::kMeasurementVoltage:
    case nQWKVRA100::kMeasurementVoltageRMS:
      return kAttrVoltageDBReference;
    case nQWKVRA100::kMeasurementMicrophone:
      return kAttrSoundPressureDBReference;
    case nQWKVRA100::kMeasurementAccelerometer10356:
      return kAttrAccelerationDBReference;
    case nQWKVRA100::kMeasurementVelocityIEPESensor:
      return kAttrVelocityDBReference;
    default:
      return 0;
  }
}

}  // namespace

// An ID of 0, which the output side passes, means that there is no channel-selection attribute:
// initialize leaves it unwired, and getAttribute and updateSelection pass it by.
tScalingExpert::tScalingExpert(tAttributeID channelsToReadID)
    : _channelsToReadID(channelsToReadID), _channelsToRead(channelsToReadID, *std::make_unique<tStatus2>()) {
  _names.reserve(100);
}

// Takes the compression primitive out through the facade, which therefore still has to be alive
// when compression is installed. The records are owned by this object and deleted here, not when a
// channel is removed.
tScalingExpert::~tScalingExpert() {
  tStatus2 ending;
  _removeCompression(ending);
  for (tChannelAttributes* record : _records) delete record;
}

// Returns 0 only when the selection went through without a failure, else 1. The verified mark is
// not set here; that happens on the path through updateSelection.
std::uint32_t tScalingExpert::commit(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return 1;
  if (&attribute != &_channelsToRead) return 1;
  if (_loggingEnabled()) _checkSelectionUnderLogging(status);
  _applySelection(false, status);
  return status.isFatal() ? 1 : 0;
}

// Keeps the addresses of the facade and the stream map, so both must outlive their use here. The
// compression settings get their primitive ID now, whether or not compression is installed later.
void tScalingExpert::initialize(nQWMEL200::iTaskFacade& facade, const iPrimitiveIDToStreamIDMap& streams,
                                tStatus2& status) {
  if (status.isFatal()) return;
  _facade = &facade;
  if (_channelsToReadID != 0) {
    _channelsToRead.setOwner(&facade);
    _channelsToRead.setDefaultValue({}, status);
    _channelsToRead.setCommittalStrategy(this);
  }
  _compression.setRuntimePrimitiveID(facade.allocatePrimitiveID(status), status.code);
  _streams = &streams;
}

iAttribute* tScalingExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal() || _channelsToReadID == 0 || id != _channelsToReadID) return nullptr;
  return &_channelsToRead;
}

void tScalingExpert::reserve(tStatus2& status) {
  if (!status.isFatal() && hasChannels()) updateSelection(status);
}

void tScalingExpert::release(tStatus2&) {}

// Turns the channel's expression tree into a scaler for the overload below. A null tree leaves the
// scaler null, which that overload takes as removal of the channel.
void tScalingExpert::configureChannel(const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert* channel,
                                      const iExpression* tree, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSRL100::iScaler* scaler = nullptr;
  if (tree) {
    tRawScalerCreationData creation{_streams};
    scaler = tree->createScaler(creation, status);
    if (status.isFatal()) return;
    // A tree that yields nothing is a fault of the tree, not the removal of the channel.
    if (!scaler) return raise(status, kErrorUnsupported, {{kUsageChannelName, name}});
    scaler = _chainOf(name, scaler, status);
    if (status.isFatal()) return;
  }
  configureChannel(name, channel, scaler, status);
}

nQWMSRL100::iScaler* tScalingExpert::_chainOf(const tCaseInsensitiveWString&, nQWMSRL100::iScaler* made,
                                              tStatus2&) {
  return made;
}

// Adds, replaces or removes a channel by name. With a, b and c at 0, 1 and 2, a null scaler for b
// sets the type of record 1 to -1 and leaves c at 2; configuring b again reuses slot 1. Removing
// an unknown or already removed channel does nothing. The lists are not touched here; prepare
// rebuilds them.
void tScalingExpert::configureChannel(const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert* channel,
                                      nQWMSRL100::iScaler* scaler, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t index;
  auto found = _names.find(name);
  if (found == _names.end()) {
    if (!scaler) return;
    // _addChannel returns 0 on failure, which is also the index of the first channel, so success
    // is told by the count having grown.
    const std::uint32_t before = _channelCount;
    index = _addChannel(name, status);
    if (_channelCount == before) return;
  } else {
    index = found->second;
    if (!scaler && (!_records[index] || _records[index]->type == -1)) return;
  }
  {
    nQWMSRL100::tScaler fresh(scaler, status);
    if (_scalers[index].get() != scaler) _scalers[index] = fresh;
    nQWKVRF100::setStatusCode(status, _scalers[index].status().code, nullptr, nQWKVRF100::kComponentName,
                              __FILE__, __LINE__);
  }
  _scalersChanged = 1;
  // Stays 0 when there is no channel object or no such attribute; _refreshRecord then makes the
  // type -1, and prepare leaves the channel out of the lists even though it has a scaler.
  std::int32_t channelType = 0;
  channelNumber(channel, kAttrChannelType, true, channelType, status);
  tChannelAttributes& record = *_records[index];
  if (!scaler) {
    record.type = -1;
    return;
  }
  _refreshRecord(record, name, channel, channelType, status);
}

void tScalingExpert::_refreshRecord(tChannelAttributes& record, const tCaseInsensitiveWString& name,
                                    nQWMEL200::iChannelExpert* channel, std::int32_t channelType,
                                    tStatus2& status) {
  std::int32_t measurement12349 = 0;
  if (channelType != 0) channelNumber(channel, kAttrMeasurementType12349, true, measurement12349, status);
  record.type = channelType == 0 ? -1 : recordType(channelType, measurement12349);
  convertText(std::u16string_view(name.data(), name.size()), record.channelName, record.channelNameUtf8,
              status);
  if (channel) {
    tStatus2 lookup;
    if (auto* unit = nQWOBK100::classCast<tAttribute<tCaseInsensitiveWString>>(
            channel->getAttribute(kAttrUnitDescription, lookup))) {
      const auto& text = unit->getUserDesiredValue();
      convertText(std::u16string_view(text.data(), text.size()), record.unit, record.unitUtf8, status);
    }
  }
  // The offset as a signed time: whole seconds rounded down, and the rest as a 64-bit fraction.
  double offset = 0;
  channelNumber(channel, kAttrStartTimeOffset, true, offset, status);
  // 1.16e-10 is about half of 2^-32, so cutting off the fraction below rounds to the nearest step:
  // 1.5 gives 1 second and a fraction of 2147483648, which is half of 2^32.
  const double shifted = offset + 1.16e-10;
  // Rounding down keeps the rest from going negative: an offset of -0.25 becomes -1 second plus
  // 0.75. A plain cast would give 0 seconds and a negative rest, which the unsigned fraction
  // cannot hold.
  const double seconds = std::floor(shifted);
  const auto fraction32 = static_cast<std::uint32_t>((shifted - seconds) * 4294967296.0);
  record.startTimeOffset = {std::uint64_t(fraction32) << 32, static_cast<std::int64_t>(seconds)};
  channelNumber(channel, kAttrChannelSetting9048, false, record.attribute9048, status);
  // Each entry names the value its field takes when the attribute is absent, so a channel
  // configured again does not keep the number of its earlier configuration.
  const struct {
    tAttributeID id;
    std::uint32_t* field;
    std::uint32_t absent;
  } fields[] = {
      // An absent compression mode means no compression.
      {kAttrCompressionMode, &record.compressionMode, kCompressionNone},
      {kAttrChannelSetting10785, &record.attribute10785, 0},
      {kAttrCompressedSampleSize, &record.compressedSampleBits, 0},
      {kAttrRawSampleSize, &record.rawSampleBits, 0},
      {kAttrRawSampleJustification, &record.justification, 0},
  };
  for (const auto& [id, field, absent] : fields)
    if (!channelNumber(channel, id, false, *field, status)) *field = absent;
  double resolution = 0;
  record.resolutionBits = channelNumber(channel, kAttrResolution, false, resolution, status)
                              ? static_cast<std::uint32_t>(std::trunc(resolution))
                              : 0;
  if (channelType != 0) {
    const tAttributeID measurementID = nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(
        static_cast<std::uint32_t>(channelType), status);
    // Digital channels have no measurement-type attribute.
    if (measurementID != 0) channelNumber(channel, measurementID, false, record.measurementType, status);
  }
  if (channelType == nQWKVRA100::kChannelTypeAnalogInput) {
    const tAttributeID dB = dBReferenceAttribute(record.measurementType);
    if (dB != 0 && channelNumber(channel, dB, false, record.dBReference, status)) record.hasDBReference = 1;
  }
  if (record.type == 2 && channel) {
    // The searches for line names use statuses of their own, so a digital channel on which they
    // find nothing is still configured.
    tStatus2 lookup;
    auto* accessor =
        nQWOBK100::classCast<nQWMEL200::iChannelExpertMultiAttributeAccessor>(channel->queryInterface(
            nQWMEL200::iChannelExpertMultiAttributeAccessor::staticGetClass(lookup.code), lookup));
    tStatus2 lines;
    nQWMEL200::tNameList names;
    if (accessor) accessor->getAttributeOwnerNames(kAttrLineNames, names, lines);
    // A channel without per-line attributes may hold its line names itself: the device's own names, which
    // no setting changes, so that each line keeps a channel of its own in the log.
    tStatus2 held;
    if (names.empty())
      if (auto* own = nQWOBK100::classCast<tAttribute<std::vector<tCaseInsensitiveWString>>>(
              channel->getAttribute(kAttrLineNames, held))) {
        try {
          names.assign(own->getDefaultValue().begin(), own->getDefaultValue().end());
        } catch (const std::bad_alloc&) {
          return raise(status, kErrorOutOfMemory);
        }
      }
    if (!names.empty()) {
      std::u16string joined;
      // The lines are joined by commas, so two lines named x and y give x,y as the text that goes
      // with reads; lineNameList keeps the same names apart.
      for (auto line = names.begin(); line != names.end(); ++line) {
        if (line != names.begin()) joined += u',';
        joined.append(line->data(), line->size());
      }
      convertText(joined, record.lineNames, record.lineNamesUtf8, status);
      record.lineNameList.clear();
      for (const auto& line : names) record.lineNameList.emplace_back(line.data(), line.size());
    }
  }
}

// Adds a slot for a new name, or leaves everything as it was when memory runs out. The count grows
// last, so in the handler a vector longer than the count shows which steps have to be undone.
std::uint32_t tScalingExpert::_addChannel(const tCaseInsensitiveWString& name, tStatus2& status) {
  try {
    const std::uint32_t index = _channelCount;
    _scalers.emplace_back();
    // The null entry goes in before the record is made, so that growing the vector cannot fail
    // while a new record has no owner yet. Deleting the null in the handler does no harm.
    _records.push_back(nullptr);
    _records.back() = new tChannelAttributes;
    _names.emplace(name, index);
    ++_channelCount;
    return index;
  } catch (const std::bad_alloc&) {
    if (_records.size() > _channelCount) {
      delete _records.back();
      _records.pop_back();
    }
    if (_scalers.size() > _channelCount) _scalers.pop_back();
    raise(status, kErrorOutOfMemory);
    return 0;
  }
}

// Callers have to check the status before they use the result as an index. Removed channels are
// still found, since their names stay in the map; _applySelection tests the type for that reason.
std::uint32_t tScalingExpert::findChannel(const tCaseInsensitiveWString& name, tStatus2& status) const {
  if (status.isFatal()) return 0xFFFFFFFF;
  auto found = _names.find(name);
  if (found != _names.end()) return found->second;
  raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
  return 0xFFFFFFFF;
}

void tScalingExpert::getChannelNames(std::uint32_t type, std::vector<tCaseInsensitiveWString>& names,
                                     tStatus2& status) const {
  if (status.isFatal()) return;
  const tChannelList& list = getChannelList(type);
  names.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::u16string text;
    nQWKVRF100::nQWAOSK000::tStatusRecord record;
    nString::utf8ToWide(_records[list[i]]->channelNameUtf8, text, record);
    names[i] = tCaseInsensitiveWString(text);
  }
}

std::uint32_t tScalingExpert::getMaxScaledDataWidth(std::uint32_t type, nQWMSRL100::tScaledDataFormat format,
                                                    tStatus2& status) const {
  std::uint32_t widest = 0;
  for (std::uint32_t index : getChannelList(type)) {
    if (status.isFatal()) return 0;
    if (_scalers[index]) widest = std::max(widest, _scalers[index]->getScaledDataWidth(format, status));
  }
  return widest;
}

// Applies a selection that is not verified yet or whose state is still user-desired, and otherwise
// leaves the lists alone. On the output side, with ID 0, the lists stay as prepare built them.
void tScalingExpert::updateSelection(tStatus2& status) {
  if (status.isFatal() || _channelsToReadID == 0) return;
  if (!_channelsToRead.isVerified() || _channelsToRead.getValueState() == nQWMEL200::kValueStateUserDesired)
    _applySelection(true, status);
}

// Builds list 0 from the user's names in the order given, and repeats stay: b, a, b with b at 1
// and a at 0 gives {1, 0, 1}. No names means all channels that prepare found live. mark is true
// from updateSelection and false from commit.
void tScalingExpert::_applySelection(bool mark, tStatus2& status) {
  if (status.isFatal() || !hasChannels()) return;
  const auto& names = _channelsToRead.getUserDesiredValue();
  tChannelList selected;
  if (!names.empty()) {
    selected.reserve(names.size());
    for (const auto& name : names) {
      const std::uint32_t index = findChannel(name, status);
      if (status.isFatal()) return;
      if (_records[index]->type == -1)
        return raise(status, kErrorChannelToReadNotReadable, {{kUsageChannelName, name}});
      selected.push_back(index);
    }
  } else {
    selected = _allChannels;
  }
  // A refused list leaves every list as it was.
  _lists[0] = std::move(selected);
  _classify(status);
  if (mark && !status.isFatal()) _channelsToRead.setVerified(1);
}

// Spreads list 0 over the lists by type and keeps its order: {3, 0, 2} with the types 1, 2, 1
// gives list 1 {3, 2} and list 2 {0}. It has to run after each change of list 0.
void tScalingExpert::_classify(tStatus2&) {
  for (std::uint32_t type = 1; type < kChannelListCount; ++type) {
    _lists[type].clear();
    _lists[type].reserve(_lists[0].size());
  }
  for (std::uint32_t index : _lists[0]) {
    const std::int32_t type = _records[index]->type;
    if (type >= 1 && type < static_cast<std::int32_t>(kChannelListCount)) _lists[type].push_back(index);
  }
}

void tScalingExpert::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  _configureCompression(status);
  if (_scalersChanged) _channelsPresent = 1;
  // The lists are filled anew because channels may have been added or removed since the last run.
  // List 0 starts with all live channels, so the output side has its lists although
  // updateSelection does nothing there.
  for (auto& list : _lists) list.clear();
  _allChannels.clear();
  if (hasChannels())
    for (std::uint32_t index = 0; index < _channelCount; ++index)
      if (_records[index]->type != -1) _allChannels.push_back(index);
  _lists[0] = _allChannels;
  _classify(status);
  updateSelection(status);
  if (status.isFatal() || !_loggingEnabled()) return;
  // The same test by which _configureCompression wants its own stage; under logging such a channel
  // is refused. Removed channels do not count.
  for (const tChannelAttributes* record : _records)
    if (record->type != -1 && record->compressionMode != kCompressionNone && record->attribute10785 == 0)
      return raise(status, kErrorLoggingPositionFixed,
                   {{kUsageAttribute, tPropertyID{kAttrCompressionMode}}});
  _checkSelectionUnderLogging(status);
  if (status.isFatal()) return;
  _logging->_scalers = _scalers;
  // One entry goes in per slot, removed channels included, so the entries keep step with _scalers.
  // They are addresses of the records, which stay valid until the destructor deletes them.
  _logging->_writerValues.clear();
  for (tChannelAttributes* record : _records)
    _logging->_writerValues.push_back(reinterpret_cast<std::uintptr_t>(record));
  _facade->changePrimitiveSettings(*_logging, localUserMode(), 1, status);
}

// With logging the selection has to be empty: a list that happens to name all channels is refused
// too.
void tScalingExpert::_checkSelectionUnderLogging(tStatus2& status) {
  if (_channelsToRead.getRetrievalStrategy()) _channelsToRead._invokeRetrievalStrategy(status);
  if (!_channelsToRead.getCoercedValue().empty())
    raise(status, kErrorLoggingPositionFixed, {{kUsageAttribute, tPropertyID{_channelsToReadID}}});
}

// _configureCompression adds up these widths, so they have to be appended before prepare. They
// count bytes, as the multiplication by 8 there shows.
void tScalingExpert::appendTerminalRawDataWidth(const tTerminal& terminal, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _compression._rawDataWidths.push_back(terminal.getRawDataWidth());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Compression takes precedence over logging, and the plain transfer primitive serves when neither
// is there. The input side fetches its reader from the primitive named here.
std::uint32_t tScalingExpert::_readablePrimitiveID() const {
  std::int32_t code = 0;
  if (_compressionInstalled) return _compression.getRuntimePrimitiveID(code);
  if (_loggingEnabled()) return _logging->getRuntimePrimitiveID(code);
  return _transferPrimitiveID;
}

// Does nothing when no stage is installed, so callers need not check. The flag is cleared whatever
// the facade answers, which keeps a later call from removing the same ID again.
void tScalingExpert::_removeCompression(tStatus2& status) {
  if (!_compressionInstalled || !_facade) return;
  std::int32_t code = 0;
  std::uint32_t id = _compression.getRuntimePrimitiveID(code);
  _facade->removePrimitiveSettings(id, localUserMode(), status);
  _compressionInstalled = 0;
}

namespace {

std::u16string wideName(const tChannelAttributes& record) {
  std::u16string name;
  nQWKVRF100::nQWAOSK000::tStatusRecord ignored;
  nString::utf8ToWide(record.channelNameUtf8, name, ignored);
  return name;
}

/// A value of a compression attribute as a report item: the enumerated ones name their value.
nQWKVRF100::tReportValue compressionValue(tAttributeID id, std::uint32_t value) {
  if (id == kAttrCompressionMode || id == kAttrRawSampleJustification)
    return nQWKVRF100::tEnumProperty{id, static_cast<std::int32_t>(value)};
  return value;
}

/// The first live channel's value of `id` beside another channel's, which differ.
void raiseDiffering(tStatusCode code, const tChannelAttributes& first, const tChannelAttributes& other,
                    tAttributeID id, std::uint32_t firstValue, std::uint32_t otherValue, tStatus2& status) {
  raise(status, code,
        {{kUsageChannelName, wideName(first)},
         {kUsageAttribute, tPropertyID{id}},
         {kUsageValueText, compressionValue(id, firstValue)},
         {kUsageNewline, std::u16string()},
         {kUsageChannelName, wideName(other)},
         {kUsageAttribute, tPropertyID{id}},
         {kUsageValueText, compressionValue(id, otherValue)}});
}

void raiseNotCompressible(const tChannelAttributes& record, tStatus2& status) {
  raise(status, kErrorCompressionNotPossible,
        {{kUsageChannelName, wideName(record)},
         {kUsageAttribute, tPropertyID{kAttrCompressionMode}},
         {kUsageValueText, compressionValue(kAttrCompressionMode, record.compressionMode)}});
}

}  // namespace

// Takes the first live channel as the pattern that the others must match, works out the compressed
// sizes, then adds, changes or removes the compression primitive. Settings are written only once
// the checks have passed.
void tScalingExpert::_configureCompression(tStatus2& status) {
  // Removed channels (type −1) keep stale records: only live ones take part.
  const tChannelAttributes* first = nullptr;
  for (const tChannelAttributes* record : _records)
    if (record && record->type != -1) {
      first = record;
      break;
    }
  if (!first) return;
  const std::uint32_t M = first->compressionMode, S = first->compressedSampleBits, B = first->rawSampleBits,
                      X = first->justification, Y = first->resolutionBits, F = first->attribute10785;
  const bool wanted = M != kCompressionNone && F == 0;
  // A raise does not leave the loop, so all live channels are compared; the fatal check further
  // down ends the method before a setting is changed.
  for (const tChannelAttributes* record : _records) {
    if (!record || record->type == -1) continue;
    const tChannelAttributes& R = *record;
    if (R.compressionMode != M)
      raiseDiffering(kErrorCompressionModesDiffer, *first, R, kAttrCompressionMode, M, R.compressionMode,
                     status);
    if (wanted) {
      if (R.attribute9048 == 0) raiseNotCompressible(R, status);
      if (R.rawSampleBits != B)
        raiseDiffering(kErrorCompressionSettingsDiffer, *first, R, kAttrRawSampleSize, B, R.rawSampleBits,
                       status);
      if (R.justification != X)
        raiseDiffering(kErrorCompressionSettingsDiffer, *first, R, kAttrRawSampleJustification, X,
                       R.justification, status);
      // Resolution has to agree only in lossless mode, where it becomes the compressed sample size
      // N.
      if (M == kCompressionLossless && R.resolutionBits != Y)
        raiseDiffering(kErrorCompressionSettingsDiffer, *first, R, kAttrResolution, Y, R.resolutionBits,
                       status);
    }
    if (M == kCompressionLossy && R.compressedSampleBits != S)
      raiseDiffering(kErrorCompressionModesDiffer, *first, R, kAttrCompressedSampleSize, S,
                     R.compressedSampleBits, status);
  }
  std::uint32_t N = 0, T = 0;
  bool compress = wanted;
  if (wanted) {
    // Lossy compression cannot keep more bits than the samples have: a size of 16 with a
    // resolution of 12 is refused.
    if (M == kCompressionLossy && Y < S)
      raise(status, kErrorCompressionResolutionTooSmall,
            {{kUsageChannelName, wideName(*first)},
             {kUsageNewline, std::u16string()},
             {kUsageAttribute, tPropertyID{kAttrCompressedSampleSize}},
             {kUsageValueText, S},
             {kUsageNewline, std::u16string()},
             {kUsageAttribute, tPropertyID{kAttrResolution}},
             {kUsageValueText, Y}});
    if (B != 8 && B != 16 && B != 32) {
      // Without a valid raw width there is nothing to divide by.
      raiseNotCompressible(*first, status);
      return;
    }
    N = M == kCompressionLossless ? Y : M == kCompressionLossy ? S : 0;
    if (N == 0 && M != kCompressionLossless && M != kCompressionLossy) raise(status, kErrorInvalidArgument);
    // T is the compressed scan in bits. With B = 16 and N = 12, widths of 2 and 4 bytes hold 1 and
    // 2 samples and give 12 + 24 = 36. A width of 3 bytes, 24 bits, is no whole number of samples
    // and is refused.
    for (std::uint32_t width : _compression._rawDataWidths) {
      if ((8 * width) % B != 0) raise(status, kErrorInvalidArgument);
      T += (8 * width / B) * N;
    }
    // With 16 bits in and 16 bits out nothing is gained, so the stage is left out, and one from an
    // earlier run is removed.
    if (B == N) compress = false;
  }
  if (status.isFatal()) return;
  if (!compress) {
    _compressedScanSize = 0;
    _removeCompression(status);
    return;
  }
  // Compared before the fields below are overwritten, since they still hold the settings of the
  // last run.
  const bool changed = T != _compressedScanSize || B != _compression._rawWordSize ||
                       Y != _compression._resolution || X != _compression._justification ||
                       N != _compression._compressedSampleSize ||
                       _transferPrimitiveID != _compression._linkedTransferStrategyPrimitiveID;
  // The supervisor name depends on the word size and is given only when the primitive is added, so
  // a new B means removing it and adding it again; other changes are made in place.
  if (B != _compression._rawWordSize) _removeCompression(status);
  _compressedScanSize = T;
  _compression._rawWordSize = B;
  _compression._resolution = Y;
  _compression._justification = X;
  _compression._compressedSampleSize = N;
  _compression._linkedTransferStrategyPrimitiveID = _transferPrimitiveID;
  if (!changed && _compressionInstalled) return;
  const char* supervisor = B == 32 ? kCompressedU32 : B == 16 ? kCompressedU16 : kCompressedU8;
  if (!_compressionInstalled) {
    _facade->addPrimitiveSettings(_compression, supervisor, localUserMode(), status);
    // Set only on success, so that after a failure the next prepare tries to add the stage again
    // and the destructor does not remove what was not added.
    if (!status.isFatal()) _compressionInstalled = 1;
  } else {
    _facade->changePrimitiveSettings(_compression, localUserMode(), 0, status);
  }
}

}  // namespace nQWMSEL200
