#pragma once

/// One stream end of a channel task as the stream terminal collector finds it at verification: the
/// terminal (and, for a device stream served in this process, the stream and a flavor made for it) with
/// the stream's collected parameters. Records travel from the collector to the root-device coordinator
/// and into the pass-through primitive settings, which copy them. The pointers are not owned by the
/// record: the collector's verification owns what it made from streams, devices own the rest.

#include <cstdint>

#include "qwmsel/terminals/tExtendedTerminal.h"

namespace nQWMSEL200 {
class iStreamFlavor;
class iStreamWithProperties;
class tTerminal;
}  // namespace nQWMSEL200

namespace nQWMAS100 {

struct tStreamRecord {
  /// 1 when the record was made from a device stream: flavor and terminal were made by the collector.
  std::uint32_t ownsStreamData = 0;
  nQWMSEL200::iStreamFlavor* flavor = nullptr;
  const nQWMSEL200::iStreamWithProperties* stream = nullptr;
  const nQWMSEL200::tTerminal* terminal = nullptr;
  nQWMSEL200::tExtendedTerminal extendedTerminal;
};

}  // namespace nQWMAS100
