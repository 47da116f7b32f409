// Every entry point of the streaming data file library but one, each answering that it is not supported.

#include "vdsf/vdsf.h"

// The list's name for the one that is withheld now names another export.
#define VdsScaleCreateDigitalLine_NT VdsScaleCreateDigitalLine_Withheld
// Each takes the parameters of the list, so that the binding calls it through its own type.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define QW_PARTIAL_ENTRY(name, parameters) \
  extern "C" std::int32_t name parameters { return nVDSF::kVdsNotSupported; }
#define QW_PARTIAL_STUB(name) \
  extern "C" std::int32_t name() { return nVDSF::kVdsNotSupported; }
QW_VDSF_ENTRY_POINTS(QW_PARTIAL_ENTRY, QW_PARTIAL_STUB)
