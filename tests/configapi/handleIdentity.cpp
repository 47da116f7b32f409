// Handles that a client holds past their end, or passes as another kind: the flat functions refuse them
// by their address alone, touch nothing, and a later handle never takes the address of an ended one.

#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "adders.h"

namespace {

using namespace nTest;
using tStorageClass = nQWKVRA100::tStorageClass;

// Runs a table of calls against a table of bad handles and expects the same code, -50004, from
// each pair: seven reader calls with three handles and nine writer calls with three, 48 refusals
// in all. Afterwards the shared outputs, the open writer and its store are checked for traces of a
// call that went through.
TEST(HandleIdentity, AReaderOrWriterThatIsNotOpenIsRefusedAndChangesNothing) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  {
    tWriting filling(store.session);
    createDevice(filling, u"Bench1", status);
    api::save(filling, status);
  }
  ASSERT_EQ(status.code, 0);
  tSSGUID device{};
  {
    tReading finding(store.session);
    api::getObjectIDForName(finding, tStorageClass::Device, u"Bench1", device, status);
  }
  ASSERT_EQ(status.code, 0);

  // The pointers are kept after their operations end and serve below only as addresses; the test
  // itself never reads through them.
  api::tReader* endedReader = api::beginReadOperation(store.session, status);
  api::endReadOperation(endedReader, status);
  api::tWriter* endedWriter = api::beginWriteOperation(store.session, status);
  api::endWriteOperation(endedWriter, status);
  // Open handles that an ended one must not be taken for.
  tReading reader(store.session);
  tWriting writer(store.session);
  ASSERT_EQ(status.code, 0);

  // A null pointer means that this handle skips that set of calls. The ended writer stands in both
  // columns because a writer pointer converts to a reader pointer, while the open reader stands
  // only in the writer column, since the reader calls would rightly accept it.
  const struct {
    const char* what;
    api::tReader* asReader;
    api::tWriter* asWriter;
  } handles[] = {
      {"an ended reader", endedReader, nullptr},
      {"an ended writer", endedWriter, endedWriter},
      {"a reader given as a writer", nullptr, reinterpret_cast<api::tWriter*>(reader.handle)},
      {"a session given as a reader or a writer", reinterpret_cast<api::tReader*>(store.session),
       reinterpret_cast<api::tWriter*>(store.session)},
  };
  // The lambdas below capture these outputs by reference and all write to the same ones, so a
  // single check after the loops covers every call.
  tTexts texts;
  tGUIDs guids;
  tKept<api::tAttributeID> attributes;
  tSSGUID out{};
  const char16_t* names[] = {u"DeviceName", u"ProductType"};
  const char16_t* values[] = {u"Bench9", u"PCI-7732"};
  const struct {
    const char* call;
    std::function<void(api::tReader*, tStatus2&)> run;
  } readerCalls[] = {
      {"getStorageClassForObject",
       [&](api::tReader* r, tStatus2& s) { api::getStorageClassForObject(r, device, s); }},
      {"getObjectName", [&](api::tReader* r, tStatus2& s) { api::getObjectName(r, device, texts, s); }},
      {"getAllObjectIDsForClass",
       [&](api::tReader* r, tStatus2& s) {
         api::getAllObjectIDsForClass(r, tStorageClass::Device, guids, s);
       }},
      {"getObjectProperties",
       [&](api::tReader* r, tStatus2& s) { api::getObjectProperties(r, device, attributes, s); }},
      {"getObjectStringProperty",
       [&](api::tReader* r, tStatus2& s) { api::getObjectStringProperty(r, device, 1585, texts, s); }},
      {"getObjectU32Property",
       [&](api::tReader* r, tStatus2& s) { api::getObjectU32Property(r, device, 8906, s); }},
      {"getLastChangeNumber", [&](api::tReader* r, tStatus2& s) { api::getLastChangeNumber(r, s); }},
  };
  const struct {
    const char* call;
    std::function<void(api::tWriter*, tStatus2&)> run;
  } writerCalls[] = {
      {"createObject",
       [&](api::tWriter* w, tStatus2& s) {
         // The other arguments are usable ones, so the handle is all that is left to refuse. A
         // call that went through would leave a device named Bench9.
         api::createObject(w, tStorageClass::Device, 2, names, values, out, s);
       }},
      {"setObjectName",
       [&](api::tWriter* w, tStatus2& s) { api::setObjectName(w, device, u"Renamed", 1, s); }},
      {"setObjectU32Property",
       [&](api::tWriter* w, tStatus2& s) { api::setObjectU32Property(w, device, 1586, 7, s); }},
      {"setObjectProperty",
       [&](api::tWriter* w, tStatus2& s) { api::setObjectProperty(w, device, 1585, u"X", s); }},
      {"deleteObject", [&](api::tWriter* w, tStatus2& s) { api::deleteObject(w, device, 1, s); }},
      {"copyObject as the source",
       [&](api::tWriter* w, tStatus2& s) { api::copyObject(w, device, writer, out, s); }},
      {"copyObject as the destination",
       [&](api::tWriter* w, tStatus2& s) { api::copyObject(writer, device, w, out, s); }},
      {"save", [&](api::tWriter* w, tStatus2& s) { api::save(w, s); }},
      {"revert", [&](api::tWriter* w, tStatus2& s) { api::revert(w, s); }},
  };
  for (const auto& [what, asReader, asWriter] : handles) {
    for (const auto& [call, run] : readerCalls) {
      // The pointer is the same for the whole inner loop, so leaving at the first pass skips the
      // set.
      if (!asReader) break;
      // A new status for each call, so that the code read is from this call and not left by an
      // earlier one.
      tStatus2 refused;
      run(asReader, refused);
      EXPECT_EQ(refused.code, -50004) << call << " with " << what;
    }
    for (const auto& [call, run] : writerCalls) {
      if (!asWriter) break;
      tStatus2 refused;
      run(asWriter, refused);
      EXPECT_EQ(refused.code, -50004) << call << " with " << what;
    }
  }
  EXPECT_TRUE(texts.items.empty());
  EXPECT_TRUE(guids.items.empty());
  EXPECT_TRUE(attributes.items.empty());
  EXPECT_TRUE(out.isNull());

  // The open writer and the store are as they were.
  tTexts seen;
  // Asking through the open writer would also show a change made in it but not saved. The one name
  // Bench1 rules out a created Bench9, a device called Renamed, a deletion and a copy under
  // another name.
  api::getAllObjectNamesForClass(writer, tStorageClass::Device, seen, status);
  EXPECT_EQ(seen.items, std::vector<std::u16string>{u"Bench1"});
  tStatus2 absent;
  // Attribute 1586 is the one that a refused call tried to set to 7; the error shows that it still
  // has no value. The expected error goes to its own status, so that the check of the main one
  // stays meaningful.
  api::getObjectU32Property(writer, device, 1586, absent);
  EXPECT_EQ(absent.code, -201266);
  EXPECT_EQ(status.code, 0);
}

TEST(HandleIdentity, ASessionGivenBackBeforeItsReaderOrWriterEndsLastsUntilTheHandleEnds) {
  const struct {
    const char* what;
    bool writer;
  } cases[] = {{"reader", false}, {"writer", true}};
  for (const auto& [what, isWriter] : cases) {
    tStatus2 status;
    const std::u16string url = inMemoryStore();
    // The session is taken by the flat call and not by a tClientSession, because the test must
    // give it back itself while a handle is still open.
    nQWMS100::iStorageSession* session = api::getSession(url.c_str(), status);
    {
      tWriting filling(session);
      createDevice(filling, u"Bench1", status);
      api::save(filling, status);
    }
    api::tWriter* writer = isWriter ? api::beginWriteOperation(session, status) : nullptr;
    // In the writer case both variables hold the same handle, so the listing and the ending below
    // serve both cases, and endReadOperation ends a writer too.
    api::tReader* reader = isWriter ? writer : api::beginReadOperation(session, status);
    api::releaseSession(session, status);
    ASSERT_EQ(status.code, 0) << what;
    // Writing and saving after the release shows that the session still works in full. The writer
    // case then lists Bench1 and Bench2, the reader case only Bench1.
    if (writer) {
      createDevice(writer, u"Bench2", status);
      api::save(writer, status);
    }
    tTexts names;
    api::getAllObjectNamesForClass(reader, tStorageClass::Device, names, status);
    EXPECT_EQ(names.items.size(), isWriter ? 2u : 1u) << what;
    api::endReadOperation(reader, status);
    EXPECT_EQ(status.code, 0) << what;
    // The end gave back the last reference.
    tStatus2 gone;
    // The session pointer is used here as an address only. A null result with -201234 shows that
    // the session went with the handle; a reference left over would let this call succeed.
    EXPECT_EQ(api::beginReadOperation(session, gone), nullptr) << what;
    EXPECT_EQ(gone.code, -201234) << what;
  }
}

TEST(HandleIdentity, AnEndedHandleOrAReleasedSessionNeverNamesALaterOne) {
  constexpr int kLater = 8;
  tStatus2 status;
  {
    // Sessions: the first is destroyed by its release; the later ones are over other stores.
    const std::u16string url = inMemoryStore();
    nQWMS100::iStorageSession* released = api::getSession(url.c_str(), status);
    api::releaseSession(released, status);
    ASSERT_EQ(status.code, 0);
    // All eight sessions stay open together, so each has an address of its own to compare with the
    // released one. The unique_ptr keeps each holder in place while the vector grows.
    std::vector<std::unique_ptr<tClientSession>> later;
    for (int index = 0; index < kLater; ++index) {
      later.push_back(std::make_unique<tClientSession>(inMemoryStore()));
      EXPECT_NE(later.back()->session, released) << index;
    }
    tStatus2 refused;
    EXPECT_EQ(api::beginWriteOperation(released, refused), nullptr);
    EXPECT_EQ(refused.code, -201234);
  }
  tClientSession store(inMemoryStore());
  {
    api::tReader* ended = api::beginReadOperation(store.session, status);
    api::endReadOperation(ended, status);
    std::vector<std::unique_ptr<tReading>> later;
    for (int index = 0; index < kLater; ++index) {
      later.push_back(std::make_unique<tReading>(store.session));
      EXPECT_NE(later.back()->handle, ended) << index;
    }
    tStatus2 refused;
    // Called while the eight later readers are still open, so the ended address must not be
    // matched to one of them.
    api::getLastChangeNumber(ended, refused);
    EXPECT_EQ(refused.code, -50004);
  }
  // One writer at a time: each is ended before the next begins.
  api::tWriter* ended = api::beginWriteOperation(store.session, status);
  api::endWriteOperation(ended, status);
  for (int index = 0; index < kLater; ++index) {
    // The new writer is open while the ended handle is tried, in each of the eight rounds. The
    // arrays may be null because the count passed is 0.
    tWriting later(store.session);
    EXPECT_NE(later.handle, ended) << index;
    tStatus2 refused;
    tSSGUID made{};
    api::createObject(ended, tStorageClass::Device, 0, nullptr, nullptr, made, refused);
    EXPECT_EQ(refused.code, -50004) << index;
  }
  EXPECT_EQ(status.code, 0);
}

// Readers begun and ended on several threads at once over one session: no address comes twice.
TEST(HandleIdentity, ReadersOfSeveralThreadsNeverShareAnAddress) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  tClientSession store(inMemoryStore());
  // Both vectors get their full size before a thread starts, and each thread writes only to the
  // elements at its own index, so no lock is needed.
  std::vector<std::vector<api::tReader*>> seen(kThreads);
  std::vector<std::int32_t> codes(kThreads, 0);
  {
    // A jthread joins when it is destroyed, so the end of this block waits for all threads before
    // their results are read. The index is captured by value because the loop goes on changing it.
    std::vector<std::jthread> threads;
    for (int index = 0; index < kThreads; ++index)
      threads.emplace_back([&, index] {
        tStatus2 status;
        // A fatal status ends the thread's rounds early; its code is then reported, and the total
        // below falls short as well.
        for (int round = 0; round < kRounds && status.isNotFatal(); ++round) {
          api::tReader* reader = api::beginReadOperation(store.session, status);
          api::getLastChangeNumber(reader, status);
          api::endReadOperation(reader, status);
          seen[index].push_back(reader);
        }
        codes[index] = status.code;
      });
  }
  std::set<api::tReader*> distinct;
  for (int index = 0; index < kThreads; ++index) {
    EXPECT_EQ(codes[index], 0) << index;
    distinct.insert(seen[index].begin(), seen[index].end());
  }
  // 4 threads of 200 rounds must give 800 different addresses; a single repeat would leave 799 in
  // the set.
  EXPECT_EQ(distinct.size(), std::size_t{kThreads} * kRounds);
}

}  // namespace
