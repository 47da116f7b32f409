#pragma once

/// Attributes of sensor data sheets.

#include "qwkvra/attributeRows.h"
#include "qwkvra/attributes/general.h"

// clang-format off
QW_ATTRIBUTE(kAttrTedsIsVirtual, 10871, "TEDSIsVirtual", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kEnumBoolean, kSingleValued)
