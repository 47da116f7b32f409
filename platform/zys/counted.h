#pragma once

/// What every object of the store library shares: its reference count, and the hand-out rules of the
/// interfaces.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "zys/interfaces.h"

namespace nZYS {

/// Reference counting for one object that implements `Interfaces`; the first is its identity.
template <class... Interfaces>
class tCounted : public Interfaces... {
 public:
  virtual ~tCounted() = default;
  std::uint32_t addRef() override { return ++_references; }
  std::uint32_t release() override {
    std::uint32_t left = --_references;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<std::uint32_t> _references{1};
};

/// Gives `out` one more reference to `object`.
template <class T>
tResult handOut(T* object, void** out) {
  if (!out) return kNullPointer;
  object->addRef();
  *out = object;
  return kOK;
}

/// Answers a query of a storage: `run(query, found)` finds the objects' IDs, and `hand(found)` makes the
/// enumerator that `out` receives. Nothing is handed out when the query fails.
template <class Enumerator, class Run, class Hand>
tResult answerQuery(IzysQuery* query, Enumerator** out, Run&& run, Hand&& hand) {
  if (!query || !out) return kNullPointer;
  *out = nullptr;
  std::vector<tSSGUID> found;
  if (tResult result = run(query, found); failed(result)) return result;
  *out = hand(std::move(found));
  return kOK;
}

/// The queries and removals of a storage, which the local and the far storage answer alike. `tDerived`
/// finds a query's IDs (`_run`), makes the enumerators that hand them out (`_idEnumerator`,
/// `_objectEnumerator`) and removes an object by its ID (`_remove`).
template <class tDerived, class tBase>
class tQueriedStorage : public tBase {
 public:
  tResult runQuery(IzysQuery* query, IzysIDEnumerator** ids) override {
    return answerQuery(query, ids, runner(),
                       [this](std::vector<tSSGUID> found) { return self()._idEnumerator(std::move(found)); });
  }
  tResult runQuery(IzysQuery* query, IzysObjectEnumerator** objects) override {
    return answerQuery(query, objects, runner(), [this](std::vector<tSSGUID> found) {
      return self()._objectEnumerator(std::move(found));
    });
  }
  tResult removeObject(IzysObject* object) override {
    if (!object) return kNullPointer;
    tSSGUID id;
    object->getID(&id);
    return self()._remove(id);
  }

 private:
  tDerived& self() { return static_cast<tDerived&>(*this); }
  auto runner() {
    return [this](IzysQuery* asked, std::vector<tSSGUID>& found) { return self()._run(asked, found); };
  }
};

/// The text as task memory; null when it cannot be allocated.
inline char16_t* taskMemText(std::u16string_view text) {
  auto memory = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  if (!memory) return nullptr;
  std::memcpy(memory, text.data(), text.size() * sizeof(char16_t));
  memory[text.size()] = 0;
  return memory;
}

}  // namespace nZYS
