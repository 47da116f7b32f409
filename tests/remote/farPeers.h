#pragma once

// What the tests that play a far host's peer themselves build their requests with.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "qwkpwu/primitiveSettings.h"
#include "qwkpwu/remoteRuntime.h"

namespace nTest {

/// A request of a stream dispatcher, put together field by field, little-endian as the control parameter
/// blocks have it; `extra` zero bytes follow.
inline std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> values, std::size_t extra = 0) {
  std::vector<std::uint8_t> bytes(values.size() * 4 + extra, 0);
  std::size_t at = 0;
  for (std::uint32_t value : values)
    for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

/// Adds a primitive of the class to the far runtime, in an environment of that kind on the far host; its
/// code.
template <class tSettings>
std::int32_t addFar(nQWHXT110::tRemoteRuntimeConnection& runtime, std::uint32_t id,
                    std::shared_ptr<tSettings> settings, const std::string& className, std::uint32_t kind) {
  nQWSDX100::tStatus2 adding;
  settings->setRuntimePrimitiveID(id, adding.code);
  nQWHXT100::iRuntimeSpecificationChangeList::tChange change;
  change.primitiveID = id;
  change.settings = std::move(settings);
  change.supervisorClassName = className;
  std::int32_t code = 0;
  change.environment = nQWHXT100::tEnvironmentID(kind, "", &code);
  runtime.add(change, adding);
  return adding.code;
}

}  // namespace nTest
