#include <algorithm>
#include <array>
#include <span>

#include "qwkvra/attributes/readWrite.h"
#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmsel/experts/tStreamExpert.h"
#include "qwmsrl/scaling/iScalingStrategy.h"
#include "qwmsrl/transfer/tTransferStrategies.h"
#include "qwsmcu/core/iScaler.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;

namespace {

/// The later attributes interface over an earlier one, for the length of one read: timing and string
/// properties go through, typed properties are dropped.
class tMultiChannelStreamAttributes2Adapter final : public iMultiChannelStreamAttributes2 {
  QW_CLASS(tMultiChannelStreamAttributes2Adapter, iMultiChannelStreamAttributes2)
 public:
  explicit tMultiChannelStreamAttributes2Adapter(iMultiChannelStreamAttributes& inner) : _inner(inner) {}
  void setT0(std::uint32_t position, const tSSTimeAbsolute& t0, tStatus2& status) override {
    _inner.setT0(position, t0, status);
  }
  void setDT(std::uint32_t position, const tSSTimeAbsolute& dT, tStatus2& status) override {
    _inner.setDT(position, dT, status);
  }
  void setStringProperty(std::uint32_t position, const std::string& name, const std::string& value,
                         tStatus2& status) override {
    _inner.setStringProperty(position, name, value, status);
  }
  void setDoubleProperty(std::uint32_t, const std::string&, const double&, tStatus2&) override {}
  void setU32Property(std::uint32_t, const std::string&, std::uint32_t, tStatus2&) override {}
  void setI32Property(std::uint32_t, const std::string&, std::int32_t, tStatus2&) override {}

 private:
  iMultiChannelStreamAttributes& _inner;
};

void replaceCountMismatch(tStatus2& status, tStatusCode replacement) {
  if (status.code == kErrorChannelCountMismatch) {
    nQWKVRF100::clearStatus(status);
    raise(status, replacement);
  }
}

std::uint32_t scaledWidthAt(const tScalingExpert& expert, std::uint32_t type, std::uint32_t position,
                            tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return 0;
  const auto& list = expert.getChannelList(type);
  if (position >= list.size()) {
    raise(status, kErrorInvalidArgument);
    return 0;
  }
  const auto& scaler = expert.getScalers()[list[position]];
  return scaler ? scaler->getScaledDataWidth(format, status) : 0;
}

std::uint32_t scaledWidthOf(const tScalingExpert& expert, const tCaseInsensitiveWString& name,
                            tScaledDataFormat format, tStatus2& status) {
  const std::uint32_t index = expert.findChannel(name, status);
  if (status.isFatal()) return 0;
  const auto& scaler = expert.getScalers()[index];
  // A removed channel has no scaler: it is not one that the task reads or writes.
  if (!scaler) {
    raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
    return 0;
  }
  return scaler->getScaledDataWidth(format, status);
}

/// Every format that a scaler may deliver.
constexpr tScaledDataFormat kScaledFormats[] = {
    nQWMSRL100::kFormatF64,
    nQWMSRL100::kFormatPortU8,
    nQWMSRL100::kFormatPortU16,
    nQWMSRL100::kFormatPortU32,
    nQWMSRL100::kFormatRawI16,
    nQWMSRL100::kFormatRawU16,
    nQWMSRL100::kFormatRawI32,
    nQWMSRL100::kFormatRawU32,
    nQWMSRL100::kFormatPulseDutyFrequency,
    nQWMSRL100::kFormatPulseHighLowTime,
    nQWMSRL100::kFormatPulseTicks,
    nQWMSRL100::kFormatTimestamp,
    nQWMSRL100::kFormat64Bit,
    nQWMSRL100::kFormatLines,
    nQWMSRL100::kFormatWaveformLines,
};

/// The refusals of a scaler that leave the caller's values unwritten.
bool wroteNothing(const tStatus2& status) {
  return status.code == kErrorScaledFormatNotSupported || status.code == kErrorRawFormatTooNarrowToRead;
}

/// The streams of a read: how many, and the bytes of the widest sample frame.
struct tStreamShape {
  std::size_t streams = 0;
  std::uint32_t frameBytes = 0;
};

/// True when the scaler delivers (or, for an output, takes) values of the format. Some input chains claim a
/// format and then refuse it when they scale (the analog leaves and the 64-bit format), so for a read
/// (`shape` given) a claimed format is tried on no samples too: a refusal there would otherwise come only
/// after the read took its samples from the buffer. An output chain is not tried; one that refuses a
/// claimed format does so before it writes anything. A trial that fails otherwise (a port wider than the
/// format) is handed to `refusal`, when given, and the scaler counts as delivering.
bool delivers(nQWMSRL100::iScaler& scaler, tScaledDataFormat format, const tStreamShape* shape,
              tStatus2& status, tStatus2* refusal = nullptr) {
  if (!scaler.isScaledDataFormatSupported(format, status)) return false;
  if (!shape) return true;
  // Every stream's buffer is one frame of zeros, of which the trial takes no sample.
  constexpr std::size_t kMostStreams = 64, kLargestFrame = 4096;
  if (shape->streams > kMostStreams || shape->frameBytes > kLargestFrame) return true;
  static const std::array<std::uint8_t, kLargestFrame> zeros{};
  static const std::array<std::uint8_t*, kMostStreams> buffers = [] {
    std::array<std::uint8_t*, kMostStreams> each;
    each.fill(const_cast<std::uint8_t*>(zeros.data()));
    return each;
  }();
  static const std::array<std::uint32_t, kMostStreams> strides{};
  std::uint8_t value[16] = {};
  tStatus2 trial;
  scaler.scale(value, sizeof value, buffers.data(), strides.data(), 0, 0, format, trial);
  if (wroteNothing(trial)) return false;
  if (refusal && trial.isFatal()) nQWKVRF100::merge(*refusal, trial);
  return true;
}

/// True, with -200525, when a channel of the read (or the write, without `shape`) delivers or takes no
/// values in the format of the sink: the report names the first such channel, the format and the formats
/// that its scaler knows; or with the scaler's own report when it refuses the format on no samples. A
/// scaler that does not know a format moves nothing for it, so such a read must not run, nor such a write,
/// which would leave the device's frames as they were made, zeros.
bool refusesFormat(const tScalingExpert& expert, std::uint32_t type, tScaledDataFormat format,
                   const tStreamShape* shape, tStatus2& status) {
  const auto& list = expert.getChannelList(type);
  for (std::size_t position = 0; position < list.size(); ++position) {
    const auto& scaler = expert.getScalers()[list[position]];
    if (!scaler) continue;
    // A scaler that refuses the format on no samples refuses it on the read's samples too: the read is
    // refused with its scaler's report before it takes them.
    tStatus2 refusal;
    if (delivers(*scaler.get(), format, shape, status, &refusal)) {
      if (refusal.isNotFatal()) continue;
      nQWKVRF100::merge(status, refusal);
    } else {
      std::array<tScaledDataFormat, std::size(kScaledFormats)> supported{};
      std::size_t count = 0;
      for (tScaledDataFormat candidate : kScaledFormats)
        if (delivers(*scaler.get(), candidate, shape, status)) supported[count++] = candidate;
      nQWMSRL100::tAnalogScaler::raiseUnsupportedFormatError(
          format, std::span<const tScaledDataFormat>(supported.data(), count), status);
    }
    tStatus2 naming;
    tChannelNames names;
    expert.getChannelNames(type, names, naming);
    if (naming.isNotFatal() && position < names.size())
      nQWKVRF100::addChannelNameReportItem(status.editDescription(), names[position].str());
    return true;
  }
  return false;
}

/// Adds to a refusal of the sink's widths the first channel of the read whose values of the format are the
/// widest.
void nameWidestChannel(const tScalingExpert& expert, std::uint32_t type, tScaledDataFormat format,
                       tStatus2& status) {
  const auto& list = expert.getChannelList(type);
  std::size_t widest = 0;
  std::uint32_t widestWidth = 0;
  for (std::size_t position = 0; position < list.size(); ++position) {
    const auto& scaler = expert.getScalers()[list[position]];
    tStatus2 asking;
    const std::uint32_t width = scaler ? scaler->getScaledDataWidth(format, asking) : 0;
    if (width > widestWidth) widest = position, widestWidth = width;
  }
  tStatus2 naming;
  tChannelNames names;
  expert.getChannelNames(type, names, naming);
  if (naming.isNotFatal() && widest < names.size())
    nQWKVRF100::addChannelNameReportItem(status.editDescription(), names[widest].str());
}

QW_DEFINE_CLASS(tMultiChannelStreamAttributes2Adapter);

}  // namespace

nQWMEL200::iAttribute* tStreamExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (auto* attribute = _inputTransfer.getAttribute(id, status)) return attribute;
  return _inputScaling.getAttribute(id, status);
}

std::uint32_t tStreamExpert::getRawDataWidth(tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t width = _inputTransfer.getTotalRawDataWidth();
  if (width == 0) raise(status, kErrorTaskHasNoInput);
  return width;
}

std::uint64_t tStreamExpert::getNumberOfChannels(std::uint32_t type, tStatus2& status) {
  _inputScaling.updateSelection(status);
  return status.isFatal() ? 0 : _inputScaling.getChannelList(type).size();
}

void tStreamExpert::getChannelNames(std::uint32_t type, tChannelNames& names, tStatus2& status) {
  _inputScaling.updateSelection(status);
  _inputScaling.getChannelNames(type, names, status);
}

std::uint32_t tStreamExpert::getScaledDataWidth(const tCaseInsensitiveWString& channelName,
                                                tScaledDataFormat format, tStatus2& status) {
  return scaledWidthOf(_inputScaling, channelName, format, status);
}

std::uint32_t tStreamExpert::getScaledDataWidth(std::uint32_t type, std::uint32_t position,
                                                tScaledDataFormat format, tStatus2& status) {
  _inputScaling.updateSelection(status);
  return scaledWidthAt(_inputScaling, type, position, format, status);
}

std::uint32_t tStreamExpert::getMaxScaledDataWidth(std::uint32_t type, tScaledDataFormat format,
                                                   tStatus2& status) {
  _inputScaling.updateSelection(status);
  return status.isFatal() ? 0 : _inputScaling.getMaxScaledDataWidth(type, format, status);
}

std::uint64_t tStreamExpert::_boundToRun(std::uint64_t numberOfSamples) const {
  const std::uint64_t run = _inputTransfer.getFiniteRunLength();
  return run == 0 ? numberOfSamples : std::min(numberOfSamples, run);
}

void tStreamExpert::_reportBeyondRun(std::uint64_t numberOfSamples, std::uint64_t readCount,
                                     tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 reading;
  auto* position = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
      _inputTransfer.getAttribute(kAttrReadPosition, reading));
  auto* relativeTo = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(
      _inputTransfer.getAttribute(kAttrReadRelativeTo, reading));
  auto* offset = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int64_t>>(
      _inputTransfer.getAttribute(kAttrReadOffset, reading));
  if (position && position->getRetrievalStrategy()) position->_invokeRetrievalStrategy(reading);
  const std::uint64_t reached = position ? position->getCoercedValue() : readCount;
  raise(status, kErrorReadPastEnd,
        {{kUsageRequestedReadPosition, reached + (numberOfSamples - readCount)},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadRelativeTo}},
         {kUsageAttributeValue,
          nQWKVRF100::tEnumProperty{kAttrReadRelativeTo, relativeTo ? relativeTo->getCoercedValue() : 0}},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadOffset}},
         {kUsageAttributeValue, offset ? offset->getCoercedValue() : 0}});
}

template <class tWide, class tUtf8>
void tStreamExpert::_read(std::uint32_t type, std::uint64_t numberOfSamples,
                          nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount, tWide* wide,
                          tUtf8* utf8, tStatus2& status) {
  readCount = 0;
  if (status.isFatal()) return;
  const auto& list = _inputScaling.getChannelList(type);
  if (list.empty()) return _inputScaling.reportReadChannelTypeMismatch(type, readCount, status);
  auto* reader = _inputScaling.getReader();
  if (!reader) return raise(status, kErrorTaskHasNoInput);
  const tStreamShape shape{_inputTransfer.getStreamCount(), _inputTransfer.getTotalRawDataWidth()};
  if (refusesFormat(_inputScaling, type, sink.getScaledDataFormat(status), &shape, status)) return;
  sink.setChannelIDVtr(list, status);
  sink.setScalerVtr(_inputScaling.getScalers(), status);
  // The sink's elements are narrower than the values of a channel: reading would write past them.
  if (status.code == kErrorScaledWidthMismatch)
    return nameWidestChannel(_inputScaling, type, sink.getScaledDataFormat(status), status);
  _inputScaling.setCurrent(&list, wide, utf8);
  const bool attributed = wide || utf8;
  // The caller's array is laid out for the count read, so a count that no run can fill is bounded first.
  // The completion hears the count asked for all the same.
  const std::uint64_t count = _boundToRun(numberOfSamples);
  readCount = reader->readScaled(count, sink, attributed ? &_inputScaling : nullptr, status);
  if (wroteNothing(status)) readCount = 0;
  sink.endScaling(numberOfSamples, readCount, status);
  if (count < numberOfSamples) {
    // The stream told of the position that the bounded count reached; the report gives the caller's.
    if (status.code == kErrorReadPastEnd) nQWKVRF100::clearStatus(status);
    _reportBeyondRun(numberOfSamples, readCount, status);
  }
  if (_inputScaling.deliversProperties()) {
    if (utf8)
      _inputScaling.writeChannelProperties(list, *utf8, status);
    else if (wide)
      _inputScaling.writeChannelProperties(list, *wide, status);
  }
  replaceCountMismatch(status, kErrorReadChannelCountMismatch);
}

void tStreamExpert::read(std::uint32_t type, std::uint64_t numberOfSamples,
                         nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount,
                         iMultiChannelStreamAttributes* attributes, tStatus2& status) {
  if (!attributes)
    return _read(type, numberOfSamples, sink, readCount,
                 static_cast<iMultiChannelStreamAttributes2*>(nullptr),
                 static_cast<iMultiChannelStreamAttributesUtf8*>(nullptr), status);
  tMultiChannelStreamAttributes2Adapter adapter(*attributes);
  _read(type, numberOfSamples, sink, readCount, static_cast<iMultiChannelStreamAttributes2*>(&adapter),
        static_cast<iMultiChannelStreamAttributesUtf8*>(nullptr), status);
  // The adapter lives only for this read.
  _inputScaling.setCurrent(&_inputScaling.getChannelList(type), nullptr, nullptr);
}

void tStreamExpert::read(std::uint32_t type, std::uint64_t numberOfSamples,
                         nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount,
                         iMultiChannelStreamAttributes2* attributes, tStatus2& status) {
  _read(type, numberOfSamples, sink, readCount, attributes,
        static_cast<iMultiChannelStreamAttributesUtf8*>(nullptr), status);
}

void tStreamExpert::read(std::uint32_t type, std::uint64_t numberOfSamples,
                         nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount,
                         iMultiChannelStreamAttributesUtf8* attributes, tStatus2& status) {
  _read(type, numberOfSamples, sink, readCount, static_cast<iMultiChannelStreamAttributes2*>(nullptr),
        attributes, status);
}

void tStreamExpert::readRaw(std::uint64_t numberOfSamples, void* destination, std::uint64_t& readCount,
                            iMultiChannelStreamAttributes2*, tStatus2& status) {
  readCount = 0;
  if (status.isFatal()) return;
  auto* reader = _inputScaling.getReader();
  if (!reader) return raise(status, kErrorTaskHasNoInput);
  if (!destination && numberOfSamples) return raise(status, kErrorNullPointer);
  const std::uint64_t count = _boundToRun(numberOfSamples);
  readCount = reader->readUnscaled(count, destination, nullptr, status);
  if (count < numberOfSamples) _reportBeyondRun(numberOfSamples, readCount, status);
}

std::uint32_t tStreamExpert::getRawScanSize(tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t compressed = _inputScaling.getCompressedScanSize();
  return compressed ? compressed : 8 * getRawDataWidth(status);
}

std::uint64_t tStreamExpert::getDefaultReadCount(tStatus2& status) {
  if (status.isFatal()) return 0;
  if (_inputTransfer.getPendingReadError() != 0) raise(status, _inputTransfer.getPendingReadError());
  if (_inputTransfer.getDefaultReadCount() != -1) {
    auto& setting = _inputTransfer.getReadSetting4629();
    if (_inputTransfer.isFiniteRead() && setting.getRetrievalStrategy())
      setting._invokeRetrievalStrategy(status);
    if (!(_inputTransfer.isFiniteRead() && setting.getCoercedValue() != 0))
      return static_cast<std::uint64_t>(_inputTransfer.getDefaultReadCount());
  }
  auto& available = _inputTransfer.getAvailableSamples();
  tStatus2 refresh;
  if (available.getRetrievalStrategy()) available._invokeRetrievalStrategy(refresh);
  return refresh.isFatal() ? 0 : available.getCoercedValue();
}

template <class tAttributes>
void tStreamExpert::_writeProperties(std::uint32_t type, tAttributes* attributes, tStatus2& status) {
  const auto& list = _inputScaling.getChannelList(type);
  if (list.empty()) return;
  if constexpr (std::is_same_v<tAttributes, iMultiChannelStreamAttributesUtf8>)
    _inputScaling.setCurrent(&list, nullptr, attributes);
  else
    _inputScaling.setCurrent(&list, attributes, nullptr);
  if (attributes && _inputScaling.deliversProperties())
    _inputScaling.writeChannelProperties(list, *attributes, status);
  replaceCountMismatch(status, kErrorReadChannelCountMismatch);
}

void tStreamExpert::writeChannelProperties(std::uint32_t type, iMultiChannelStreamAttributes2* attributes,
                                           tStatus2& status) {
  _writeProperties(type, attributes, status);
}

void tStreamExpert::writeChannelProperties(std::uint32_t type, iMultiChannelStreamAttributesUtf8* attributes,
                                           tStatus2& status) {
  _writeProperties(type, attributes, status);
}

void tStreamExpert::getSelectedChannelTypes(std::vector<std::uint32_t>& types, tStatus2& status) {
  _inputScaling.updateSelection(status);
  _inputScaling.getSelectedChannelTypes(types, status);
}

// ---- the write side

nQWMEL200::iAttribute* tStreamWriterSide::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (auto* attribute = _expert._outputTransfer.getAttribute(id, status)) return attribute;
  return _expert._outputScaling.getAttribute(id, status);
}

std::uint32_t tStreamWriterSide::getRawDataWidth(tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t width = _expert._outputTransfer.getTotalRawDataWidth();
  if (width == 0) raise(status, kErrorTaskHasNoOutput);
  return width;
}

std::uint64_t tStreamWriterSide::getNumberOfChannels(std::uint32_t type, tStatus2& status) {
  _expert._outputScaling.updateSelection(status);
  return status.isFatal() ? 0 : _expert._outputScaling.getChannelList(type).size();
}

void tStreamWriterSide::getChannelNames(std::uint32_t type, tChannelNames& names, tStatus2& status) {
  _expert._outputScaling.updateSelection(status);
  _expert._outputScaling.getChannelNames(type, names, status);
}

std::uint32_t tStreamWriterSide::getScaledDataWidth(const tCaseInsensitiveWString& channelName,
                                                    tScaledDataFormat format, tStatus2& status) {
  return scaledWidthOf(_expert._outputScaling, channelName, format, status);
}

std::uint32_t tStreamWriterSide::getScaledDataWidth(std::uint32_t type, std::uint32_t position,
                                                    tScaledDataFormat format, tStatus2& status) {
  _expert._outputScaling.updateSelection(status);
  return scaledWidthAt(_expert._outputScaling, type, position, format, status);
}

std::uint32_t tStreamWriterSide::getMaxScaledDataWidth(std::uint32_t type, tScaledDataFormat format,
                                                       tStatus2& status) {
  _expert._outputScaling.updateSelection(status);
  return status.isFatal() ? 0 : _expert._outputScaling.getMaxScaledDataWidth(type, format, status);
}

void tStreamWriterSide::write(std::uint32_t type, std::uint64_t numberOfSamples,
                              nQWMSRL100::iScalingStrategy& sink, std::uint64_t& writeCount,
                              tStatus2& status) {
  writeCount = 0;
  if (status.isFatal()) return;
  auto& scaling = _expert._outputScaling;
  const auto& list = scaling.getChannelList(type);
  if (list.empty()) return scaling.reportWriteChannelTypeMismatch(type, writeCount, status);
  auto* writer = scaling.getWriter();
  if (!writer) return raise(status, kErrorTaskHasNoOutput);
  if (refusesFormat(scaling, type, sink.getScaledDataFormat(status), nullptr, status)) return;
  sink.setChannelIDVtr(list, status);
  sink.setScalerVtr(scaling.getScalers(), status);
  writeCount = writer->writeScaled(numberOfSamples, sink, status);
  replaceCountMismatch(status, kErrorWriteChannelCountMismatch);
}

void tStreamWriterSide::writeRaw(std::uint64_t numberOfSamples, const void* source, std::uint64_t& writeCount,
                                 tStatus2& status) {
  writeCount = 0;
  if (status.isFatal()) return;
  auto& scaling = _expert._outputScaling;
  auto* writer = scaling.getWriter();
  if (!writer) return raise(status, kErrorTaskHasNoOutput);
  if (!source && numberOfSamples) return raise(status, kErrorNullPointer);
  // Nothing is written unless every stream's block holds samples that the device can generate.
  const auto* streams = dynamic_cast<const nQWMSRL100::tStreamTransferStrategyBase*>(writer);
  if (source && streams && !streams->getBytesPerSample().empty()) {
    const std::vector<std::uint32_t>& strides = streams->getBytesPerSample();
    std::vector<std::uint8_t*> blocks(strides.size());
    auto* bytes = static_cast<std::uint8_t*>(const_cast<void*>(source));
    for (std::uint32_t i = 0; i < blocks.size(); ++i)
      blocks[i] = bytes + streams->blockStart(i, numberOfSamples);
    if (!scaling.verifyRaw(blocks.data(), strides.data(), numberOfSamples, status)) return;
  }
  writeCount = writer->writeUnscaled(numberOfSamples, source, status);
}

}  // namespace nQWMSEL200
