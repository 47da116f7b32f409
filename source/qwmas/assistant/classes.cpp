#include "qwmas/assistant/classes.h"

#include "qwmas/assistant/tAssistantTaskExpert.h"
#include "qwmas/assistant/tDummyExpert.h"

namespace nQWMAS100 {

namespace {

const nQWOBK100::tRegistration kAssistantClasses[] = {
    nQWOBK100::registration<tAssistantTaskExpert>("nQWMAS100::tAssistantTaskExpert"),
    nQWOBK100::registration<nQWMSAI100::tDummyExpert>("nQWMSAI100::tDummyExpert"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> assistantClasses() {
  return kAssistantClasses;
}

}  // namespace nQWMAS100
