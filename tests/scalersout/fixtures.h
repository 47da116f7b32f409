/*
 * Supplies the scaler tests with raw sample memory, an owner for a scaler chain, readers for the
 * details in a status, and an inner scaler that logs what it is handed. A test builds a chain,
 * holds it in the owner and calls `scale` on it, either with the buffers and strides of a stream
 * or with the logging scaler at the inner end. It then checks the stream's bytes, the log or the
 * report items of the status.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "qwsdxu/tStatus2Description.h"
#include "qwsmcu/core/iScaler.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace nScalerTest {

using nQWMSRL100::iScaler;
using nQWMSRL100::tScalerFactory;
using nQWSDX100::tStatus2;

/// One stream of sample frames, each `stride` bytes.
struct tStream {
  tStream(std::uint32_t stride, std::uint64_t samples, std::uint8_t fill = 0)
      : stride(stride), bytes(stride * samples, fill) {}
  // The address is kept in a member so that the returned pointer to a pointer stays valid as long
  // as the stream does.
  std::uint8_t* const* buffers() {
    pointer = bytes.data();
    return &pointer;
  }
  const std::uint32_t* strides() const { return &stride; }
  template <class T>
  T at(std::uint64_t sample, std::uint32_t offset) const {
    // Copied by bytes, since a sample need not be aligned for T. With a stride of 6, sample 2 at
    // offset 2 starts at byte 14.
    T value;
    std::memcpy(&value, bytes.data() + sample * stride + offset, sizeof value);
    return value;
  }
  template <class T>
  void put(std::uint64_t sample, std::uint32_t offset, T value) {
    std::memcpy(bytes.data() + sample * stride + offset, &value, sizeof value);
  }

  std::uint32_t stride;
  std::vector<std::uint8_t> bytes;
  std::uint8_t* pointer = nullptr;
};

/// Owns the top of a chain as a handle would.
struct tChain {
  explicit tChain(iScaler* top) : top(top) {
    // A null top is accepted, so a factory result can be held first and tested afterwards.
    if (top) top->addReference();
  }
  ~tChain() {
    if (top) top->removeReference();
  }
  // A copy would give back the same reference a second time.
  tChain(const tChain&) = delete;
  iScaler* operator->() const { return top; }
  explicit operator bool() const { return top != nullptr; }
  iScaler* top;
};

/// The values of the report item at `index` of the status's description.
template <class T>
std::vector<T> itemValues(const tStatus2& status, std::uint32_t index) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  // Without such a description the result is empty, so callers check the size before they index
  // it.
  if (!description) return {};
  const auto* item = description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<T>>(index);
  return item ? item->values : std::vector<T>{};
}

inline std::int32_t usageAt(const tStatus2& status, std::uint32_t index) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  return description ? description->getUsageTypeAtIndex(index) : -1;
}

/// An inner scaler that records every call of `scale` and, for format 2, keeps the values it was given.
class tRecordingScaler : public nQWMSRL100::tReferenceCountingScaler {
 public:
  struct tCall {
    std::uint64_t firstSample;
    std::uint64_t count;
    std::uint32_t dataStride;
    const void* data;
    nQWMSRL100::tScaledDataFormat format;
  };
  bool isScaledDataFormatSupported(nQWMSRL100::tScaledDataFormat, tStatus2&) override { return true; }
  std::uint32_t getScaledDataWidth(nQWMSRL100::tScaledDataFormat, tStatus2&) const override { return 8; }
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const*, const std::uint32_t*,
             std::uint64_t firstSample, std::uint64_t count, nQWMSRL100::tScaledDataFormat format,
             tStatus2& status) override {
    // A status that is already fatal leaves no entry, so an empty log means that nothing was
    // processed.
    if (status.isFatal()) return;
    calls->push_back({firstSample, count, dataStride, data, format});
    if (format == nQWMSRL100::kFormatF64)
      for (std::uint64_t k = 0; k < count; ++k) {
        double v;
        std::memcpy(&v, static_cast<const std::uint8_t*>(data) + k * dataStride, sizeof v);
        values->push_back(v);
      }
  }
  std::uint32_t setMask(std::uint32_t, std::uint8_t*, tStatus2&) override { return 0; }

  // Both vectors belong to the test. They are set before the first `scale`, which writes through
  // them unchecked, and must outlive it.
  std::vector<tCall>* calls = nullptr;
  std::vector<double>* values = nullptr;
};

}  // namespace nScalerTest
