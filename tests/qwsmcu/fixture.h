#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qwmarlet/raise.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwsmcu/core/tScaler.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace nTest {

using nQWMSRL100::iScaler;
using nQWMSRL100::tScalerFactory;
using nQWSDX100::tStatus2;

/// One stream of doubles, one per sample frame, and the chains that read it.
struct tDoubleStream {
  explicit tDoubleStream(std::vector<double> values) : values(std::move(values)) {}

  /// A leaf that reads the stream's doubles as they are.
  iScaler* leaf() {
    tStatus2 status;
    return tScalerFactory::createInputFormatChangingScaler(nQWMSRL100::kDataTypeF64, 0, 0, 0, status);
  }

  /// The chain's values in `format`, one double-sized slot each.
  std::vector<double> read(iScaler* top, tStatus2& status,
                           nQWMSRL100::tScaledDataFormat format = nQWMSRL100::kFormatF64) {
    nQWMSRL100::tScaler held(top, status);
    std::vector<double> out(values.size(), -12345.0);
    std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(values.data())};
    const std::uint32_t strides[] = {sizeof(double)};
    top->scale(out.data(), sizeof(double), buffers, strides, 0, values.size(), format, status);
    return out;
  }

  std::vector<double> values;
};

inline const nQWSDX100::tStatus2Description* descriptionOf(const tStatus2& status) {
  return dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
}

/// The values of the enumeration item at `index`, and its usage.
inline std::vector<std::int32_t> enumValuesAt(const tStatus2& status, std::uint32_t index,
                                              std::int32_t& usage) {
  const auto* d = descriptionOf(status);
  if (!d || index >= d->getNumberOfReportItems()) return {};
  usage = d->getUsageTypeAtIndex(index);
  const auto* item = d->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(index);
  return item ? item->values : std::vector<std::int32_t>{};
}

}  // namespace nTest
