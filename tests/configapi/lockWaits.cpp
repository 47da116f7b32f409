// A thread that asks for a lock of a store that it holds itself, and would wait for ever on itself, is
// refused at once; what it holds goes on working, and once it lets go the same request succeeds.

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "adders.h"
#include "support/englishReport.h"
#include "support/home.h"
#include "support/watchdog.h"

namespace {

using namespace nTest;
using tStorageClass = nQWKVRA100::tStorageClass;

std::u16string localConfigurationStore() {
  tTexts url;
  tStatus2 status;
  api::constructLocalZYSGlobalSystemStorageURL(url, status);
  EXPECT_EQ(status.code, 0);
  return first(url);
}

std::vector<std::u16string> deviceNames(nQWMS100::iStorageSession* session) {
  tReading reader(session);
  tTexts names;
  tStatus2 status;
  api::getAllObjectNamesForClass(reader, tStorageClass::Device, names, status);
  EXPECT_EQ(status.code, 0);
  return names.items;
}

bool holds(const std::vector<std::u16string>& names, std::u16string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::int32_t kRefused = -229744;

/// The refusal names the store, the lock asked for and the lock that the thread holds.
void expectRefusal(const tStatus2& refused, std::u16string_view url, const char* asked, const char* held) {
  EXPECT_EQ(refused.code, kRefused);
  const std::string report = englishReport(refused);
  for (const std::string& line : {"Storage: " + std::string(url.begin(), url.end()) + "\n",
                                  "Lock asked for: " + std::string(asked) + "\n",
                                  "Lock held by this thread: " + std::string(held) + "\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
}

/// The first writer of the store, its device saved once the refused request is out of the way.
void saveThroughFirstWriter(api::tWriter* writer, const char16_t* device, nQWMS100::iStorageSession* store) {
  tStatus2 status;
  createDevice(writer, device, status);
  api::save(writer, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  api::endWriteOperation(writer, status);
  EXPECT_TRUE(holds(deviceNames(store), device));
}

/// A save of the store while the thread reads it through `reading` is refused and keeps the writer's
/// changes: with the reader ended they are saved.
void saveWhileReading(nQWMS100::iStorageSession* reading, nQWMS100::iStorageSession* store,
                      const char16_t* device, std::u16string_view url) {
  tStatus2 status, refused;
  api::tReader* reader = api::beginReadOperation(reading, status);
  api::tWriter* writer = api::beginWriteOperation(store, status);
  ASSERT_EQ(status.code, 0);
  createDevice(writer, device, status);
  api::save(writer, refused);
  expectRefusal(refused, url, "exclusive", "read");
  api::endReadOperation(reader, status);
  EXPECT_FALSE(holds(deviceNames(store), device));
  api::save(writer, status);
  EXPECT_EQ(status.code, 0);
  api::endWriteOperation(writer, status);
  EXPECT_TRUE(holds(deviceNames(store), device));
}

TEST(LockWaits, ASecondLockThatTheThreadWouldWaitForOnItselfIsRefusedAndTheFirstGoesOn) {
  const struct {
    const char* store;
    std::u16string url;
  } stores[] = {{"in-memory store", inMemoryStore()}, {"configuration store", localConfigurationStore()}};
  for (const auto& [storeName, url] : stores) {
    tClientSession store(url), other(inMemoryStore());
    // The same store as the secondary store of a second session, and as the primary of a third.
    tStatus2 pairing;
    std::u16string otherURL;
    {
      tTexts made;
      api::constructInMemoryStorageURL(tSSGUID::generateGUID(), u"127.0.0.1", made, pairing);
      otherURL = first(made);
    }
    nQWMS100::iStorageSession* behind = api::getSession(otherURL.c_str(), url.c_str(), pairing);
    nQWMS100::iStorageSession* ahead = api::getSession(url.c_str(), otherURL.c_str(), pairing);
    ASSERT_EQ(pairing.code, 0) << storeName;

    const struct {
      const char* what;
      std::function<void()> run;
    } sequences[] = {
        {"a second writer of the same session",
         [&] {
           tStatus2 status, refused;
           api::tWriter* writer = api::beginWriteOperation(store.session, status);
           ASSERT_EQ(status.code, 0);
           EXPECT_EQ(api::beginWriteOperation(store.session, refused), nullptr);
           expectRefusal(refused, url, "write intent", "write intent");
           saveThroughFirstWriter(writer, u"Second1", store.session);
           tWriting again(store.session);
           EXPECT_NE(again.handle, nullptr);
         }},
        {"a writer of another session whose primary store is the same",
         [&] {
           tStatus2 status, refused;
           api::tWriter* writer = api::beginWriteOperation(store.session, status);
           ASSERT_EQ(status.code, 0);
           EXPECT_EQ(api::beginWriteOperation(ahead, refused), nullptr);
           expectRefusal(refused, url, "write intent", "write intent");
           saveThroughFirstWriter(writer, u"Ahead1", store.session);
         }},
        {"a save while the thread reads the store through the same session",
         [&] { saveWhileReading(store.session, store.session, u"Read1", url); }},
        {"a save while the thread reads the store through another session",
         [&] { saveWhileReading(behind, store.session, u"Behind1", url); }},
        {"a save of a file that the thread writes already",
         [&] {
           const std::u16string path = (home() / (std::string(storeName) + ".ini")).u16string();
           tTexts fileURL;
           tStatus2 status, refused;
           api::constructINIFileStorageURL(path.c_str(), fileURL, status);
           tClientSession file(first(fileURL));
           api::tWriter* writer = api::beginWriteOperation(file.session, status);
           tReading reader(store.session);
           ASSERT_EQ(status.code, 0);
           api::saveCfgToIniFile(reader, path.c_str(), refused);
           expectRefusal(refused, first(fileURL), "write intent", "write intent");
           saveThroughFirstWriter(writer, u"File1", file.session);
         }},
    };
    for (const auto& [what, run] : sequences) runWithWatchdog(std::string(storeName) + ": " + what, run);
    tStatus2 releasing;
    api::releaseSession(behind, releasing);
    api::releaseSession(ahead, releasing);
  }
}

// Other threads wait as before: a second writer on another thread waits until the first one ends.
TEST(LockWaits, AWriterOfAnotherThreadWaitsUntilTheFirstEnds) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  api::tWriter* writer = api::beginWriteOperation(store.session, status);
  ASSERT_EQ(status.code, 0);
  std::promise<void> begun;
  std::future<std::int32_t> second = std::async(std::launch::async, [&] {
    begun.set_value();
    tStatus2 waiting;
    api::tWriter* next = api::beginWriteOperation(store.session, waiting);
    api::endWriteOperation(next, waiting);
    return waiting.code;
  });
  begun.get_future().wait();
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  createDevice(writer, u"First1", status);
  api::save(writer, status);
  api::endWriteOperation(writer, status);
  EXPECT_EQ(second.get(), 0);
  EXPECT_EQ(status.code, 0);
}

// A reader of the configuration store that ends leaves the other readers of its session their lock: a
// writer of another thread saves only once the last of them has ended.
TEST(LockWaits, AReaderThatEndsLeavesTheOtherReadersOfItsSessionTheirLock) {
  tClientSession store(localConfigurationStore());
  tStatus2 status;
  api::tReader* first = api::beginReadOperation(store.session, status);
  api::tReader* second = api::beginReadOperation(store.session, status);
  api::endReadOperation(first, status);
  ASSERT_EQ(status.code, 0);
  std::future<std::int32_t> saved = std::async(std::launch::async, [&] {
    tStatus2 saving;
    api::tWriter* writer = api::beginWriteOperation(store.session, saving);
    createDevice(writer, u"Waited1", saving);
    api::save(writer, saving);
    api::endWriteOperation(writer, saving);
    return saving.code;
  });
  EXPECT_EQ(saved.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  api::endReadOperation(second, status);
  EXPECT_EQ(saved.get(), 0);
  EXPECT_TRUE(holds(deviceNames(store.session), u"Waited1"));
}

}  // namespace
