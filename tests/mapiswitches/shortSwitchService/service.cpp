// An immediate switch service that lacks the last of its 37 entries: it exports that one under another
// name. Its entries do nothing; a proxy that cannot bind them all calls none of them.

#include "qwmsai/switches/switchService.h"

#define getAnlgBusSharingEnable getAnlgBusSharingEnable_withheld
#define QW_STAND_IN_ENTRY(name, type) \
  extern "C" __attribute__((visibility("default"))) void name() {}
QW_IMMEDIATE_SWITCH_ENTRIES(QW_STAND_IN_ENTRY)
#undef QW_STAND_IN_ENTRY
