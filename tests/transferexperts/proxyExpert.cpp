/*
 * Drives the proxy expert and the input transfer expert against a facade that records each
 * primitive it is given, then walks the records by their linked IDs. A kernel-mode stream is
 * reached as proxy, dispatcher, stream; a remote one gets a network pair in front of that, with
 * the outer proxy kept on this machine. The expert has to be initialized with the facade before
 * streams are added, and removal goes through the same facade. A last test works without the
 * facade and checks the wire form, the clone and the defaults of the network settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "qwmsel/proxy/tProxyExpert.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsel/transfer/transferStrategyExperts.h"
#include "support/byteStreams.h"

namespace {

using namespace nTransferTest;
using nQWHXT100::kEnvironmentKernelMode;
using nQWHXT100::kEnvironmentUserMode;
using nQWMSEL200::tProxyExpert;
using nQWMSEL200::tStreamFlavorFactory;
using nQWMSEL200::tTerminal;

// The conversion code is dropped, so a bad kind or host would show only as a failed comparison of
// environments in the tests. The default empty host stands for this machine.
tEnvironmentID environment(std::uint32_t kind, const char* host = "") {
  std::int32_t code = 0;
  return tEnvironmentID(kind, host, &code);
}

/// A terminal of primitive 40 in an environment of `kind`, four bytes a sample, with an input flavor.
struct tStream {
  // ID 40 lies below the facade's first ID of 100, so a link to 40 can mean nothing but the stream
  // itself.
  explicit tStream(std::uint32_t kind) {
    tStatus2 status;
    flavor = tStreamFlavorFactory::createInputStreamFlavor(status);
    terminal.setEnvironment(environment(kind));
    terminal.setPrimitiveID(40);
    terminal.setRawDataWidth(4);
    terminal.setStreamFlavorPtr(flavor);
  }
  // The terminal holds the raw pointer while the tests run, so the flavor is given back here,
  // through the factory that made it.
  ~tStream() {
    tStatus2 status;
    tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
  }
  std::string proxyClass() const {
    tStatus2 status;
    return flavor->getProxySupervisorClassName(status);
  }
  nQWMSEL200::iStreamFlavor* flavor = nullptr;
  tTerminal terminal;
};

TEST(ProxyExpert, AKernelModeStreamGetsAProxyAndADispatcherThatShareAName) {
  tFacade facade;
  tProxyExpert expert;
  tStatus2 status;
  expert.initialize(facade, status);
  tStream stream(kEnvironmentKernelMode);
  // The same terminal is added twice on purpose: with equal input, a difference between the two
  // names can come only from the expert.
  const std::uint32_t first = expert.addUserKernelProxy(stream.terminal, status);
  const std::uint32_t second = expert.addUserKernelProxy(stream.terminal, status);
  ASSERT_EQ(status.code, 0);

  tStatus2 asked;
  // The references point into the facade's vector of entries, so no primitive may be added while
  // they are in use.
  for (std::uint32_t proxyID : {first, second}) {
    const tAdded& proxy = facade.primitive(proxyID);
    const tAdded& dispatcher = facade.primitive(proxy.linked);
    EXPECT_EQ(proxy.supervisor, stream.flavor->getProxySupervisorClassName(asked));
    EXPECT_EQ(dispatcher.supervisor, stream.flavor->getDispatcherSupervisorClassName(asked));
    EXPECT_EQ(proxy.environment, environment(kEnvironmentUserMode));
    EXPECT_EQ(dispatcher.environment, environment(kEnvironmentKernelMode));
    EXPECT_EQ(dispatcher.linked, 40u);
    EXPECT_EQ(proxy.dispatcherName, dispatcher.dispatcherName);
    // A search that may match at position 0 alone is a prefix test. The name has to begin with the
    // proxy's class name and "//"; what follows is free.
    EXPECT_EQ(proxy.dispatcherName.rfind(stream.proxyClass() + "//", 0), 0u) << proxy.dispatcherName;
  }
  // Each pair meets through its name, so two pairs over one stream need different ones.
  EXPECT_NE(facade.primitive(first).dispatcherName, facade.primitive(second).dispatcherName);
  // Both lists keep the order of the calls, so entry i of one belongs with entry i of the other.
  EXPECT_EQ(expert.getUserSidePrimitiveIDs(), (std::vector<std::uint32_t>{first, second}));
  EXPECT_EQ(expert.getKernelSidePrimitiveIDs(),
            (std::vector<std::uint32_t>{facade.primitive(first).linked, facade.primitive(second).linked}));
}

TEST(ProxyExpert, ARemoteRuntimeReachesEachStreamThroughANetworkRelay) {
  // The third case is remote with an empty host name: the network pair is still made, but both of
  // its ends carry the empty host.
  const struct {
    std::uint32_t kind;
    std::u16string host;
  } cases[] = {{kEnvironmentUserMode, u"far"}, {kEnvironmentKernelMode, u"far"}, {kEnvironmentUserMode, u""}};
  for (const auto& [kind, host] : cases) {
    tFacade facade;
    // The facade answers questions about its runtime from these two fields, so they are filled
    // before the expert is initialized and resolves its hosts.
    facade.remote = true;
    facade.remoteHost = host;
    tProxyExpert expert;
    tStatus2 status;
    expert.initialize(facade, status);
    // Both environments need their host before a proxy is added, because the dispatchers and the
    // inner pair take their place from them.
    expert.setEnvironmentHost(expert.getUserSideEnvironment(), status);
    expert.setEnvironmentHost(expert.getKernelSideEnvironment(), status);
    tStream stream(kind);
    // The ID returned is that of the near end. The rest of the chain is found from it by following
    // the linked IDs.
    const std::uint32_t proxyID = expert.addNetworkProxy(stream.terminal, status);
    ASSERT_EQ(status.code, 0);

    // A named string, so that the pointer passed on below stays valid, and the narrow form in
    // which the entries record the host.
    const std::string far = host.empty() ? "" : "far";
    tStatus2 asked;
    const tAdded& proxy = facade.primitive(proxyID);
    const tAdded& dispatcher = facade.primitive(proxy.linked);
    EXPECT_EQ(proxy.supervisor, stream.flavor->getNetworkProxySupervisorClassName(asked));
    EXPECT_EQ(dispatcher.supervisor, stream.flavor->getNetworkDispatcherSupervisorClassName(asked));
    EXPECT_EQ(proxy.environment, environment(kEnvironmentUserMode)) << "the proxy stays on this machine";
    EXPECT_EQ(dispatcher.environment, environment(kEnvironmentUserMode, far.c_str()));
    // Both ends must agree on the host and on the sample width, which comes from the terminal's 4
    // bytes.
    for (const tAdded* side : {&proxy, &dispatcher}) {
      EXPECT_EQ(side->host, far);
      EXPECT_EQ(side->width, 4u);
    }
    EXPECT_EQ(proxy.dispatcherName, dispatcher.dispatcherName);
    EXPECT_EQ(expert.getClientPrimitiveIDs(), std::vector<std::uint32_t>{proxyID});
    // A user-mode stream needs no further step: the network dispatcher links straight to primitive
    // 40, which makes two entries.
    if (kind == kEnvironmentUserMode) {
      EXPECT_EQ(dispatcher.linked, 40u);
      EXPECT_EQ(facade.added.size(), 2u);
      continue;
    }
    // On the far host a user/kernel pair serves the kernel-mode stream.
    const tAdded& innerProxy = facade.primitive(dispatcher.linked);
    // The full chain is network proxy, network dispatcher, inner proxy, inner dispatcher, stream
    // 40: four entries, each linked to the next. The literal host holds here because the one
    // kernel-mode case names "far".
    const tAdded& innerDispatcher = facade.primitive(innerProxy.linked);
    EXPECT_EQ(innerProxy.environment, environment(kEnvironmentUserMode, "far"));
    EXPECT_EQ(innerDispatcher.environment, environment(kEnvironmentKernelMode, "far"));
    EXPECT_EQ(innerDispatcher.linked, 40u);
    EXPECT_EQ(facade.added.size(), 4u);
  }
}

TEST(ProxyExpert, RemovesWhatItAddedAndRefusesAStreamWithoutFlavor) {
  tFacade facade;
  tProxyExpert expert;
  tStatus2 status;
  expert.initialize(facade, status);
  // An empty list must not reach the facade as a removal.
  std::vector<std::uint32_t> none;
  expert.removeProxies(none, environment(kEnvironmentUserMode), status);
  EXPECT_TRUE(facade.removed.empty());

  tStream stream(kEnvironmentKernelMode);
  const std::uint32_t proxyID = expert.addUserKernelProxy(stream.terminal, status);
  const std::uint32_t dispatcherID = facade.primitive(proxyID).linked;
  expert.removeAllProxies(status);
  ASSERT_EQ(status.code, 0);
  // The order is part of the check: the user-side proxy goes before the kernel-side dispatcher it
  // links to, and each is removed with the environment it was added under.
  ASSERT_EQ(facade.removed.size(), 2u);
  EXPECT_EQ(facade.removed[0], std::make_pair(proxyID, environment(kEnvironmentUserMode)));
  EXPECT_EQ(facade.removed[1], std::make_pair(dispatcherID, environment(kEnvironmentKernelMode)));
  // Removing the settings and giving back the ID are separate calls to the facade, so both records
  // are checked.
  EXPECT_EQ(facade.released, (std::vector<std::uint32_t>{proxyID, dispatcherID}));
  EXPECT_TRUE(expert.getUserSidePrimitiveIDs().empty());
  EXPECT_TRUE(expert.getKernelSidePrimitiveIDs().empty());

  // A terminal on which no flavor was set has nothing to name the supervisor classes, so both
  // kinds of proxy are refused.
  tTerminal bare;
  for (bool network : {false, true}) {
    // A fresh status for each call, as a failure left from the first would hide what the second
    // does.
    tStatus2 refused;
    const std::uint32_t id =
        network ? expert.addNetworkProxy(bare, refused) : expert.addUserKernelProxy(bare, refused);
    EXPECT_EQ(refused.code, -50004);
    // The refusal returns the same value that unset primitive IDs have in the settings, not 0.
    EXPECT_EQ(id, 0xFFFFFFFFu);
  }
  // Removal does not shrink the list of added entries, so 2 still counts the pair from above and
  // shows that the refused calls added nothing.
  EXPECT_EQ(facade.added.size(), 2u);
}

// The transfer primitive must name the proxy as its source, while the expert still answers for the
// stream under its original ID.
TEST(ProxyExpert, TheTransferReadsAKernelModeStreamThroughItsProxyUntilReset) {
  tFacade facade;
  nQWMSEL200::tInputTransferStrategyExpert expert;
  tStatus2 status;
  expert.initialize(facade, status);
  tStream stream(kEnvironmentKernelMode);
  nQWMSEL200::tExtendedTerminal record;
  record.setIsOnDemand(1);
  expert.addStream(stream.terminal, record, status);
  expert.prepare(status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(facade.added.size(), 3u) << "proxy, dispatcher and transfer";
  // Relies on the proxy being recorded first. The next check confirms it, since two links from the
  // entry must lead to 40.
  const std::uint32_t proxyID = facade.added[0].id;
  EXPECT_EQ(facade.primitive(facade.primitive(proxyID).linked).linked, 40u);
  EXPECT_EQ(facade.primitive(expert.getTransferPrimitiveID()).sources, std::vector<std::uint32_t>{proxyID});
  EXPECT_EQ(expert.getStreamID(40), 0u) << "the stream keeps its own primitive ID for the scalers";

  expert.reset(status);
  ASSERT_EQ(status.code, 0);
  // The proxy pair is released along with the transfer primitive, so a reset leaves no ID behind.
  EXPECT_EQ(facade.released.size(), 3u) << "reset gives every primitive back";
}

TEST(NetworkProxySettings, KeepTheirFieldsAcrossTheWireAndACloneByName) {
  tNetworkProxyPrimitiveSettings defaults;
  tStatus2 status;
  EXPECT_EQ(defaults.getRuntimeLinkedStreamPrimitiveID(status), 0xFFFFFFFFu);
  nQWOBK100::tLongStatus code = 0;
  EXPECT_EQ(defaults.getRuntimePrimitiveID(code), 0xFFFFFFFFu);
  EXPECT_EQ(defaults.getRawDataWidth(status), 0u);

  // Each field has a different value, so that two fields swapped in storage or on the wire would
  // show. The host comes first here but fourth on the wire.
  tNetworkProxyPrimitiveSettings settings("host", 7, 9, "proxy//name", 12, status);
  ASSERT_EQ(status.code, 0);
  nTest::tBytesOut out;
  // Reading the fields one at a time pins their order and types. A round trip alone would also
  // pass if writer and reader changed together.
  settings.writeExternal(out.stream(), code);
  // Runtime ID, linked ID, dispatcher name, host name, width.
  nTest::tBytesIn in(out.bytes());
  EXPECT_EQ(in.stream().readU32(code), 7u);
  EXPECT_EQ(in.stream().readU32(code), 9u);
  EXPECT_EQ(in.stream().readString(code), "proxy//name");
  EXPECT_EQ(in.stream().readString(code), "host");
  EXPECT_EQ(in.stream().readU32(code), 12u);

  // The first reader has been used up, so the same bytes are opened again from the start.
  nTest::tBytesIn again(out.bytes());
  tNetworkProxyPrimitiveSettings read;
  read.readExternal(again.stream(), code);
  // The caller owns the clone, hence the smart pointer.
  std::unique_ptr<tNetworkProxyPrimitiveSettings> clone(read.cloneSettings(status));
  ASSERT_NE(clone, nullptr);
  // One code has run through the writing and both readings, so this single check covers them all.
  ASSERT_EQ(code, 0);
  for (const tNetworkProxyPrimitiveSettings* each : {&read, clone.get()}) {
    EXPECT_EQ(each->getRuntimePrimitiveID(code), 7u);
    EXPECT_EQ(each->getRuntimeLinkedStreamPrimitiveID(status), 9u);
    EXPECT_EQ(each->getDispatcherName(status), "proxy//name");
    EXPECT_EQ(each->getHostName(status), "host");
    EXPECT_EQ(each->getRawDataWidth(status), 12u);
  }

  tStatus2 failed;
  // The constructor gets a status that has already failed. It keeps the host name but leaves the
  // ID at its unset value, so the object cannot be taken for a real primitive. The getters use
  // other status objects, which keeps that failure out of their answers.
  nQWKVRF100::raise(failed, -50150);
  tNetworkProxyPrimitiveSettings late("h", 1, 2, "n", 3, failed);
  EXPECT_EQ(late.getRuntimePrimitiveID(code), 0xFFFFFFFFu) << "no IDs under a failed status";
  EXPECT_EQ(late.getHostName(status), "h");
  EXPECT_EQ(
      tNetworkProxyPrimitiveSettings::getBufferOutputStreamNetworkDispatcherPrimitiveSupervisorClassName(
          status),
      "nQWMSRL100::tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor");
}

}  // namespace
