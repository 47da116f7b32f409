#pragma once

/// Hands out 32-bit tokens for objects of one kind, from a range of its own. A released token is not handed
/// out again until the range wraps, and after a wrap the last released ones are still skipped. Not
/// thread-safe: its users guard it.

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

template <class T>
class tTokenRegistry {
 public:
  /// Tokens from `first` up to below `noToken`; `ringSize` released tokens are remembered.
  tTokenRegistry(std::uint32_t first, std::uint32_t noToken, std::size_t ringSize)
      : _first(first), _noToken(noToken), _next(first), _ring(ringSize, noToken) {}

  /// The token of the object; the no-token value with -50150 when none is free.
  std::uint32_t addObject(T* object, nQWSDX100::tStatus2& status) {
    if (status.isFatal()) return _noToken;
    const std::uint32_t token = nextFreeToken();
    if (token == _noToken) {
      nQWKVRF100::raise(status, kErrorInvalidArgument);
      return _noToken;
    }
    _objects.emplace(token, object);
    _issued.push_back(token);
    return token;
  }
  /// -50020 and null for a token that the registry does not hold.
  T* getObject(std::uint32_t token, nQWSDX100::tStatus2& status) const {
    if (status.isFatal()) return nullptr;
    auto found = _objects.find(token);
    if (found != _objects.end()) return found->second;
    nQWKVRF100::raise(status, kErrorTokenUnknown);
    return nullptr;
  }
  /// Removes the token and returns its object; -50020 and null for a token that it does not hold.
  T* deleteToken(std::uint32_t token, nQWSDX100::tStatus2& status) {
    if (status.isFatal()) return nullptr;
    auto found = _objects.find(token);
    if (found == _objects.end()) {
      nQWKVRF100::raise(status, kErrorTokenUnknown);
      return nullptr;
    }
    T* object = found->second;
    _objects.erase(found);
    _issued.remove(token);
    if (!_ring.empty()) {
      _ring[_ringPosition] = token;
      _ringPosition = (_ringPosition + 1) % _ring.size();
    }
    return object;
  }

  /// The next token that is neither held nor, after a wrap, recently released; the no-token value when the
  /// whole range is taken.
  std::uint32_t nextFreeToken() {
    std::uint32_t candidate = _next;
    bool restarted = false;
    for (;;) {
      if (candidate >= _noToken) {
        if (restarted) return _noToken;
        restarted = true;
        candidate = _first;
        continue;
      }
      const bool held = _objects.count(candidate) != 0;
      const bool recent = _wrapped && std::find(_ring.begin(), _ring.end(), candidate) != _ring.end();
      if (!held && !recent) break;
      ++candidate;
    }
    if (candidate >= _noToken - 1) {
      _next = _first;
      if (!_ring.empty()) _wrapped = true;
    } else {
      _next = candidate + 1;
      if (restarted) _wrapped = true;
    }
    return candidate;
  }

 private:
  const std::uint32_t _first, _noToken;
  std::map<std::uint32_t, T*> _objects;
  std::list<std::uint32_t> _issued;
  std::uint32_t _next;
  std::vector<std::uint32_t> _ring;
  std::size_t _ringPosition = 0;
  bool _wrapped = false;
};

}  // namespace nQWMS100
