#pragma once

/// The project-URL service of an I/O server, the channels of a project storage, and the folder of the
/// installed assistants. Every function does nothing while the status holds an error.

#include <cstdint>

#include <memory>
#include <string>
#include "qwdpai/configurationSessions.h"

#include "qwkvra/specificationTypes.h"
#include "qwzyslu/tStatus2NetworkProxy.h"

namespace nQWDPAI100 {

/// The port on which every host offers its project-URL service.
inline constexpr std::uint16_t kProjectURLServicePort = 48080;
/// How long a call waits for the service's next bytes (milliseconds): an honest service answers at once,
/// and one that accepted but does not answer must not hold the caller for ever.
inline constexpr std::uint32_t kProjectURLServiceTimeLimit = 30000;

/// The remote-call client of one call to the project-URL service of a host; null when it could not be
/// opened.
class tProjectURLNetworkProxy {
 public:
  /// The empty host is this machine; the service is reached on its port unless another is given. An
  /// opening or a call that waits longer than the time limit (milliseconds) is -88906, naming host and
  /// port.
  tProjectURLNetworkProxy(const std::string& host, tStatus2& status,
                          std::uint16_t port = kProjectURLServicePort,
                          std::uint32_t timeLimit = kProjectURLServiceTimeLimit);
  virtual ~tProjectURLNetworkProxy();
  tProjectURLNetworkProxy(const tProjectURLNetworkProxy&) = delete;
  tProjectURLNetworkProxy& operator=(const tProjectURLNetworkProxy&) = delete;

  /// The URL as UTF-16 code units without terminator, with the operation code; the service's status
  /// merged into `status`. -50004 without a client.
  void send(const std::u16string& projectURL, std::uint32_t operation, tStatus2& status);

 private:
  std::unique_ptr<nQWZYSL100::tStatus2NetworkProxy> _proxy;
};

/// The I/O server of the host (this machine for the empty text) takes the project URL into use.
void sendProjectURLtoIOServer(const char16_t* host, const char16_t* projectURL, tStatus2& status);
/// The I/O server drops the project URL.
void removeProjectURLfromIOServer(const char16_t* host, const char16_t* projectURL, tStatus2& status);

/// The data type of a channel saved in the project storage.
void getProjectChannelDataType(const char16_t* projectURL, const char16_t* channel, std::uint32_t* dataType,
                               tStatus2& status);
void getProjectChannelType(const char16_t* projectURL, const char16_t* channel,
                           nQWKVRA100::tChannelType& type, tStatus2& status);

/// The folder of the installed assistants, in the 8-bit code page or in UTF-16: one text, empty with
/// -50204 when the registry has none.
void getQWAssistantDirectoryName(iItemAdder<const char*>& adder, tStatus2& status);
void getQWAssistantDirectoryName(tWideTextAdder& adder, tStatus2& status);

}  // namespace nQWDPAI100
