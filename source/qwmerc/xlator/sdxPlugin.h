#pragma once

/// The translator "sdx" that this library offers to other libraries: the reader of the raw status records
/// that it writes. Its static description is the message of a status code from the status string table;
/// its dynamic description is the json1 document of the status that a raw status record carries.

#include "qwmerc/xlator/Xlator.h"

namespace nQWKVRF100::qwxlator {

/// A new table from the platform allocator, or null (without an error when memory runs out).
Xlator* createSDXPlugin(const char* name, const char* registrationInfo, tErrorTextRecord* record);

}  // namespace nQWKVRF100::qwxlator
