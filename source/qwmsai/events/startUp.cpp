#include "qwmsai/events/startUp.h"

#include "qwmas/events/softwareEventTokens.h"
#include "qwmsai/events/eventObserverExperts.h"
#include "qwmsai/tasks/taskTokens.h"

namespace nQWMSAI100 {

namespace {

class tSoftwareEventTokens final : public nQWMAS100::iSoftwareEventTokenIssuer {
 public:
  std::uint32_t addPointer(void* pointer, tStatus2& status) override {
    return tTokenManager::addPointer(pointer, status);
  }
  void deleteToken(std::uint32_t token, tStatus2& status) override {
    tTokenManager::deleteToken(token, status);
  }
};

constinit tSoftwareEventTokens softwareEventTokens;

}  // namespace

[[gnu::section(".text.startup")]] void startUpEvents() {
  nQWOBK100::enroll(eventObserverClasses());
  nQWMAS100::plugSoftwareEventTokenIssuer(&softwareEventTokens);
}

void shutDownEvents() {
  nQWMAS100::plugSoftwareEventTokenIssuer(nullptr);
  nQWOBK100::withdraw(eventObserverClasses());
}

}  // namespace nQWMSAI100
