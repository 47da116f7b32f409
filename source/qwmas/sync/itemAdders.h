#pragma once

/// Item adders over a caller's list or vector: each `add` appends a copy of the item (a pointer item is
/// appended as the pointer, not owned). The container outlives the adder. Used by one thread at a time.

#include <list>
#include <new>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iItemAdder.h"

namespace nQWMAS100 {

template <class Container>
class tContainerItemAdder : public nQWMEL200::iItemAdder<typename Container::value_type> {
 public:
  explicit tContainerItemAdder(Container& items) : _items(&items) {}

  void add(const typename Container::value_type& item, nQWSDX100::tStatus2& status) override {
    if (status.isFatal()) return;
    try {
      _items->push_back(item);
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
  }

 private:
  Container* _items;
};

template <class T>
using tListItemAdder = tContainerItemAdder<std::list<T>>;
template <class T>
using tVectorItemAdder = tContainerItemAdder<std::vector<T>>;

}  // namespace nQWMAS100
