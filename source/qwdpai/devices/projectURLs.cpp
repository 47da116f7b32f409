#include "qwdpai/devices/projectURLs.h"

#include <cstring>

#include "os/registry.h"
#include "os/text.h"
#include "qwdpai/handles.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/conversions.h"
#include "qwkvra/status/files.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/reportItems.h"
#include "qwmsai/attributes/projectChannels.h"

namespace nQWDPAI100 {

using nHandles::copyName;
using nHandles::copyText;
using nQWKVRF100::raise;

namespace {

constexpr const char* kProjectURLService = "nQWSRVR100::tProjectURLSocketListener";
constexpr std::uint32_t kTakeProjectURL = 0;
constexpr std::uint32_t kDropProjectURL = 1;
constexpr const char* kAssistantsKey = "SOFTWARE\\Quorwell\\Assistants";
constexpr const char* kAssistantsFolderValue = "Path";

void sendToIOServer(const char16_t* host, const char16_t* projectURL, std::uint32_t operation,
                    tStatus2& status) {
  if (status.isFatal()) return;
  const std::optional<std::string> narrowHost = nOS::encode(copyText(host), nOS::kActiveCodePage);
  if (!narrowHost) return raise(status, kErrorConversionToNarrow);
  tStatus2 sending;
  tProjectURLNetworkProxy proxy(*narrowHost, sending);
  proxy.send(copyText(projectURL), operation, sending);
  // A host that cannot be reached says nothing of itself: name it.
  if (sending.code == kErrorHostUnreachable)
    return raise(status, kErrorHostUnreachable, {{kUsageRemoteHost, copyText(host)}});
  nQWKVRF100::merge(status, sending);
}

/// The folder as the registry holds it, always ended; -50204 when the key or the value is missing.
std::u16string readAssistantsFolder(tStatus2& status) {
  nOS::tRegistryValue value;
  if (nOS::readRegistryValue(kAssistantsKey, kAssistantsFolderValue, value) != nOS::tRegistryRead::found) {
    raise(status, kErrorFileOrValueUnavailable);
    return {};
  }
  // A value stored without its terminator ends where its bytes end.
  std::u16string folder(value.bytes.size() / 2, u'\0');
  std::memcpy(folder.data(), value.bytes.data(), folder.size() * 2);
  return folder.substr(0, folder.find(u'\0'));
}

}  // namespace

tProjectURLNetworkProxy::tProjectURLNetworkProxy(const std::string& host, tStatus2& status,
                                                 std::uint16_t port, std::uint32_t timeLimit) {
  if (status.isFatal()) return;
  auto proxy = std::make_unique<nQWZYSL100::tStatus2NetworkProxy>(
      host.empty() ? "localhost" : host, port, kProjectURLService, nullptr, 0, status, timeLimit);
  if (status.isNotFatal()) _proxy = std::move(proxy);
}

tProjectURLNetworkProxy::~tProjectURLNetworkProxy() = default;

void tProjectURLNetworkProxy::send(const std::u16string& projectURL, std::uint32_t operation,
                                   tStatus2& status) {
  if (status.isFatal()) return;
  if (!_proxy) return raise(status, kErrorMissingObject);
  _proxy->call(projectURL.data(), static_cast<std::uint32_t>(projectURL.size() * sizeof(char16_t)), nullptr,
               0, nullptr, operation, 0, status);
}

void sendProjectURLtoIOServer(const char16_t* host, const char16_t* projectURL, tStatus2& status) {
  sendToIOServer(host, projectURL, kTakeProjectURL, status);
}

void removeProjectURLfromIOServer(const char16_t* host, const char16_t* projectURL, tStatus2& status) {
  sendToIOServer(host, projectURL, kDropProjectURL, status);
}

void getProjectChannelDataType(const char16_t* projectURL, const char16_t* channel, std::uint32_t* dataType,
                               tStatus2& status) {
  if (status.isFatal() || nHandles::isMissing(dataType, status)) return;
  nQWMSAI100::getProjectChannelDataType(copyName(projectURL), copyName(channel), *dataType, status);
}

void getProjectChannelType(const char16_t* projectURL, const char16_t* channel,
                           nQWKVRA100::tChannelType& type, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSAI100::getProjectChannelType(copyName(projectURL), copyName(channel), type, status);
}

void getQWAssistantDirectoryName(iItemAdder<const char*>& adder, tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string folder = readAssistantsFolder(status);
  const std::string narrow = nOS::encode(folder, nOS::kActiveCodePage).value_or(std::string());
  adder.add(narrow.c_str(), status);
}

void getQWAssistantDirectoryName(tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string folder = readAssistantsFolder(status);
  adder.add(folder.c_str(), status);
}

}  // namespace nQWDPAI100
