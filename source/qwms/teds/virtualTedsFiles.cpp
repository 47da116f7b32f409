/*
 * Turns the bare status codes of the bit-stream functions into raised errors that carry the
 * channels and the file. A file is read first and its templates walked second, and a failure in
 * either gives an empty bit-stream.
 */
#include "qwms/teds/virtualTedsFiles.h"

#include <vector>

#include "qwkvra/usages/accessories.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"

namespace nQWMS100 {

void raiseTedsRefusal(nQWSDX100::tStatus2& status, tStatusCode code,
                      const nQWKVRS100::tCaseInsensitiveWString& channels, const std::string& path,
                      std::source_location where) {
  using nQWKVRF100::raise;
  if (path.empty()) return raise(status, code, {{kUsagePhysicalChannel, channels.view()}}, where);
  // The path is converted under a record of its own, so a failed conversion cannot take the place
  // of the code being raised.
  nQWKVRF100::nQWAOSK000::tStatusRecord converting;
  std::u16string file;
  nQWKVRF100::nQWMARLET_1_0::nString::utf8ToWide(path, file, converting);
  raise(status, code, {{kUsagePhysicalChannel, channels.view()}, {kUsageVirtualTedsFile, file}}, where);
}

tTedsBitstream readVirtualTedsFileFor(const std::string& path,
                                      const nQWKVRS100::tCaseInsensitiveWString& channels,
                                      tStatusCode invalidTemplates, nQWSDX100::tStatus2& status,
                                      std::source_location where) {
  if (status.isFatal()) return {};
  // Kept apart from the caller's status, which receives the error through raiseTedsRefusal with
  // its details.
  std::int32_t reading = 0;
  tTedsBitstream bitstream = readVirtualTedsFile(path, reading);
  if (reading < 0) {
    raiseTedsRefusal(status, reading, channels, path, where);
    return {};
  }
  // A data sheet whose templates cannot be walked (one of them unknown, or cut short) scales nothing.
  std::int32_t walking = 0;
  std::vector<tTedsTemplateLocation> templates;
  findTedsTemplates(bitstream, templates, walking);
  if (walking < 0) {
    raiseTedsRefusal(status, invalidTemplates, channels, path, where);
    return {};
  }
  // The template list served as a check and is dropped; users of the bit-stream walk it again.
  return bitstream;
}

}  // namespace nQWMS100
