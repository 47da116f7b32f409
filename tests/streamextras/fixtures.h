/*
 * Surrounds a supervisor under test with a small environment whose state the test can inspect. A
 * supervisor that queries tRuntime gets the recorder, which keeps its actions and event
 * registrations, while tLookup answers from a map that the test fills.
 */
#pragma once

// Neighbours of the primitives under test: a runtime object with a software-action stream, and a lookup
// over a table of supervisors.

#include <map>
#include <mutex>
#include <vector>

#include "qwkpwu/classes.h"
#include "qwkpwu/primitiveSupervisor.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsrl/classes.h"

namespace streamextras {

using nQWSDX100::tStatus2;

// The lock covers the list only in write and taken; read the public fields directly only while no
// other thread writes.
class tRecordedActions final : public nQWHXT110::iSoftwareActionStreamWritable {
  QW_CLASS(tRecordedActions, nQWHXT110::iSoftwareActionStreamWritable)
 public:
  void write(const nQWHXT110::tSoftwareAction& action, tStatus2& status) override {
    if (status.isFatal()) return;
    std::lock_guard guard(_lock);
    actions.push_back(action);
  }
  void addEventType(std::uint32_t type, tStatus2& status) override {
    if (!status.isFatal()) ++registered[type];
  }
  // Ignores the status, so a removal after a failure still brings the count back to 0.
  void removeEventType(std::uint32_t type, tStatus2&) override { --registered[type]; }
  std::vector<nQWHXT110::tSoftwareAction> taken() {
    std::lock_guard guard(_lock);
    return actions;
  }

  std::map<std::uint32_t, int> registered;
  std::vector<nQWHXT110::tSoftwareAction> actions;

 private:
  std::mutex _lock;
};

class tRuntime final : public nQWHXT100::iPrimitiveRuntime {
 public:
  std::uint32_t beginUse(tStatus2&) override { return 1; }
  void endUse(tStatus2&) override {}
  // Answers whatever class is asked for; clear withActions to play a runtime without an action
  // stream.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override {
    return withActions ? static_cast<nQWOBK100::tObject*>(&actions) : nullptr;
  }
  tRecordedActions actions;
  bool withActions = true;
};

class tLookup final : public nQWHXT100::iPrimitiveSupervisorLookup {
 public:
  std::uint32_t getSupervisorCount(tStatus2&) override { return static_cast<std::uint32_t>(byID.size()); }
  nQWHXT100::iPrimitiveSupervisor* getSupervisor(std::uint32_t id, tStatus2& status) override {
    auto found = byID.find(id);
    if (found != byID.end()) return found->second;
    // An earlier fatal code is kept.
    if (!status.isFatal()) status.code = -50004;
    return nullptr;
  }
  // Not owned; the supervisors must outlive their use here.
  std::map<std::uint32_t, nQWHXT100::iPrimitiveSupervisor*> byID;
};

/// Starts the classes that the tests make by name.
class tStarted {
 public:
  tStarted() {
    nQWHXT100::startUp();
    nQWMSRL100::startUp();
  }
  // Shuts down in reverse order of the start.
  ~tStarted() {
    nQWMSRL100::shutDown();
    nQWHXT100::shutDown();
  }
};

}  // namespace streamextras
