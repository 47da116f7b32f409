/*
 * Runs the two sides of a channel task's scaling on top of tScalingExpert. While the task is
 * reserved, each side keeps a plain pointer to the stream runtime's reader or writer, fetched by a
 * control, and drops it in release. On the input side setCurrent names the list and the attribute
 * sink, after which setT0 and setDT write per list position; custom properties are checked here
 * and stored in the channel records. On the output side each scaler made from a channel's tree is
 * wrapped in a stage that adds the channel's name to errors, and verifyRaw finds those stages
 * again by a class cast.
 */
#include "qwmsel/experts/tInputScalingExpert.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "qwkpwu/controlOperation.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwsmcu/counter/counterScalers.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tEnumProperty;

QW_DEFINE_CLASS(tInputScalingExpert);

namespace {

// The rows of -229778 and -200525 cover these uses too: a property held as another kind, and a read of
// a channel type that the task does not have.
constexpr tStatusCode kErrorPropertyHeldAsAnotherKind = kErrorAttributeTypeNotConvertible;
constexpr tStatusCode kErrorReadChannelTypeMissing = kErrorScaledFormatNotSupported;

/// The channel-type values that name each read and write type in reports.
constexpr std::int32_t kReadTypeValues[] = {0,
                                            nQWKVRA100::kChannelTypeAnalogInput,
                                            nQWKVRA100::kChannelTypeDigitalInput,
                                            nQWKVRA100::kChannelTypeCounterInput,
                                            nQWKVRA100::kChannelTypePulseInput,
                                            nQWKVRA100::kChannelTypePulseInput};
// Selectors 4 and 5 have no output counterpart. Their 0 makes raiseMismatch leave them out of the
// allowed selectors, so a write with selector 4 is reported as the plain number 4 beside 0, 1, 2
// and 3.
constexpr std::int32_t kWriteTypeValues[] = {0,
                                             nQWKVRA100::kChannelTypeAnalogOutput,
                                             nQWKVRA100::kChannelTypeDigitalOutput,
                                             nQWKVRA100::kChannelTypeCounterOutput,
                                             0,
                                             0};

std::int32_t typeValue(const std::int32_t (&values)[kChannelListCount], std::uint32_t type) {
  return type < kChannelListCount ? values[type] : 0;
}

/// The stream runtime's reader or writer of the primitive, from control 257, which answers with the
/// address of that face.
template <class tFace>
tFace* fetchTransferFace(nQWMEL200::iTaskFacade& facade, std::uint32_t primitiveID, tStatus2& status) {
  std::uint8_t bytes[8] = {};
  nQWHXT100::tFixedSizeControlParameterBlock reply(bytes, sizeof bytes);
  const nQWHXT100::tControlOperation request{primitiveID, nQWMSRL100::kControlGetTransferStrategy};
  facade.executeControl(&request, nullptr, &reply, status);
  // Checked before the cast, so a refused request gives null rather than a pointer made from the
  // empty reply.
  if (status.isFatal()) return nullptr;
  return reinterpret_cast<tFace*>(static_cast<std::uintptr_t>(reply.readU64(status)));
}

/// A selector that names no channel type of the side is reported as the number that was passed, beside
/// the selectors that the side takes, rather than as a channel type that it does not mean.
void raiseMismatch(tStatusCode code, const std::int32_t (&values)[kChannelListCount], std::uint32_t type,
                   const tScalingExpert& expert, tStatus2& status) {
  std::vector<std::int32_t> present;
  std::vector<std::uint32_t> selectors{0};
  for (std::uint32_t t = 1; t < kChannelListCount; ++t) {
    // A selector without a value on this side is not offered. The others are offered even when the
    // task has no such channel, and only those with a non-empty list count as present.
    if (values[t] == 0) continue;
    selectors.push_back(t);
    if (!expert.getChannelList(t).empty()) present.push_back(values[t]);
  }
  const tEnumProperty presentTypes{kAttrChannelType, std::span<const std::int32_t>(present)};
  if (std::find(selectors.begin(), selectors.end(), type) == selectors.end())
    return raise(status, code,
                 {{kUsageRequestedValue, type},
                  {kUsageAllowedValues, std::span<const std::uint32_t>(selectors)},
                  {kUsagePresentChannelTypes, presentTypes}});
  raise(status, code,
        {{kUsageRequestedChannelType, tEnumProperty{kAttrChannelType, typeValue(values, type)}},
         {kUsagePresentChannelTypes, presentTypes}});
}

bool reservedName(std::string_view name) {
  for (const char* reserved :
       {kPropertyChannelName, kPropertyUnitDescription, kPropertyDBReference, kPropertyLineNames})
    if (name == reserved) return true;
  return false;
}

template <class T>
std::map<std::string, T>& mapOf(tChannelAttributes& record) {
  if constexpr (std::is_same_v<T, std::uint32_t>)
    return record.customU32;
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return record.customI32;
  else if constexpr (std::is_same_v<T, double>)
    return record.customF64;
  else
    return record.customText;
}

// Looks through the three maps that do not belong to T. With the check in _setProperty this keeps
// a name in at most one map of a record, so writeChannelProperties does not send one name twice as
// different kinds.
template <class T>
bool heldAsAnotherKind(const tChannelAttributes& record, const std::string& name) {
  auto holds = [&](const auto& map) { return map.count(name) != 0; };
  return (!std::is_same_v<T, std::uint32_t> && holds(record.customU32)) ||
         (!std::is_same_v<T, std::int32_t> && holds(record.customI32)) ||
         (!std::is_same_v<T, double> && holds(record.customF64)) ||
         (!std::is_same_v<T, std::string> && holds(record.customText));
}

}  // namespace

tInputScalingExpert::tInputScalingExpert()
    : tScalingExpert(kAttrChannelsToRead),
      _waveformAttributes(kAttrWaveformAttributes, *std::make_unique<tStatus2>()) {}

// Returns 0 for the waveform setting because nothing has to be applied when it changes: prepare
// and deliversProperties read its value when they need it.
std::uint32_t tInputScalingExpert::commit(nQWMEL200::iAttribute& attribute, tStatus2& status) {
  if (&attribute == &_waveformAttributes) return 0;
  return tScalingExpert::commit(attribute, status);
}

void tInputScalingExpert::initialize(nQWMEL200::iTaskFacade& facade, const iPrimitiveIDToStreamIDMap& streams,
                                     tStatus2& status) {
  if (status.isFatal()) return;
  _waveformAttributes.setOwner(&facade);
  _waveformAttributes.setDefaultValue(kWaveformAttributesWithProperties, status);
  _waveformAttributes.setCommittalStrategy(this);
  tScalingExpert::initialize(facade, streams, status);
}

nQWMEL200::iAttribute* tInputScalingExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (id == kAttrWaveformAttributes) return &_waveformAttributes;
  return tScalingExpert::getAttribute(id, status);
}

// The selection is brought up to date first, then the reader is fetched from the primitive that
// reads go through, which may be the compression or logging stage. On failure _reader ends up
// null, which reportReadChannelTypeMismatch takes as a task without input.
void tInputScalingExpert::reserve(tStatus2& status) {
  if (status.isFatal() || !hasChannels()) return;
  updateSelection(status);
  const std::uint32_t primitive = _readablePrimitiveID();
  _reader = fetchTransferFace<nQWMSRL100::iInputTransferStrategy>(*_facade, primitive, status);
}

// Forgets the reader without deleting it: the object belongs to the stream runtime, and getReader
// gives null from here on.
void tInputScalingExpert::release(tStatus2&) { _reader = nullptr; }

void tInputScalingExpert::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  if (_loggingEnabled()) {
    // The coerced value is used, so a retrieval strategy has to run first to bring it up to date.
    // The flag is written before the base prepare, because that call hands the logging settings to
    // the facade.
    if (_waveformAttributes.getRetrievalStrategy()) _waveformAttributes._invokeRetrievalStrategy(status);
    if (!status.isFatal())
      _loggingSettings()->_isOnDemandWriteEnabled =
          _waveformAttributes.getCoercedValue() != kWaveformAttributesTimingOnly ? 1 : 0;
  }
  tScalingExpert::prepare(status);
}

bool tInputScalingExpert::deliversProperties() const {
  return _waveformAttributes.getUserDesiredValue() == kWaveformAttributesWithProperties;
}

// Positions count within the current list and are not channel indices: with the list {2, 0},
// position 0 gets t0 plus the offset of channel 2. The UTF-8 sink wins when both are set, and
// without a list nothing is written. The list is kept as a pointer, so it has to outlive these
// calls.
void tInputScalingExpert::setT0(const tSSTimeAbsolute& t0, tStatus2& status) {
  if (!_currentList) return;
  const auto& records = getChannelRecords();
  for (std::uint32_t position = 0; position < _currentList->size(); ++position) {
    const tSSTimeAbsolute start = t0 + records[(*_currentList)[position]]->startTimeOffset;
    if (_currentUtf8)
      _currentUtf8->setT0(position, start, status);
    else if (_currentWide)
      _currentWide->setT0(position, start, status);
  }
}

void tInputScalingExpert::setDT(const tSSTimeValue& dT, tStatus2& status) {
  if (!_currentList) return;
  for (std::uint32_t position = 0; position < _currentList->size(); ++position) {
    if (_currentUtf8)
      _currentUtf8->setDT(position, dT, status);
    else if (_currentWide)
      _currentWide->setDT(position, dT, status);
  }
}

// Stores one value in the record of each target; an empty channel list means all records, those of
// removed channels included. Names are resolved before the first record is touched, so an unknown
// one changes nothing. The values reach the caller later, through writeChannelProperties.
template <class T>
void tInputScalingExpert::_setProperty(const nQWMEL200::tNameList& channels, const char* name, const T& value,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  // A null name becomes an empty text, which then fails the prefix check and is refused as
  // invalid.
  const std::string_view text = name ? name : "";
  if (reservedName(text) || !text.starts_with(kCustomPropertyPrefix))
    return raise(status, kErrorCustomPropertyNameInvalid);
  std::vector<std::uint32_t> targets;
  if (!channels.empty()) {
    for (const auto& channel : channels) {
      const std::uint32_t index = findChannel(channel, status);
      if (status.isFatal()) return;
      targets.push_back(index);
    }
  } else {
    // With no channel there is nothing to attach the property to, so the call is refused with an
    // empty channel name instead of passing silently.
    if (getChannelRecords().empty())
      return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, std::u16string()}});
    for (std::uint32_t index = 0; index < getChannelRecords().size(); ++index) targets.push_back(index);
  }
  const std::string key(text);
  for (std::uint32_t index : targets) {
    tChannelAttributes& record = *getChannelRecords()[index];
    if (heldAsAnotherKind<T>(record, key)) return raise(status, kErrorPropertyHeldAsAnotherKind);
    // A property set again takes the new value.
    mapOf<T>(record)[key] = value;
    record.hasCustomProperties = 1;
  }
}

void tInputScalingExpert::setU32Property(const nQWMEL200::tNameList& channels, const char* name,
                                         std::uint32_t value, tStatus2& status) {
  _setProperty(channels, name, value, status);
}

void tInputScalingExpert::setI32Property(const nQWMEL200::tNameList& channels, const char* name,
                                         std::int32_t value, tStatus2& status) {
  _setProperty(channels, name, value, status);
}

void tInputScalingExpert::setDoubleProperty(const nQWMEL200::tNameList& channels, const char* name,
                                            double value, tStatus2& status) {
  _setProperty(channels, name, value, status);
}

void tInputScalingExpert::setStringProperty(const nQWMEL200::tNameList& channels, const char* name,
                                            const char* value, tStatus2& status) {
  // The value is wrapped in std::string so that the template stores it in the text map; a null
  // value is kept as empty text.
  _setProperty(channels, name, std::string(value ? value : ""), status);
}

void tInputScalingExpert::getSelectedChannelTypes(std::vector<std::uint32_t>& types, tStatus2& status) {
  if (status.isFatal()) return;
  const tChannelList& list = getChannelList(0);
  // Appends in selection order and keeps what the vector already held, so a caller who wants only
  // this task's types passes it in empty.
  types.reserve(types.size() + list.size());
  for (std::uint32_t index : list)
    types.push_back(static_cast<std::uint32_t>(getChannelRecords()[index]->type));
}

void tInputScalingExpert::reportReadChannelTypeMismatch(std::uint32_t type, std::uint64_t& readCount,
                                                        tStatus2& status) {
  // The count is cleared even when the call arrives with a failed status, so the caller does not
  // take an old number for samples read.
  readCount = 0;
  if (status.isFatal()) return;
  if (!_reader) return raise(status, kErrorTaskHasNoInput);
  raiseMismatch(kErrorReadChannelTypeMissing, kReadTypeValues, type, *this, status);
}

namespace {

/// Passes everything to the chain below; a failure of its own scale names the channel.
class tChannelNamingScaler final : public nQWMSRL100::tReferenceCountingScaler {
  QW_CLASS(tChannelNamingScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  tChannelNamingScaler(const tCaseInsensitiveWString& name, nQWMSRL100::iScaler* chain, tStatus2& status)
      : _name(name.str()), _chain(chain, status) {}

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override {
    return _chain->isScaledDataFormatSupported(format, status);
  }
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override {
    return _chain->getScaledDataWidth(format, status);
  }
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override {
    // A failure that was there before this stage ran belongs to something else, for instance an
    // earlier channel's scaler, and must not be given this channel's name.
    const bool failedBefore = status.isFatal();
    _chain->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);
    if (!failedBefore && status.isFatal())
      nQWKVRF100::addChannelNameReportItem(status.editDescription(), _name);
  }
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override {
    return _chain->setMask(streamIndex, mask, status);
  }
  /// A pulse train's raw samples hold tick counts that go to the device as they are: they are held
  /// against what the counter can count, as written ticks are.
  bool verifyRaw(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides, std::uint64_t count,
                 tStatus2& status) {
    // Only a pulse-train scaler has something to check; for another kind of chain the cast gives
    // null and the raw samples pass.
    auto* pulses =
        nQWOBK100::classCast<nQWKVRF100::nQWSMCU100::tOutputCounterPulseTrainUpdateScaler>(_chain.get());
    if (!pulses || pulses->verifyRaw(streamBuffers, sampleStrides, count, status)) return true;
    nQWKVRF100::addChannelNameReportItem(status.editDescription(), _name);
    return false;
  }

 private:
  std::u16string _name;
  nQWMSRL100::tScaler _chain;
};

QW_DEFINE_CLASS(tChannelNamingScaler);

}  // namespace

bool tOutputScalingExpert::verifyRaw(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                     std::uint64_t count, tStatus2& status) const {
  // Stops at the first channel that fails, so the report names that one. A scaler that is not a
  // naming stage is passed over, which makes the check depend on _chainOf having wrapped it.
  for (const nQWMSRL100::tScaler& scaler : getScalers()) {
    if (status.isFatal()) return false;
    auto* named = nQWOBK100::classCast<tChannelNamingScaler>(scaler.get());
    if (named && !named->verifyRaw(streamBuffers, sampleStrides, count, status)) return false;
  }
  return status.isNotFatal();
}

// Called by configureChannel before the scaler is put in its slot. When memory runs out it hands
// back the bare chain with a failed status, and the caller then stops before storing it.
nQWMSRL100::iScaler* tOutputScalingExpert::_chainOf(const tCaseInsensitiveWString& name,
                                                    nQWMSRL100::iScaler* made, tStatus2& status) {
  if (status.isFatal()) return made;
  try {
    return new tChannelNamingScaler(name, made, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return made;
  }
}

void tOutputScalingExpert::reserve(tStatus2& status) {
  if (status.isFatal() || !hasChannels()) return;
  updateSelection(status);
  // The writer comes straight from the transfer primitive; unlike reads, writes do not go by
  // _readablePrimitiveID.
  _writer = fetchTransferFace<nQWMSRL100::iOutputTransferStrategy>(*_facade, _transferPrimitiveID, status);
}

void tOutputScalingExpert::release(tStatus2&) { _writer = nullptr; }

void tOutputScalingExpert::reportWriteChannelTypeMismatch(std::uint32_t type, std::uint64_t& writeCount,
                                                          tStatus2& status) {
  writeCount = 0;
  if (status.isFatal()) return;
  if (!_writer) return raise(status, type == 3 ? kErrorTaskHasNoCounterOutput : kErrorTaskHasNoOutput);
  raiseMismatch(kErrorWriteChannelTypeMissing, kWriteTypeValues, type, *this, status);
}

}  // namespace nQWMSEL200
