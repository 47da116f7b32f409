#pragma once

/// The task's input and output buffers and the other unsigned 64-bit buffer attributes, read, set and
/// reset on every device through the task's multi-device buffer attribute accessor. No lock is taken;
/// every function does nothing when the status holds an error.

#include <cstdint>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class iTask;
}

namespace nQWMSAI100 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

/// The buffer attribute objects of the ID on every device: -89000 for a task without a buffer attribute
/// accessor, and -200092 in place of the accessor's error for a device task.
void getBufferAttributeList(tAttributeID id, nQWMAS100::iTask& task, nQWMAS100::tAttributeVector& attributes,
                            tStatus2& status);
/// Sets the value on every device; a change marks the task's attributes not verified.
void setBufferAttributeU64(tAttributeID id, nQWMAS100::iTask& task, std::uint64_t value, tStatus2& status);
/// The value that every device agrees on, after verification: -200708 when they differ; `value` is left
/// as it is when no device has the attribute.
void getBufferAttributeU64(tAttributeID id, nQWMAS100::iTask& task, std::uint64_t& value, tStatus2& status);
/// Puts the default back on every device; a change marks the task's attributes not verified.
void resetBufferAttribute(tAttributeID id, nQWMAS100::iTask& task, tStatus2& status);

/// The input buffer size in samples per channel.
void MAPIInputBufferConfig(tTask* task, std::uint64_t size, tStatus2& status);
/// The output buffer size in samples per channel; the text is not used.
void MAPIOutputBufferConfig(tTask* task, std::uint64_t size, const tCaseInsensitiveWString& unused,
                            tStatus2& status);

void get186C(tTask* task, std::uint64_t& value, tStatus2& status);
void set186C(tTask* task, std::uint64_t value, tStatus2& status);
void reset186C(tTask* task, tStatus2& status);
void get186D(tTask* task, std::uint64_t& value, tStatus2& status);
void set186D(tTask* task, std::uint64_t value, tStatus2& status);
void reset186D(tTask* task, tStatus2& status);
void get230A(tTask* task, std::uint64_t& value, tStatus2& status);
void get230B(tTask* task, std::uint64_t& value, tStatus2& status);
void set230B(tTask* task, std::uint64_t value, tStatus2& status);
void reset230B(tTask* task, tStatus2& status);

}  // namespace nQWMSAI100
