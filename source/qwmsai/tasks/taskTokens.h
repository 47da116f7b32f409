#pragma once

/// 32-bit tokens for callers that cannot hold pointers. The top byte names the kind: 0x55 a pooled task
/// handle (the slot index, computed, in no registry), 0xAA a heap task handle, 0xCC any object. 0 is no
/// token. Each registry has a lock of its own and never holds another. Deleting a task leaves its tokens;
/// a token of a destroyed task resolves to a handle that the task lock then refuses with -200088.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

class tTask;

class tTaskTokenManager {
 public:
  /// Never writes the status: a failure shows only as 0.
  static std::uint32_t addPointer(const tTask* handle, tStatus2& status);
  /// Null without an error for a token of another kind; -50020 for a pool index past the pool or a heap
  /// token that is not held.
  static tTask* getPointer(std::uint32_t token, tStatus2& status);
  /// Heap tokens only; -50020 for one that is not held.
  static void deleteToken(std::uint32_t token, tStatus2& status);
};

class tTokenManager {
 public:
  /// A null pointer gets a token too; -50150 and 0 when none is free.
  static std::uint32_t addPointer(void* pointer, tStatus2& status);
  /// Null without an error for a token of another kind; -50020 for one that is not held.
  static void* getPointer(std::uint32_t token, tStatus2& status);
  static void deleteToken(std::uint32_t token, tStatus2& status);
};

/// Start-up and shut-down of both token registries.
void initializeTokenRegistries();
void destroyTokenRegistries();

}  // namespace nQWMSAI100
