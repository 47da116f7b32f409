#pragma once

/// Virtual TEDS files read for physical channels: a refusal names the file and the channels that it was
/// meant for, so that a client who configures many channels from many files sees which one failed.

#include <source_location>
#include <string>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

/// The bit-stream of the virtual TEDS file at `path` for the physical channels (the list as the caller
/// gave it), once its templates walk. Refused naming the file and the channels: -200784 when it cannot be
/// opened, -200753 when its header is missing or wrong, `invalidTemplates` when its templates cannot be
/// walked. Nothing is read when the status already holds an error.
tTedsBitstream readVirtualTedsFileFor(const std::string& path,
                                      const nQWKVRS100::tCaseInsensitiveWString& channels,
                                      tStatusCode invalidTemplates, nQWSDX100::tStatus2& status,
                                      std::source_location where = std::source_location::current());

/// Raises `code` for TEDS data that cannot be used, naming the physical channels that it was meant for and,
/// when it came from one, the virtual TEDS file.
void raiseTedsRefusal(nQWSDX100::tStatus2& status, tStatusCode code,
                      const nQWKVRS100::tCaseInsensitiveWString& channels, const std::string& path = {},
                      std::source_location where = std::source_location::current());

}  // namespace nQWMS100
