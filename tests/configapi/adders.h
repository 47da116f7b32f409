#pragma once

// Adders that keep what the configuration client interface hands them, and a session of the store of a
// URL text that ends with the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwdpai/objects/storedObjects.h"
#include "qwdpai/objects/typedProperties.h"

namespace nTest {

namespace api = nQWDPAI100;
using nQWSDX100::tStatus2;

/// Keeps every item; raises `failWith` on the item of index `failAt`.
template <class T, class Kept = T>
class tKept final : public api::iItemAdder<T> {
 public:
  void add(const T& item, tStatus2& status) override {
    if (items.size() == failAt) status.code = failWith;
    if constexpr (std::is_pointer_v<T>)
      items.emplace_back(item);
    else
      items.push_back(item);
  }
  std::vector<Kept> items;
  std::size_t failAt = ~std::size_t{0};
  std::int32_t failWith = 0;
};

using tTexts = tKept<const char16_t*, std::u16string>;
using tGUIDs = tKept<tSSGUID>;

/// The first text kept, or the empty text.
inline std::u16string first(const tTexts& texts) { return texts.items.empty() ? u"" : texts.items.front(); }

/// A session of the store of the URL text, released at the end of the scope.
class tClientSession {
 public:
  explicit tClientSession(const std::u16string& url) {
    tStatus2 status;
    session = api::getSession(url.c_str(), status);
    EXPECT_EQ(status.code, 0) << std::string(url.begin(), url.end());
  }
  ~tClientSession() {
    tStatus2 status;
    api::releaseSession(session, status);
  }
  tClientSession(const tClientSession&) = delete;
  tClientSession& operator=(const tClientSession&) = delete;

  nQWMS100::iStorageSession* session = nullptr;
};

/// A reader or writer handle that is ended at the end of the scope.
template <bool Writer>
class tOperation {
 public:
  explicit tOperation(nQWMS100::iStorageSession* session) {
    tStatus2 status;
    if constexpr (Writer)
      handle = api::beginWriteOperation(session, status);
    else
      handle = api::beginReadOperation(session, status);
    EXPECT_EQ(status.code, 0);
  }
  ~tOperation() {
    tStatus2 status;
    if constexpr (Writer)
      api::endWriteOperation(handle, status);
    else
      api::endReadOperation(handle, status);
  }
  tOperation(const tOperation&) = delete;
  tOperation& operator=(const tOperation&) = delete;
  auto* operator->() const { return handle; }
  operator std::conditional_t<Writer, api::tWriter*, api::tReader*>() const { return handle; }

  std::conditional_t<Writer, api::tWriter*, api::tReader*> handle = nullptr;
};
using tReading = tOperation<false>;
using tWriting = tOperation<true>;

/// The text of a new in-memory store of this machine.
std::u16string inMemoryStore();
/// A simulated device of the name, made from attribute names and value texts; the null GUID on failure.
tSSGUID createDevice(api::tWriter* writer, const char16_t* name, tStatus2& status);
/// A device, a polynomial scale and a task with two channels of its own, made from texts and typed
/// properties.
void fillStore(api::tWriter* writer, tStatus2& status);
/// The store of the session filled as fillStore() fills it, and saved; the status of both.
tStatus2 fillAndSave(nQWMS100::iStorageSession* session);

}  // namespace nTest
