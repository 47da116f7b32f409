#pragma once

/// The samples that a read would return now, the condition attributes of reads and writes (each a flag,
/// the OR over the task's devices, and the names the devices give for it), and the system attributes,
/// which belong to no task: the configured devices and scales of this machine and the parts of the
/// driver's version. Every function takes the status last; no lock is taken.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

using tNameVector = std::vector<tCaseInsensitiveWString>;

/// The reader's count of the samples a read would return now; 0 with -200092 for a handle without a
/// reader, 0 at once when the status holds an error.
std::int64_t MAPICalculateNumberOfSamplesToRead(tTask& task, tStatus2& status);

// Read conditions: flag and names.
void get2174(tTask* task, std::uint32_t& flag, tStatus2& status);
void get2175(tTask* task, tNameVector& names, tStatus2& status);
void get29E6(tTask* task, std::uint32_t& flag, tStatus2& status);
void get29E7(tTask* task, tNameVector& names, tStatus2& status);
void get3081(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3082(tTask* task, tNameVector& names, tStatus2& status);
void get2A09(tTask* task, std::uint32_t& flag, tStatus2& status);
void get2A0A(tTask* task, tNameVector& names, tStatus2& status);
void get2A98(tTask* task, std::uint32_t& flag, tStatus2& status);
void get2A99(tTask* task, tNameVector& names, tStatus2& status);
void get2A96(tTask* task, std::uint32_t& flag, tStatus2& status);
void get2A97(tTask* task, tNameVector& names, tStatus2& status);
void get2F70(tTask* task, std::uint32_t& flag, tStatus2& status);
void get2F71(tTask* task, tNameVector& names, tStatus2& status);
void get3088(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3089(tTask* task, tNameVector& names, tStatus2& status);
void get3118(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3119(tTask* task, tNameVector& names, tStatus2& status);
void get313D(tTask* task, std::uint32_t& flag, tStatus2& status);
void get313E(tTask* task, tNameVector& names, tStatus2& status);
void get3100(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3101(tTask* task, tNameVector& names, tStatus2& status);
// Write conditions: flag and names.
void get29E8(tTask* task, std::uint32_t& flag, tStatus2& status);
void get29E9(tTask* task, tNameVector& names, tStatus2& status);
void get29EA(tTask* task, std::uint32_t& flag, tStatus2& status);
void get29EB(tTask* task, tNameVector& names, tStatus2& status);
void get29EC(tTask* task, std::uint32_t& flag, tStatus2& status);
void get29ED(tTask* task, tNameVector& names, tStatus2& status);
void get2A84(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3083(tTask* task, tNameVector& names, tStatus2& status);
void get3084(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3085(tTask* task, tNameVector& names, tStatus2& status);
void get30BB(tTask* task, std::uint32_t& flag, tStatus2& status);
void get30BC(tTask* task, tNameVector& names, tStatus2& status);
void get313F(tTask* task, std::uint32_t& flag, tStatus2& status);
void get3140(tTask* task, tNameVector& names, tStatus2& status);

/// The identifiers of the devices of this machine's hardware configuration, in name order (Dev2 before
/// Dev10).
void get193B(tNameVector& devices, tStatus2& status);
/// The saved global channels (tasks) of this machine's configuration store, verified or not, in name order.
void get1265(tNameVector& channels, tStatus2& status);
void get1267(tNameVector& tasks, tStatus2& status);
/// The names of the scales of this machine's hardware configuration, in name order.
void get1266(tNameVector& scales, tStatus2& status);
/// The parts of the driver's version; these read no status and change none.
void get1272(std::uint32_t& major, tStatus2& status);
void get1923(std::uint32_t& minor, tStatus2& status);
void get2F22(std::uint32_t& update, tStatus2& status);

}  // namespace nQWMSAI100
