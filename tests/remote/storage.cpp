#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "os/paths.h"
#include "os/registry.h"
#include "package/hostEntry.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwobku/rpcServer.h"
#include "remote/remoteHost.h"
#include "support/childProcess.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMS100;
using tBroker = tStorageSessionBuilderAndBroker;

struct tLockStepRow {
  const char* what;
  iStorageLock* lock;
  void (iStorageLock::*step)(tStatus2&);
  std::int32_t code;
};

/// Runs each step on a status of its own and checks its code.
void expectLockSteps(std::initializer_list<tLockStepRow> rows) {
  for (const auto& [what, lock, step, code] : rows) {
    tStatus2 stepping;
    (lock->*step)(stepping);
    EXPECT_EQ(stepping.code, code) << what;
  }
}

tPropertyBag device(std::u16string_view name) {
  tStatus2 status;
  tPropertyBag bag;
  bag.setAttribute<kAttrDeviceName>(tCaseInsensitiveWString(name), status);
  return bag;
}

std::u16string nameOf(const tPropertyBag& bag) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  bag.findString<kAttrDeviceName>(name, status);
  return name.str();
}

/// The devices of the process-wide store, as a session of this process sees them, joined by ",".
std::string deviceNames(iStorageAccessor& accessor) {
  tStatus2 status;
  tObjectIDNamePairListAppender listed;
  accessor.appendObjectsForStorageClass(tStorageClass::Device, listed, status);
  std::set<std::string> names;
  for (const auto& pair : listed.pairs) names.insert(nTest::narrowText(pair.name.str()));
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ",") + name;
  return status.isFatal() ? "error " + std::to_string(status.code) : joined;
}

}  // namespace

// The far host: serves its stores after qwkvrfInitialize and answers questions about them.
QW_CHILD_ROLE(storageHost) {
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  channel.send(std::to_string(code) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  for (std::string command = channel.receive(); !command.empty(); command = channel.receive()) {
    if (command == "devices") {
      tStatus2 status;
      iStorageAccessor* store = tStorageAccessorInMemorySingleton::getInstance(status);
      channel.send(deviceNames(*store));
      destroyStorageAccessor(store);
    } else if (command == "clients") {
      channel.send(std::to_string(tStorageSocketListeners::get()->lockListener.getClientCount()));
    } else if (command == "restart") {
      // The same port again, so that clients find the server where it was.
      const std::string port = std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort());
      qwkvrfCleanup();
      ::setenv("QWKVRF_RPC_PORT", port.c_str(), 1);
      channel.send(std::to_string(qwkvrfInitialize()));
    } else if (command == "cleanup") {
      qwkvrfCleanup();
      channel.send(tStorageSocketListeners::get() ? "still there" : "cleaned");
    }
  }
  return 0;
}

// A client that takes the write intent of the far store when asked, says so, and gives it back when asked.
QW_CHILD_ROLE(takeRemoteWriteIntent) {
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  channel.send(status.isFatal() ? "error " + std::to_string(status.code) : "connected");
  channel.receive();
  lock.acquireWriteIntent(status);
  channel.send(status.isFatal() ? "error " + std::to_string(status.code) : "taken");
  channel.receive();
  lock.releaseWriteIntent(status);
  return 0;
}

// A client that takes the write intent of the far store and holds it until it is killed.
QW_CHILD_ROLE(holdRemoteWriteIntent) {
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  iStorageSession* session = tBroker::getSession(url, status);
  if (session) dynamic_cast<tStorageSession&>(*session).acquireWriteLock(status);
  channel.send(status.isFatal() ? "error " + std::to_string(status.code) : "held");
  channel.receive();
  return 0;
}

namespace {

TEST(RemoteStore, ASessionOfAnotherProcessWorksOnItsProcessWideStore) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  ASSERT_EQ(url.getBackingStoreLocality(status), tURL::kRemote);
  iStorageSession* handle = tBroker::getSession(url, status);
  ASSERT_EQ(status.code, 0);
  auto& session = dynamic_cast<tStorageSession&>(*handle);
  iStorageAccessor& store = *session.getPrimaryAccessor(status);
  ASSERT_NE(dynamic_cast<tStorageAccessorNetworkProxy*>(&store), nullptr);

  session.acquireWriteLock(status);
  const tSSGUID first = store.addObject(tStorageClass::Device, device(u"FarDev1"), status);
  const tSSGUID second = store.addObject(tStorageClass::Device, device(u"FarDev2"), status);
  store.commit(status);
  session.getPrimaryLock()->releaseWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(deviceNames(store), "FarDev1,FarDev2");
  host.send("devices");
  EXPECT_EQ(host.receive(), "FarDev1,FarDev2");

  EXPECT_EQ(store.getObjectGUIDFromName(tStorageClass::Device, tCaseInsensitiveWString(u"fardev2"), status),
            second);
  EXPECT_EQ(store.getStorageClassForObject(first, status), tStorageClass::Device);
  std::vector<tStorageClass> classes{tStorageClass::Device};
  store.getSupportedStorageClasses(classes, status);
  EXPECT_EQ(classes.front(), tStorageClass::Device);
  EXPECT_EQ(std::count(classes.begin(), classes.end(), tStorageClass::Device), 1);
  EXPECT_GT(classes.size(), 1u);

  // Two threads on one proxy, each reading its own object, get their own answers.
  auto readRepeatedly = [&](const tSSGUID& object, std::u16string expected, int& wrong) {
    for (int round = 0; round < 200; ++round) {
      tStatus2 own;
      tPropertyBag bag;
      store.getProperties(object, bag, own);
      if (own.isFatal() || nameOf(bag) != expected) ++wrong;
    }
  };
  int wrongFirst = 0, wrongSecond = 0;
  std::thread one([&] { readRepeatedly(first, u"FarDev1", wrongFirst); });
  std::thread two([&] { readRepeatedly(second, u"FarDev2", wrongSecond); });
  one.join();
  two.join();
  EXPECT_EQ(wrongFirst, 0);
  EXPECT_EQ(wrongSecond, 0);

  session.acquireWriteLock(status);
  store.setProperties(first, device(u"FarDevRenamed"), status);
  store.deleteObject(second, status);
  store.commit(status);
  session.getPrimaryLock()->releaseWriteIntent(status);
  EXPECT_EQ(status.code, 0);
  host.send("devices");
  EXPECT_EQ(host.receive(), "FarDevRenamed");

  // An unknown object is the far store's error.
  tStatus2 unknown;
  EXPECT_EQ(store.getStorageClassForObject(tSSGUID::generateGUID(), unknown), tStorageClass::None);
  tPropertyBag none = device(u"x");
  store.getProperties(tSSGUID::generateGUID(), none, unknown);
  EXPECT_TRUE(unknown.isFatal());
  EXPECT_TRUE(none.begin() == none.end());
  tBroker::releaseSession(handle, status);
}

// A far file store is the file that its URL names on the far host, even where its path names that host too.
TEST(RemoteStore, AFarFileStoreIsTheFileItsURLNamesThere) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  const std::filesystem::path folder = nOS::homeFolder() / nTest::kRemoteHostAddress;
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "far.ini";
  const std::string text = std::string(nTest::kRemoteHostAddress) + ":INIFILESTORAGE=" + file.string();
  tStatus2 status;
  const tURL url(std::u16string(text.begin(), text.end()), status);
  ASSERT_EQ(url.getBackingStoreLocality(status), tURL::kRemote);
  iStorageSession* handle = tBroker::getSession(url, status);
  ASSERT_EQ(status.code, 0);
  auto& session = dynamic_cast<tStorageSession&>(*handle);
  iStorageAccessor& store = *session.getPrimaryAccessor(status);
  ASSERT_NE(dynamic_cast<tStorageAccessorNetworkProxy*>(&store), nullptr);
  session.acquireWriteLock(status);
  store.addObject(tStorageClass::Device, device(u"FarFileDev"), status);
  store.commit(status);
  session.getPrimaryLock()->releaseWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(deviceNames(store), "FarFileDev");
  tBroker::releaseSession(handle, status);

  std::ifstream written(file);
  const std::string contents((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(contents.find("FarFileDev"), std::string::npos) << contents;
  // A store opened here on the same file holds what the far host wrote.
  const std::string localText = "127.0.0.1:INIFILESTORAGE=" + file.string();
  iStorageSession* local =
      tBroker::getSession(tURL(std::u16string(localText.begin(), localText.end()), status), status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(deviceNames(*dynamic_cast<tStorageSession&>(*local).getPrimaryAccessor(status)), "FarFileDev");
  tBroker::releaseSession(local, status);
}

TEST(RemoteStore, KillingAClientReleasesItsLocksAndCleanupEndsTheService) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  auto clients = [&] {
    host.send("clients");
    return std::stoi(host.receive());
  };
  {
    nTest::tChild holder("holdRemoteWriteIntent");
    ASSERT_EQ(holder.receive(), "held");
    EXPECT_EQ(clients(), 1);
    holder.kill();
    holder.wait();
  }
  while (clients() != 0) std::this_thread::yield();

  // The intent that the killed client held is free again.
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  {
    tStorageLockNetworkProxy lock(url, status);
    lock.acquireWriteIntent(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(clients(), 1);
    // A release without a hold is refused and changes nothing.
    tStatus2 unheld;
    lock.releaseWrite(unheld);
    EXPECT_EQ(unheld.code, -50150);
    lock.releaseWriteIntent(status);
    EXPECT_EQ(status.code, 0);
  }

  host.send("cleanup");
  EXPECT_EQ(host.receive(), "cleaned");
  tStatus2 after;
  tStorageLockNetworkProxy late(url, after);
  EXPECT_EQ(after.code, -88900);
  // With no connection and nothing held, an acquire connects again once, and fails again.
  tStatus2 acquiring;
  late.acquireRead(acquiring);
  EXPECT_EQ(acquiring.code, -88900);
}

TEST(RemoteStore, ClientsOfTheProcessWideStoreShareItsLock) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  lock.acquireWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  nTest::tChild other("takeRemoteWriteIntent");
  ASSERT_EQ(other.receive(), "connected");
  other.send("take");
  // The other client waits for the intent that this one holds.
  EXPECT_FALSE(other.hasLineWithin(300)) << "the second writer did not wait";
  lock.releaseWriteIntent(status);
  EXPECT_EQ(other.receive(), "taken");
  other.send("release");
  EXPECT_EQ(other.wait(), 0);
}

TEST(RemoteStore, ALockReconnectsOnlyWhileItHoldsNothing) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  ASSERT_EQ(status.code, 0);

  // The server went away and came back: holding nothing, the acquire connects again and succeeds.
  host.send("restart");
  ASSERT_EQ(host.receive(), "0");
  lock.acquireRead(status);
  EXPECT_EQ(status.code, 0);

  // Holding a read lock, a new connection would have lost it: the transport failure is the answer.
  host.send("restart");
  ASSERT_EQ(host.receive(), "0");
  tStatus2 held;
  lock.acquireWriteIntent(held);
  EXPECT_EQ(held.code, -88902);
  // The report names the far host and the port that its clients dial.
  const std::string report = nTest::englishReport(held);
  const std::string hostAndPort[] = {"Host: 127.0.0.2\n",
                                     "Port: " + std::string(std::getenv("QWKVRF_RPC_FAR_PORT")) + "\n"};
  for (const std::string& line : hostAndPort)
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;

  // The read lock ended with the connection. Its release tells of the loss once, and then nothing is
  // held: this thread may take the exclusive lock of the store through another lock, as another session
  // does, and this lock connects again.
  tStatus2 released;
  lock.releaseRead(released);
  EXPECT_EQ(released.code, -88902);
  const std::string lossReport = nTest::englishReport(released);
  for (const std::string& line : hostAndPort)
    EXPECT_NE(lossReport.find(line), std::string::npos) << line << " in\n" << lossReport;
  tStorageLockNetworkProxy other(url, status);
  expectLockSteps({
      {"the exclusive lock through another lock", &other, &iStorageLock::acquireWrite, 0},
      {"its release", &other, &iStorageLock::releaseWrite, 0},
      {"a write intent through the lock that lost its read lock", &lock, &iStorageLock::acquireWriteIntent,
       0},
      {"its release", &lock, &iStorageLock::releaseWriteIntent, 0},
      {"a release of the read lock that ended", &lock, &iStorageLock::releaseRead, -50150},
  });
}

// A hold whose release finds the connection gone ended with it: the release reports the loss, every other
// hold through the same lock is told of it at its own release, and the lock then connects again.
TEST(RemoteStore, HoldsLostWithTheConnectionEndAndAreReportedOnceEach) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  lock.acquireWriteIntent(status);
  lock.acquireRead(status);
  ASSERT_EQ(status.code, 0);
  host.send("restart");
  ASSERT_EQ(host.receive(), "0");

  expectLockSteps({
      {"the release that finds the loss", &lock, &iStorageLock::releaseRead, -88902},
      {"an acquire while a lost hold is not yet given back", &lock, &iStorageLock::acquireWrite, -88902},
      {"the release of the other lost hold", &lock, &iStorageLock::releaseWriteIntent, -88902},
      {"a release of what is no longer held", &lock, &iStorageLock::releaseWriteIntent, -50150},
      {"an acquire once every lost hold is given back", &lock, &iStorageLock::acquireWriteIntent, 0},
      {"its release", &lock, &iStorageLock::releaseWriteIntent, 0},
  });
}

/// A socket that listens on the port of 127.0.0.1, as the server of another process of this machine would;
/// -1 when another already does.
int listenOnLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
    EXPECT_EQ(errno, EADDRINUSE) << std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

// A client names the far host's port; its own server takes a port of its own, so that the clients of one
// machine start side by side while another process listens on that port.
TEST(RemoteStore, AClientsOwnServerLeavesTheFarHostsPortToOtherProcesses) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  const int other = listenOnLoopback(host.port);
  ASSERT_EQ(qwkvrfInitialize(), 0);
  EXPECT_NE(nQWZYRPCServer100::tRPCServer::getListeningPort(), host.port);
  EXPECT_NE(nQWZYRPCServer100::tRPCServer::getListeningPort(), 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  {
    tStorageLockNetworkProxy lock(url, status);
    lock.acquireRead(status);
    lock.releaseRead(status);
  }
  EXPECT_EQ(status.code, 0);
  qwkvrfCleanup();
  if (other >= 0) ::close(other);
}

TEST(StorageListeners, ACreateWhoseSecondRegistrationFailsLeavesNeitherRegistered) {
  class tNoSockets final : public nQWZYRPCServer100::iNetworkSocketListener {
   public:
    nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
      return nullptr;
    }
    void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, std::int32_t&) override {
      socket = nullptr;
    }
  } squatter;
  std::int32_t code = 0;
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&squatter, kStorageAccessorListenerName, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(qwkvrfInitialize(), -88320);
  EXPECT_EQ(tStorageSocketListeners::get(), nullptr);
  EXPECT_EQ(nQWZYRPCServer100::tRPCServer::getSocketListenerByName(kStorageLockListenerName, &code), nullptr);
  code = 0;
  EXPECT_EQ(nQWZYRPCServer100::tRPCServer::getSocketListenerByName(kStorageAccessorListenerName, &code),
            &squatter);
  qwkvrfCleanup();
  EXPECT_EQ(nQWZYRPCServer100::tRPCServer::getSocketListenerByName(kStorageAccessorListenerName, &code),
            &squatter);
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kStorageAccessorListenerName, &code);
  EXPECT_EQ(code, 0);
}

TEST(RemoteStore, BothListenersAnswerAnotherProcessUntilCleanup) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  {
    tStorageLockNetworkProxy lock(url, status);
    EXPECT_EQ(status.code, 0);
    tStorageAccessorNetworkProxy accessor(url, status);
    EXPECT_EQ(status.code, 0);
  }
  host.send("cleanup");
  EXPECT_EQ(host.receive(), "cleaned");
  tStatus2 lockAfter;
  tStorageLockNetworkProxy lock(url, lockAfter);
  EXPECT_EQ(lockAfter.code, -88900);
  tStatus2 accessorAfter;
  tStorageAccessorNetworkProxy accessor(url, accessorAfter);
  EXPECT_EQ(accessorAfter.code, -88900);
}

TEST(StorageListeners, InitializeRegistersBothNamesAndCleanupRemovesThem) {
  using nQWZYRPCServer100::tRPCServer;
  auto registered = [](const char* name) {
    std::int32_t code = 0;
    return tRPCServer::getSocketListenerByName(name, &code);
  };
  qwkvrfCleanup();  // nothing to clean up yet
  EXPECT_EQ(tStorageSocketListeners::get(), nullptr);

  ASSERT_EQ(qwkvrfInitialize(), 0);
  tStorageSocketListeners* holder = tStorageSocketListeners::get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(registered(kStorageLockListenerName), &holder->lockListener);
  EXPECT_EQ(registered(kStorageAccessorListenerName), &holder->accessorListener);

  qwkvrfCleanup();
  EXPECT_EQ(tStorageSocketListeners::get(), nullptr);
  EXPECT_EQ(registered(kStorageLockListenerName), nullptr);
  EXPECT_EQ(registered(kStorageAccessorListenerName), nullptr);
  qwkvrfCleanup();  // a second clean-up finds nothing
}

}  // namespace
