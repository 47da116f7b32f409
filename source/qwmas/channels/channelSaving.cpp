#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

// Saving to and loading from the store come with the specification converters of the task; until then
// these answer that the operation is not supported.

void tChannelTaskExpertData::loadGlobalChannel(const tCaseInsensitiveWString&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tChannelTaskExpertData::loadGlobalChannels(const tNameList& names, tStatus2& status) {
  if (status.isNotFatal() && !names.empty()) raise(status, kErrorUnsupported);
}

void tChannelTaskExpertData::loadGlobalSecondaryChannel(const tCaseInsensitiveWString&,
                                                        const tCaseInsensitiveWString&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tChannelTaskExpertData::copyChannelsTo(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tChannelTaskExpertData::saveChannel(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                         const tCaseInsensitiveWString&, std::uint32_t, std::uint32_t,
                                         std::uint32_t, tStatus2& status, std::uint32_t, std::uint32_t) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tChannelTaskExpertData::saveChannel(const tCaseInsensitiveWString& channelName,
                                         const tCaseInsensitiveWString& saveAs, tStatus2& status,
                                         std::uint32_t overwrite, std::uint32_t reportVerificationErrors) {
  saveChannel(channelName, saveAs, tCaseInsensitiveWString(), 0, 0, 0, status, overwrite,
              reportVerificationErrors);
}

void tChannelTaskExpertData::saveTask(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                      std::uint32_t, std::uint32_t, std::uint32_t, tStatus2& status,
                                      std::uint32_t, std::uint32_t) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tChannelTaskExpertData::saveTask(const tCaseInsensitiveWString& taskName, tStatus2& status,
                                      std::uint32_t overwrite, std::uint32_t reportVerificationErrors) {
  saveTask(taskName, tCaseInsensitiveWString(), 0, 0, 0, status, overwrite, reportVerificationErrors);
}

void tChannelTaskExpertData::saveTaskToString(const tCaseInsensitiveWString& taskName, std::u16string& text,
                                              tStatus2& status) {
  saveTaskToString(taskName, tCaseInsensitiveWString(), 0, 0, 0, text, status, 0);
}

void tChannelTaskExpertData::saveTaskToString(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                              std::uint32_t, std::uint32_t, std::uint32_t, std::u16string&,
                                              tStatus2& status, std::uint32_t) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

}  // namespace nQWMAS100
