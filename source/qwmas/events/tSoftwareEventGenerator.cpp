/*
 * Keeps the task's software events in a table by token and turns a fired token into a control
 * request to the runtime. Tokens come from an issuer shared by all generators, which must be
 * plugged in before an event can be created. A new event starts disabled, so it has to be enabled,
 * and the task running, before firing it reaches the runtime.
 */
#include "qwmas/events/tSoftwareEventGenerator.h"

#include <new>

#include "qwkpwu/controlParameterBlock.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/softwareEventTokens.h"
#include "qwmas/runtime/tTaskRuntimeData.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tSoftwareEventGenerator);

namespace {

using nQWKVRF100::raise;
using nQWMEL200::tSoftwareEventDescriptor;

constexpr std::size_t kBucketHint = 100;

// Not owned, and null until one is plugged in, which is why its users test it.
iSoftwareEventTokenIssuer* issuer = nullptr;

}  // namespace

[[gnu::section(".text.startup")]] void plugSoftwareEventTokenIssuer(iSoftwareEventTokenIssuer* plugged) {
  issuer = plugged;
}
iSoftwareEventTokenIssuer* getSoftwareEventTokenIssuer() { return issuer; }

// Tokens left registered would hand out freed descriptors.
tSoftwareEventGenerator::~tSoftwareEventGenerator() {
  // Runs before the table is destroyed, so the descriptors still exist while their tokens are
  // withdrawn. A destructor has no caller to report to, so errors are dropped.
  tStatus2 released;
  for (const auto& [token, event] : _table)
    if (issuer) issuer->deleteToken(token, released);
}

std::uint32_t tSoftwareEventGenerator::createSoftwareEvent(tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!issuer) {
    raise(status, kErrorMissingObject);
    return 0;
  }
  std::uint32_t token = 0;
  try {
    if (_table.empty()) _table.reserve(kBucketHint);
    // Allocated on its own so that its address, which the issuer is given, stays the same when the
    // table grows.
    auto descriptor = std::make_unique<tSoftwareEventDescriptor>();
    token = issuer->addPointer(descriptor.get(), status);
    if (status.isFatal()) return 0;
    _table.emplace(token, tEvent{std::move(descriptor), 0});
    return token;
  } catch (const std::bad_alloc&) {
    tStatus2 released;
    // The table insertion can run out of memory after the token was issued; the token is then
    // taken back. A token of 0 means that none was issued yet.
    if (token) issuer->deleteToken(token, released);
    raise(status, kErrorOutOfMemory);
    return 0;
  }
}

// The returned pointer stays valid until that event is erased, even if the table grows.
tSoftwareEventGenerator::tEvent* tSoftwareEventGenerator::find(std::uint32_t token, tStatus2& status) {
  auto found = _table.find(token);
  if (found != _table.end()) return &found->second;
  raise(status, kErrorSoftwareEventUnknown);
  return nullptr;
}

void tSoftwareEventGenerator::destroySoftwareEvent(std::uint32_t token, tStatus2& status) {
  if (status.isFatal() || !find(token, status)) return;
  _table.erase(token);
  if (issuer) issuer->deleteToken(token, status);
}

// Enabling an event twice changes nothing more. The descriptor returned still belongs to the
// generator and goes away with its event.
tSoftwareEventDescriptor* tSoftwareEventGenerator::switchEvent(std::uint32_t token, std::uint32_t enabled,
                                                               tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tEvent* event = find(token, status);
  if (!event) return nullptr;
  event->enabled = enabled;
  return event->descriptor.get();
}

tSoftwareEventDescriptor* tSoftwareEventGenerator::enableSoftwareEvent(std::uint32_t token,
                                                                       tStatus2& status) {
  return switchEvent(token, 1, status);
}

tSoftwareEventDescriptor* tSoftwareEventGenerator::disableSoftwareEvent(std::uint32_t token,
                                                                        tStatus2& status) {
  return switchEvent(token, 0, status);
}

void tSoftwareEventGenerator::fire(std::uint32_t token, nQWHXT100::iControlParameterBlock* value,
                                   tStatus2& status) {
  if (status.isFatal()) return;
  // The comparison relies on the order of the runtime states. It comes before the lookup, so an
  // unknown token on a task that is not running reports the task's state.
  if (!_runtime || _runtime->getRuntimeState() < kRuntimeRunning)
    return raise(status, kErrorTaskNotRunningForSoftwareEvent);
  tEvent* event = find(token, status);
  if (!event) return;
  // A disabled event gives the same error as an unknown token.
  if (!event->enabled) return raise(status, kErrorSoftwareEventUnknown);
  _runtime->control(event->descriptor.get(), value, 0, status);
}

void tSoftwareEventGenerator::generateSoftwareEvent(std::uint32_t token, tStatus2& status) {
  fire(token, nullptr, status);
}

void tSoftwareEventGenerator::generateSoftwareEventWithValue(std::uint32_t token, std::int32_t value,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t buffer = 0;
  // The block writes into a local buffer, so both are gone once this method returns; the runtime
  // must not keep them beyond the control call. If writing the value fails, `fire` returns without
  // sending anything.
  nQWHXT100::tFixedSizeControlParameterBlock block(&buffer, sizeof buffer);
  block.writeI32(value, status);
  fire(token, &block, status);
}

}  // namespace nQWMAS100
