#pragma once

/// Hands out 32-bit tokens for object pointers, from a fixed range per registry, so that a token also
/// tells which registry issued it. Tokens rise from the first one; once the counter has gone round the
/// range it skips the tokens in use and the last 100 freed ones. The registry never owns the objects.
///
/// The status is a long status code; every operation does nothing when it already holds an error (the
/// look-ups then answer null). No lock of its own: its owner serialises every call.

#include <array>
#include <cstdint>
#include <list>
#include <map>

#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwosku/types.h"

namespace nQWMS100 {

template <class T, std::uint32_t First, std::uint32_t Last, std::uint32_t Invalid>
class tTokenRegistry {
  static_assert(First <= Last && (Invalid < First || Invalid > Last), "the invalid token lies in the range");

 public:
  static constexpr std::uint32_t kFirstToken = First;
  static constexpr std::uint32_t kLastToken = Last;
  static constexpr std::uint32_t kInvalidToken = Invalid;
  static constexpr std::size_t kRememberedFreedTokens = 100;

  tTokenRegistry() { _freed.fill(Invalid); }

  /// The new token, or the invalid token: -50150 when the range is exhausted.
  std::uint32_t addObject(T* object, std::int32_t* status) {
    if (holdsError(status)) return Invalid;
    const std::uint32_t token = nextFreeToken();
    if (token == Invalid) {
      mergeCode(*status, kErrorInvalidArgument);
      return Invalid;
    }
    _objects.emplace(token, object);
    _live.push_back(token);
    return token;
  }

  /// The search for the next token to hand out; the invalid token when every one is taken.
  std::uint32_t nextFreeToken() {
    std::uint32_t candidate = _next;
    bool wrappedNow = false;
    while (_isTaken(candidate)) {
      if (candidate == Last) {
        if (wrappedNow) return Invalid;
        candidate = First;
        wrappedNow = true;
      } else {
        ++candidate;
      }
    }
    if (candidate < Last) {
      _next = candidate + 1;
      if (!wrappedNow) return candidate;
    } else {
      _next = First;
    }
    _wrapped = true;
    return candidate;
  }

  /// Unregisters the token and answers its object; -50020 and null for a token this registry has not
  /// issued.
  T* deleteToken(std::uint32_t token, std::int32_t* status) {
    if (holdsError(status)) return nullptr;
    auto found = _objects.find(token);
    if (found == _objects.end()) {
      mergeCode(*status, kErrorTokenUnknown);
      return nullptr;
    }
    T* object = found->second;
    _objects.erase(found);
    _live.remove(token);
    _freed[_freedPosition] = token;
    _freedPosition = (_freedPosition + 1) % kRememberedFreedTokens;
    return object;
  }

  /// -50020 and null for an unknown token.
  T* getObject(std::uint32_t token, std::int32_t* status) const {
    if (holdsError(status)) return nullptr;
    auto found = _objects.find(token);
    if (found != _objects.end()) return found->second;
    mergeCode(*status, kErrorTokenUnknown);
    return nullptr;
  }

  /// The tokens in use, in the order they were handed out.
  const std::list<std::uint32_t>& liveTokens() const { return _live; }

 private:
  static bool holdsError(const std::int32_t* status) { return status && *status < 0; }

  bool _isTaken(std::uint32_t token) const {
    if (_objects.count(token)) return true;
    if (!_wrapped) return false;
    for (std::uint32_t freed : _freed)
      if (freed == token) return true;
    return false;
  }

  std::map<std::uint32_t, T*> _objects;
  std::list<std::uint32_t> _live;
  std::uint32_t _next = First;
  std::array<std::uint32_t, kRememberedFreedTokens> _freed;
  std::size_t _freedPosition = 0;
  bool _wrapped = false;
};

}  // namespace nQWMS100
