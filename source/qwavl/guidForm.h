#pragma once

/// The external form of a GUID in values and descriptions: the broker's GUID object.

#include "qwobku/streams.h"
#include "qwosku/types.h"

namespace nQWAVL100 {

void writeGUID(nQWOBK100::iDataWriter& writer, const tSSGUID& value, nQWOBK100::tLongStatus& status);
void readGUID(nQWOBK100::iDataReader& reader, tSSGUID& value, nQWOBK100::tLongStatus& status);

}  // namespace nQWAVL100
