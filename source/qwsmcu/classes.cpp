#include "qwsmcu/classes.h"

#include <array>

#include "qwsmcu/core/iScaler.h"

namespace nQWKVRF100::nQWSMCU100 {
namespace {

using tClassList = std::span<const nQWOBK100::tRegistration> (*)();

constexpr std::array kClassLists = {coreClasses, inputClasses, sensorClasses, outputClasses,
                                    digitalAndCounterClasses};

const nQWOBK100::tRegistration kCoreClasses[] = {
    nQWOBK100::abstractRegistration<nQWMSRL100::iScaler>("nQWMSRL100::iScaler"),
    nQWOBK100::abstractRegistration<nQWMSRL100::tReferenceCountingScaler>(
        "nQWMSRL100::tReferenceCountingScaler"),
    nQWOBK100::abstractRegistration<nQWMSRL100::tAnalogScaler>("nQWMSRL100::tAnalogScaler"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> coreClasses() {
  return kCoreClasses;
}

[[gnu::section(".text.startup")]] void startUp() {
  for (tClassList list : kClassLists) nQWOBK100::enroll(list());
}

void shutDown() {
  for (auto list = kClassLists.rbegin(); list != kClassLists.rend(); ++list) nQWOBK100::withdraw((*list)());
}

}  // namespace nQWKVRF100::nQWSMCU100
