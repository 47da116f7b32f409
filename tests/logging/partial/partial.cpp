// Every entry point of the streaming data file library but one, each answering that it is not supported.

#include "vdsf/vdsf.h"

// The list's name for the one that is withheld now names another export.
#define VdsScaleCreateDigitalLine_NT VdsScaleCreateDigitalLine_Withheld
#define QW_PARTIAL_ENTRY(name, ...) \
  extern "C" std::int32_t name() { return nVDSF::kVdsNotSupported; }
QW_VDSF_ENTRY_POINTS(QW_PARTIAL_ENTRY, QW_PARTIAL_ENTRY)
