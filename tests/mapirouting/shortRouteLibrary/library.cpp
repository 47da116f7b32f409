// A route control library that lacks the last of its fifty entries: it exports that one under another
// name. Its entries do nothing; a binding that fails calls none of them.

#include "qwmsai/routing/routeControl.h"

#define qwrtxapi_DeviceContainer_destroy qwrtxapi_DeviceContainer_destroy_withheld
#define QW_STAND_IN_ENTRY(name) \
  extern "C" __attribute__((visibility("default"))) void name() {}
QW_ROUTE_LIBRARY_ENTRIES(QW_STAND_IN_ENTRY)
#undef QW_STAND_IN_ENTRY
