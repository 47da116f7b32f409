/*
 * Detects the cabling of simulated modules by reading a text file anew for each detection, so
 * edits show in the next one. Parsed cables are filtered against the caller's port set and
 * appended as consecutive pairs of names. If the file asks for a hang, detection waits instead on
 * a condition variable until an abort from another thread sets the shared flag.
 */
#include "simdevice/chassisSync/tSimulatedSyncDetection.h"

#include <fstream>
#include <string>

#include "os/paths.h"
#include "qwkvra/status/modularChassisSync.h"
#include "qwmarlet/raise.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedSyncDetection);

namespace {

using tString = nQWKVRS100::tCaseInsensitiveWString;

constexpr nQWOBK100::tRegistration kSyncDetectionClasses[] = {
    nQWOBK100::registration<tSimulatedSyncDetection>("nQWSIMDEV100::tSimulatedSyncDetection"),
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  // All blanks: substr from npos would throw.
  if (first == std::string::npos) return {};
  // For " a b " first is 1 and the last non-blank 3, giving 3 characters.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Copies one byte to one UTF-16 unit without decoding, so only ASCII names keep their spelling.
tString widened(const std::string& text) { return tString(std::u16string(text.begin(), text.end())); }

struct tCabling {
  std::vector<std::pair<tString, tString>> cables;
  bool hangs = false;
};

tCabling readCabling() {
  tCabling cabling;
  std::ifstream file(tSimulatedSyncDetection::cablingFile());
  for (std::string line; std::getline(file, line);) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    if (line == "hang") {
      cabling.hangs = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    cabling.cables.emplace_back(widened(trimmed(line.substr(0, equals))),
                                widened(trimmed(line.substr(equals + 1))));
  }
  return cabling;
}

}  // namespace

std::filesystem::path tSimulatedSyncDetection::cablingFile() {
  return nOS::homeFolder() / "simulated" / "syncCabling";
}

void tSimulatedSyncDetection::detectConnections(const nQWDCL100::tSyncPortSet& ports,
                                                std::vector<tString>& connections, tStatus2& status) {
  if (status.isFatal()) return;
  const tCabling cabling = readCabling();
  if (cabling.hangs) {
    std::unique_lock hold(_lock);
    // The predicate guards against spurious wakeups and catches an abort requested before the wait
    // began.
    _aborted.wait(hold, [this] { return _abortRequested; });
    // Consumes the request, so that the next hanging detection waits for its own abort.
    _abortRequested = false;
    return nQWKVRF100::raise(status, kErrorSyncDetectionAborted);
  }
  for (const auto& [first, second] : cabling.cables) {
    auto a = ports.find(first), b = ports.find(second);
    // A cable counts only when both its ends are in the set.
    if (a == ports.end() || b == ports.end()) continue;
    // Pushes the set's element, not the file's text, which may differ in case.
    connections.push_back(*a);
    connections.push_back(*b);
  }
}

void tSimulatedSyncDetection::abortDetection(tStatus2& status) {
  if (status.isFatal()) return;
  {
    std::lock_guard hold(_lock);
    _abortRequested = true;
  }
  // Notifies after the lock is released, so the woken thread can take it at once.
  _aborted.notify_all();
}

nQWOBK100::tObject* tSimulatedSyncDetection::getInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (type.record() == &nQWDCL100::iRemoteTargetSupportInitialization::___myClassImplementation)
    return static_cast<nQWDCL100::iRemoteTargetSupportInitialization*>(this);
  return nullptr;
}

void tSimulatedSyncDetection::initializeRemoteTarget(const nQWMS100::tURL&, tStatus2&) {}

void enrollSyncDetectionClasses() { nQWOBK100::enroll(kSyncDetectionClasses); }
void withdrawSyncDetectionClasses() { nQWOBK100::withdraw(kSyncDetectionClasses); }

}  // namespace nQWSIMDEV100
