#pragma once

/// The measurement API's TEDS functions: give physical channels their sensor data sheet from the sensors'
/// memory (hardware TEDS) or from a virtual TEDS file, write data sheets into sensors, clear them, ask for
/// them, and save or drop the pending changes. Configured and cleared data sheets are pending in the TEDS
/// cache of their host (every reader sees them at once) until they are saved into the host's hardware
/// configuration or reverted; a write into sensors saves at once. A host is named by text: empty,
/// "127.0.0.1" and "localhost" are this machine. Channel lists are in the list syntax ("Dev1/ai0:3").
/// Every function takes the status last, does nothing when it already holds an error, and runs on the
/// caller's thread.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvra/deviceSettings.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {
class tTVCConfiguration;
}
namespace nQWMS100 {
class tStorageSessionWriterWithLock;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using nQWTVC100::tTVCConfiguration;
using tTedsBytes = std::vector<std::uint8_t>;

/// An empty `file` reads every channel's sensor; otherwise every channel gets the file's data sheet.
/// -200753 for a sensor whose memory is blank, -200969 for a channel that cannot carry one; a refusal of one
/// channel configures none of the list.
void MAPIConfigureTeds(const tCaseInsensitiveWString& channels, const std::string& file, tStatus2& status);
/// -200604 without a configuration.
void MAPIConfigureTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                       const std::string& file, tStatus2& status);
/// `useStore` non-zero keeps the change for the configuration's store, until MAPIPersistTeds writes it.
void MAPIConfigureTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                       const std::string& file, std::uint32_t useStore, tStatus2& status);
/// Does nothing: there is nothing that this form could configure.
void MAPIConfigureTeds(const std::string& host, const tCaseInsensitiveWString& channel,
                       const std::string& file, tTedsBytes& bitstream, std::uint32_t& alternateLayout,
                       tStatus2& status);
/// Reads the one channel's sensor into the pending state of the host.
void MAPIScanForHardwareTeds(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& channel,
                             tStatus2& status);
/// Writes the file's data sheet, or `bitstream` when no file is named, into the channels' sensors, then
/// reads them back and saves them. -200826 for data that is no valid TEDS (-200827 from a file).
void MAPIWriteToTeds(const tCaseInsensitiveWString& channels, const std::string& file,
                     const tTedsBytes& bitstream, nQWKVRA100::tWriteBasicTEDSOptions option,
                     tStatus2& status);
void MAPIWriteToTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                     const std::string& file, const tTedsBytes& bitstream,
                     nQWKVRA100::tWriteBasicTEDSOptions option, tStatus2& status);
void MAPIClearTeds(const tCaseInsensitiveWString& channels, tStatus2& status);
void MAPIClearTeds(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& channels,
                   tStatus2& status);
/// An empty list saves every pending channel of the host. The hardware configuration is saved, or
/// reverted when anything failed.
void MAPISaveTeds(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& channels,
                  tStatus2& status);
/// As above, while the caller's writer holds the store's write lock.
void MAPISaveTeds(nQWMS100::tStorageSessionWriterWithLock& writer, const tCaseInsensitiveWString& host,
                  const tCaseInsensitiveWString& channels, tStatus2& status);
/// Writes what was configured for the configuration's store into it (all of it for an empty list).
void MAPIPersistTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                     tStatus2& status);
/// 1 when the channel has a data sheet; `templateID` is then its first template's ID.
std::uint32_t MAPIIsTedsConfigured(const tCaseInsensitiveWString& host,
                                   const tCaseInsensitiveWString& channel, std::uint32_t& templateID,
                                   tStatus2& status);
/// Drops every pending change of the host.
void MAPIRevertTedsChanges(const tCaseInsensitiveWString& host, tStatus2& status);

/// Plugs the readers of a channel's data sheet and of its physical units into the physical-channel and
/// channel attributes, so that they see pending data sheets.
void startUpTeds();
void shutDownTeds();

/// -200709 naming the channel when its device is simulated: it has no sensors to read.
void verifyTedsDeviceNotPhantom(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                                tStatus2& status);

}  // namespace nQWMSAI100
