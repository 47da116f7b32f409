// Virtual TEDS of stored physical channels.

#include "qwavl/tValue.h"
#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/attributes/sensors.h"
#include "qwkvra/attributes/storedFiles.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwms/teds/virtualTedsFiles.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

constexpr std::uint32_t kFromVirtualTedsFile = 1;
// Stored elements are 32 bits wide but stand for one byte each, so anything above this cannot be
// converted without losing bits.
constexpr std::uint32_t kLargestByte = 255;

/// Runs a TEDS function on the code of a status of its own and raises what it stored.
template <class Call>
void withTedsStatus(tStatus2& status, Call&& call) {
  std::int32_t code = 0;
  call(code);
  // Negative codes are errors and are raised; zero and positive codes are dropped, so a warning
  // does not reach the caller.
  if (code < 0) raise(status, code);
}

}  // namespace

// Converts all elements or none: {16, 255} gives two bytes, while {16, 256} gives an empty result
// and an error. The output is cleared even when the status already holds an error, so callers
// never see old bytes.
void nStorageSessionPhysicalChannel::convertBitstreamToBytes(const std::vector<std::uint32_t>& stored,
                                                             std::vector<std::uint8_t>& bytes,
                                                             tStatus2& status) {
  bytes.clear();
  if (status.isFatal()) return;
  bytes.reserve(stored.size());
  for (std::uint32_t element : stored) {
    if (element > kLargestByte) {
      bytes.clear();
      return raise(status, kErrorTedsMalformed);
    }
    bytes.push_back(static_cast<std::uint8_t>(element));
  }
}

void nStorageSessionPhysicalChannel::addVirtualTedsBitstream(tStorageSessionWriterWithLock& writer,
                                                             const tCaseInsensitiveWString& channel,
                                                             const std::string& path, tStatus2& status) {
  if (status.isFatal()) return;
  // Tested before any file access, so that an empty path gets an error of its own that names the
  // channel.
  if (path.empty()) return raiseTedsRefusal(status, kErrorVirtualTedsPathEmpty, channel);
  // The walk's own reason is replaced: what failed is the file.
  const tTedsBitstream bytes =
      readVirtualTedsFileFor(path, channel, kErrorVirtualTedsTemplatesInvalid, status);
  if (status.isFatal()) return;
  tPropertyBag bag;
  bag.insertValue(kAttrPhysicalChannelName, nQWAVL100::tValue<tCaseInsensitiveWString>(channel), status);
  bag.insertValue(kAttrTedsIsVirtual, nQWAVL100::tValue<std::uint32_t>(kFromVirtualTedsFile), status);
  // Each byte is widened to one 32-bit element, the form that convertBitstreamToBytes checks and
  // narrows again when the template is looked up.
  bag.insertValue(
      kAttrTedsBitstream,
      nQWAVL100::tValue<std::vector<std::uint32_t>>(std::vector<std::uint32_t>(bytes.begin(), bytes.end())),
      status);
  // The object is added after all three inserts have succeeded, so a failed one leaves no
  // incomplete channel in the store.
  if (status.isNotFatal()) writer.addObject(tStorageClass::PhysicalChannel, bag, status);
}

std::uint32_t nStorageSessionPhysicalChannel::getTedsTemplateID(const tStorageSessionReaderWithLock& reader,
                                                                const tCaseInsensitiveWString& channel,
                                                                std::uint32_t& templateID, tStatus2& status) {
  if (status.isFatal()) return 0;
  tSSGUID object;
  reader.getObjectGUIDFromName(tStorageClass::PhysicalChannel, channel, object, status);
  std::vector<std::uint32_t> stored;
  reader.getAttributeU32Vtr(object, kAttrTedsBitstream, stored, status);
  std::vector<std::uint8_t> bytes;
  // After a failed name or attribute lookup this leaves the bytes empty, and the template search
  // below is skipped.
  convertBitstreamToBytes(stored, bytes, status);
  std::vector<tTedsTemplateLocation> templates;
  if (status.isNotFatal())
    withTedsStatus(status, [&](std::int32_t& code) { findTedsTemplates(bytes, templates, code); });
  // The first template found decides. A bitstream without templates leaves the caller's variable
  // unchanged and can still return 1, because the return value reports success and not that an ID
  // was written.
  if (!templates.empty()) templateID = templates.front().templateID;
  return status.isFatal() ? 0 : 1;
}

std::uint32_t nStorageSessionPhysicalChannel::isChannelScannableForTeds(
    const tStorageSessionReaderWithLock& reader, const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return 0;
  tURL url;
  reader.getHostURL(url, status);
  // The address is not asked of a URL that could not be read; an empty host takes its place and
  // the error stays in the status.
  const std::u16string host = status.isFatal() ? std::u16string() : url.getIPv4NetworkAddressPortion(status);
  nQWTVC100::tTVCConfiguration* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(host, status);
  tSSGUID carrier{};
  std::uint32_t index = 0;
  if (configuration && status.isNotFatal())
    configuration->getTEDSConfiguration().getTEDSCarrierAndChannelFromPhysicalChannel(channel, carrier, index,
                                                                                      status);
  // The carrier starts as the all-zero GUID, so it answers for every way of failing: no
  // configuration, an earlier error or a channel that no carrier was found for. The channel index
  // is filled by the same call but not used.
  return carrier.isNull() ? 0 : 1;
}

}  // namespace nQWMS100
