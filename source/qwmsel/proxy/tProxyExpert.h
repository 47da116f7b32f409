#pragma once

/// Builds the relay primitives of a transfer-strategy expert's streams that live elsewhere, and removes
/// them again. A relay is a proxy beside the transfer strategy and a dispatcher beside the stream, which
/// find each other by a dispatcher name of their own:
/// - a stream in the kernel-mode environment of a local runtime: user/kernel proxy and dispatcher;
/// - any stream of a remote runtime: a network proxy on this machine and a network dispatcher on the
///   runtime's host, which serves the stream itself, or a user/kernel pair there for a kernel-mode stream.
/// The owning expert keeps it by value and calls it from its own thread only. Destroying it removes
/// nothing from the task's runtime specification.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkpwu/controlOperation.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {
class iTaskFacade;
}

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

class tTerminal;

class tProxyExpert {
 public:
  /// Every operation does nothing under an error (those with a result return 0xFFFFFFFF), except that
  /// initialize stores the facade even then.
  void initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status);
  /// Moves `environment` to the runtime's host when the task's runtime is remote, else to this machine.
  void setEnvironmentHost(nQWHXT100::tEnvironmentID& environment, tStatus2& status);
  /// A proxy in the user-side environment relaying to a dispatcher in the kernel-side one, which serves
  /// the terminal's primitive; returns the proxy's primitive ID. -50004 for a terminal without flavor.
  std::uint32_t addUserKernelProxy(const tTerminal& terminal, tStatus2& status);
  /// A network proxy on this machine relaying to a network dispatcher in the user-side environment;
  /// returns the proxy's primitive ID. -50004 for a terminal without flavor.
  std::uint32_t addNetworkProxy(const tTerminal& terminal, tStatus2& status);
  /// Removes and releases every primitive of `list` from `environment`, in order; then empties the list.
  void removeProxies(std::vector<std::uint32_t>& list, const nQWHXT100::tEnvironmentID& environment,
                     tStatus2& status);
  /// Every relay built so far: the user side, the kernel side, then the client side.
  void removeAllProxies(tStatus2& status);

  nQWHXT100::tEnvironmentID& getUserSideEnvironment() { return _userSide; }
  nQWHXT100::tEnvironmentID& getKernelSideEnvironment() { return _kernelSide; }
  const nQWHXT100::tEnvironmentID& getClientEnvironment() const { return _client; }
  const std::vector<std::uint32_t>& getUserSidePrimitiveIDs() const { return _userSideIDs; }
  const std::vector<std::uint32_t>& getKernelSidePrimitiveIDs() const { return _kernelSideIDs; }
  const std::vector<std::uint32_t>& getClientPrimitiveIDs() const { return _clientIDs; }

 private:
  /// The runtime's host as narrow text when the task's runtime is remote; false for a local runtime.
  bool _remoteHost(std::string& host, tStatus2& status);
  /// `prefix` + "//" + a new GUID's text.
  std::string _dispatcherName(const std::string& prefix, tStatus2& status);
  std::uint32_t _allocateInto(std::vector<std::uint32_t>& list, tStatus2& status);

  nQWMEL200::iTaskFacade* _facade = nullptr;
  nQWHXT100::tEnvironmentID _userSide;
  std::vector<std::uint32_t> _userSideIDs;
  nQWHXT100::tEnvironmentID _kernelSide;
  std::vector<std::uint32_t> _kernelSideIDs;
  nQWHXT100::tEnvironmentID _client;
  std::vector<std::uint32_t> _clientIDs;
};

}  // namespace nQWMSEL200
