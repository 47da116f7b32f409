#pragma once

/// The three kinds of stage that sit above a leaf: an input stage that transforms its input's values in
/// place, an output stage that converts the caller's values in blocks before handing them down, and a
/// stage that combines several inputs. A stage owns its inputs and destroys them with itself, whatever
/// their reference counts. A stage without an input (one made by class name has none) refuses every
/// request with -50004.

#include <algorithm>
#include <array>
#include <cstdint>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/iScaler.h"
#include "qwsmcu/core/iWriteableScale.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::iScaler;
using nQWMSRL100::tScaledDataFormat;

/// The most values that a stage converts or combines at a time, in a local array.
inline constexpr std::uint64_t kStageBlockSize = 1024;

/// A stage over one input, given by the factory through setInputScaler.
template <class Base>
class tSingleInputStage : public Base {
 public:
  ~tSingleInputStage() override { delete _input; }

  /// Stores the input when the status holds no error; takes no reference and releases no earlier input.
  virtual void setInputScaler(iScaler* input, tStatus2& status) {
    if (status.isNotFatal()) _input = input;
  }
  virtual iScaler* getInputScaler() { return _input; }

  /// The input's answer.
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override {
    return _hasInput(status) && _input->isScaledDataFormatSupported(format, status);
  }

  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override {
    if (status.isFatal() || !_hasInput(status)) return 0;
    return _input->setMask(streamIndex, mask, status);
  }

 protected:
  /// False, with -50004 unless the status holds an error, when there is no input.
  bool _hasInput(tStatus2& status) const {
    if (_input) return true;
    raise(status, kErrorMissingObject);
    return false;
  }

  /// The input's scale ID, or kNoScale after reporting an input that cannot be described.
  tScaleID _describeInput(iScaleWriter& writer, tStatus2& status) const {
    auto* writeable = dynamic_cast<iWriteableScale*>(_input);
    if (!writeable) {
      writer.reportUnsupportedScale(status);
      return kNoScale;
    }
    return writeable->writeScale(writer, status);
  }
  bool _isInputWriteable() const { return dynamic_cast<iWriteableScale*>(_input) != nullptr; }

  iScaler* _input = nullptr;
};

/// An input stage: its input writes the values into the caller's data, then the stage transforms them
/// where they lie.
template <class Base>
class tInPlaceInputStage : public tSingleInputStage<Base> {
 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override {
    if (status.isFatal() || !this->_hasInput(status)) return;
    this->_input->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);
    _transform(static_cast<std::uint8_t*>(data), dataStride, count, format, status);
  }

 protected:
  /// Replaces the `count` values at `data`, `dataStride` bytes apart, that the input has just written.
  /// Called whatever the input reported; each stage decides what an error of its input means.
  virtual void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                          tScaledDataFormat format, tStatus2& status) = 0;
};

/// An output stage: the caller's doubles are converted in blocks into a local array, and each block goes
/// down to the input; every other format passes down unchanged.
template <class Base>
class tBlockwiseOutputStage : public tSingleInputStage<Base> {
 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override {
    if (status.isFatal() || !this->_hasInput(status)) return;
    if (format != nQWMSRL100::kFormatF64) {
      this->_input->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);
      return;
    }
    const auto* values = static_cast<const std::uint8_t*>(data);
    double block[kStageBlockSize];
    for (std::uint64_t done = 0; done < count;) {
      const std::uint64_t n = std::min(count - done, kStageBlockSize);
      tStatus2 blockStatus;
      const std::uint64_t ready =
          _convertBlock(values + done * dataStride, dataStride, block, n, blockStatus);
      if (ready > 0) {
        const bool failedBefore = status.isFatal();
        this->_input->scale(block, sizeof(double), streamBuffers, sampleStrides, firstSample + done, ready,
                            nQWMSRL100::kFormatF64, status);
        if (!failedBefore && status.isFatal())
          _nameRefusedValue(values + done * dataStride, dataStride, block, ready, status);
      }
      merge(status, blockStatus);
      if (ready < n || status.isFatal()) return;
      done += n;
    }
  }

 protected:
  /// Converts up to `n` values at `values`, `stride` bytes apart, into `block`, and returns how many lead
  /// the block before the first that must not be written; an error for that value goes to `blockStatus`,
  /// and is merged after the leading values were written.
  virtual std::uint64_t _convertBlock(const std::uint8_t* values, std::uint32_t stride, double* block,
                                      std::uint64_t n, tStatus2& blockStatus) = 0;
  /// After a stage below refused a value of `block`: the stage names what it was given for that value.
  virtual void _nameRefusedValue(const std::uint8_t*, std::uint32_t, const double*, std::uint64_t,
                                 tStatus2&) {}
};

/// A stage over several inputs, all given at creation.
template <class Base, std::size_t N>
class tCombiningStage : public Base {
 public:
  ~tCombiningStage() override {
    for (iScaler* input : _inputs) delete input;
  }

  /// Every input is asked, in order; the results are ORed.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override {
    if (status.isFatal() || !_haveInputs(status)) return 0;
    std::uint32_t marked = 0;
    for (iScaler* input : _inputs) marked |= input->setMask(streamIndex, mask, status);
    return marked;
  }

  void setInput(std::size_t which, iScaler* input) { _inputs[which] = input; }
  iScaler* getInput(std::size_t which) const { return _inputs[which]; }

 protected:
  bool _haveInputs(tStatus2& status) const {
    if (std::all_of(_inputs.begin(), _inputs.end(), [](iScaler* input) { return input != nullptr; }))
      return true;
    raise(status, kErrorMissingObject);
    return false;
  }

  /// Describes every input in order and hands their IDs to `create`; when one cannot be described, the
  /// writer reports it and nothing is described.
  template <class F>
  tScaleID _describeWith(iScaleWriter& writer, tStatus2& status, F&& create) const {
    std::array<std::size_t, N> order;
    for (std::size_t k = 0; k < N; ++k) order[k] = k;
    return _describeWith(writer, status, order, create);
  }
  /// The same with the inputs described in `order`; `create` gets their IDs in that order.
  template <class F>
  tScaleID _describeWith(iScaleWriter& writer, tStatus2& status, const std::array<std::size_t, N>& order,
                         F&& create) const {
    std::array<iWriteableScale*, N> writeable{};
    for (std::size_t k = 0; k < N; ++k) {
      writeable[k] = dynamic_cast<iWriteableScale*>(_inputs[order[k]]);
      if (!writeable[k]) {
        writer.reportUnsupportedScale(status);
        return kNoScale;
      }
    }
    std::array<tScaleID, N> ids{};
    for (std::size_t k = 0; k < N; ++k) ids[k] = writeable[k]->writeScale(writer, status);
    return create(ids);
  }

  std::array<iScaler*, N> _inputs{};
};

}  // namespace nQWKVRF100::nQWSMCU100
