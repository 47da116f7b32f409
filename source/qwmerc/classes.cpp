#include "qwmerc/classes.h"

#include "qwmerc/strings/tStringResourceBase.h"
#include "qwmerc/translators/tMercTranslator.h"

namespace nQWMERC100 {
namespace {

using nQWOBK100::registration;

const nQWOBK100::tRegistration kClasses[] = {
    registration<iStringResource>("nQWMERC100::iStringResource"),
    registration<tStringResourceBase>("nQWMERC100::tStringResourceBase"),
    registration<tMercTranslator>("tMercTranslator"),
};

}  // namespace

void startUp() { nQWOBK100::enroll(kClasses); }
void shutDown() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWMERC100
