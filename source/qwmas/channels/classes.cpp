/*
 * Registers the channel task's expert data class under its qualified name.
 */
#include "qwmas/channels/classes.h"

#include "qwmas/channels/tChannelTaskExpertData.h"

namespace nQWMAS100 {

namespace {

const nQWOBK100::tRegistration kChannelClasses[] = {
    nQWOBK100::registration<tChannelTaskExpertData>("nQWMAS100::tChannelTaskExpertData"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> channelClasses() {
  // The span views a static table, so callers free nothing.
  return kChannelClasses;
}

}  // namespace nQWMAS100
