#pragma once

// A task facade that hands out increasing primitive IDs and records the primitives it is given, for the
// experts that fill a task's runtime specification.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwkpwu/runtime.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "support/idleTaskFacade.h"

namespace nTransferTest {

using nQWHXT100::tEnvironmentID;
using nQWMSRL100::tNetworkProxyPrimitiveSettings;
using nQWMSRL100::tUserKernelProxyPrimitiveSettings;
using nQWSDX100::tStatus2;

/// One primitive as the facade was given it.
struct tAdded {
  std::uint32_t id = 0, linked = 0, width = 0;
  std::string supervisor, dispatcherName, host;
  tEnvironmentID environment;
  std::vector<std::uint32_t> sources;  ///< the streams of a transfer primitive
};

/// A task facade that hands out increasing primitive IDs and records what it is given; its runtime is
/// remote when a host is named.
class tFacade final : public nTest::tIdleTaskFacade, public nQWMEL200::iPrimitiveSettingsManager {
  QW_CLASS(tFacade, nTest::tIdleTaskFacade, nQWMEL200::iPrimitiveSettingsManager)
 public:
  std::uint32_t allocatePrimitiveID(tStatus2& status) override { return status.isFatal() ? 0 : next++; }
  void releasePrimitiveID(std::uint32_t id, tStatus2& status) override {
    if (!status.isFatal()) released.push_back(id);
  }
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings, const std::string& supervisor,
                            const tEnvironmentID& environment, tStatus2& status) override {
    if (status.isFatal()) return;
    tAdded entry{.supervisor = supervisor, .environment = environment};
    nQWOBK100::tLongStatus code = 0;
    entry.id = settings.getRuntimePrimitiveID(code);
    const auto& object = static_cast<const nQWOBK100::tObject&>(settings);
    if (auto* kernel = nQWOBK100::classCast<tUserKernelProxyPrimitiveSettings>(&object)) {
      entry.linked = kernel->getLinkedStreamPrimitiveID();
      entry.dispatcherName = kernel->getDispatcherName();
    } else if (auto* network = nQWOBK100::classCast<tNetworkProxyPrimitiveSettings>(&object)) {
      entry.linked = network->getRuntimeLinkedStreamPrimitiveID(status);
      entry.dispatcherName = network->getDispatcherName(status);
      entry.host = network->getHostName(status);
      entry.width = network->getRawDataWidth(status);
    } else if (auto* transfer =
                   nQWOBK100::classCast<nQWMSRL100::tTransferStrategyPrimitiveSettings>(&object)) {
      entry.sources = transfer->_streamPrimitiveIDs;
    }
    added.push_back(entry);
  }
  void removePrimitiveSettings(std::uint32_t& id, const tEnvironmentID& environment,
                               tStatus2& status) override {
    if (!status.isFatal()) removed.push_back({id, environment});
  }
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const tEnvironmentID&, std::uint32_t,
                               tStatus2&) override {}
  void executeControl(const void*, nQWHXT100::iControlParameterBlock*, nQWHXT100::iControlParameterBlock*,
                      tStatus2&) override {}
  bool isRuntimeReserved() override { return false; }

  std::uint32_t isRemote(tStatus2&) override { return remote ? 1 : 0; }
  void getRemoteHostName(std::u16string& name, tStatus2&) override { name = remoteHost; }

  /// The entry for the primitive `id`; fails the test when there is none.
  const tAdded& primitive(std::uint32_t id) const {
    for (const tAdded& entry : added)
      if (entry.id == id) return entry;
    ADD_FAILURE() << "no primitive " << id;
    static const tAdded none;
    return none;
  }

  /// How many of the primitives given are still in the specification.
  std::size_t live() const { return added.size() - removed.size(); }

  std::uint32_t next = 100;
  bool remote = false;
  std::u16string remoteHost;
  std::vector<tAdded> added;
  std::vector<std::pair<std::uint32_t, tEnvironmentID>> removed;
  std::vector<std::uint32_t> released;
};

}  // namespace nTransferTest
