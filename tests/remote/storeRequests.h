#pragma once

// Requests of a far store's accessor as its proxy sends them, for tests that play the client themselves.

#include <cstdint>
#include <string_view>
#include <vector>

#include "qwkvra/storageAttributes.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwzysl/byteStreams.h"

namespace nTest {

/// The request that adds a device of that name: its storage class, then a property bag of the name.
inline std::vector<std::uint8_t> addDeviceRequest(std::u16string_view name) {
  using namespace nQWMS100;
  tStatus2 status;
  tPropertyBag bag;
  bag.setAttribute<kAttrDeviceName>(tCaseInsensitiveWString(name), status);
  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter writer(bytes);
  writer.writeU32(static_cast<std::uint32_t>(tStorageClass::Device), status.code);
  bag.writeToDataWriter(writer, status);
  return {bytes.data(), bytes.data() + bytes.size()};
}

}  // namespace nTest
