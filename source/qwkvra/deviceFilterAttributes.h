#pragma once

/// The device attributes that the device filter preferences ask for and that no other table of this
/// library names; their meaning belongs to the configuration tools that filter devices by them.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(tAttributeID, kAttrFilterDevice6239, 6239)
QW_NUMBER(tAttributeID, kAttrFilterDevice17, 17)
QW_NUMBER(tAttributeID, kAttrFilterDevice6438, 6438)
QW_NUMBER(tAttributeID, kAttrFilterDevice8964, 8964)
QW_NUMBER(tAttributeID, kAttrFilterDevice6228, 6228)
QW_NUMBER(tAttributeID, kAttrFilterDevice10628, 10628)
QW_NUMBER(tAttributeID, kAttrFilterDevice10629, 10629)
QW_NUMBER(tAttributeID, kAttrFilterDevice12319, 12319)
QW_NUMBER(tAttributeID, kAttrFilterDevice9020, 9020)
QW_NUMBER(tAttributeID, kAttrFilterDevice8911, 8911)
QW_NUMBER(tAttributeID, kAttrFilterDevice8915, 8915)
QW_NUMBER(tAttributeID, kAttrFilterDevice8907, 8907)
QW_NUMBER(tAttributeID, kAttrFilterDevice8665, 8665)
QW_NUMBER(tAttributeID, kAttrFilterDevice8570, 8570)
QW_NUMBER(tAttributeID, kAttrFilterDevice8571, 8571)
QW_NUMBER(tAttributeID, kAttrFilterDevice8572, 8572)
QW_NUMBER(tAttributeID, kAttrFilterDevice5980, 5980)
QW_NUMBER(tAttributeID, kAttrFilterDevice4709, 4709)
QW_NUMBER(tAttributeID, kAttrFilterDevice4710, 4710)
QW_NUMBER(tAttributeID, kAttrFilterDevice4711, 4711)
QW_NUMBER(tAttributeID, kAttrFilterDevice6459, 6459)
QW_NUMBER(tAttributeID, kAttrFilterDevice12066, 12066)
QW_NUMBER(tAttributeID, kAttrFilterDevice8577, 8577)
QW_NUMBER(tAttributeID, kAttrFilterDevice8974, 8974)
QW_NUMBER(tAttributeID, kAttrFilterDevice10682, 10682)
QW_NUMBER(tAttributeID, kAttrFilterDevice8777, 8777)
QW_NUMBER(tAttributeID, kAttrFilterDevice8573, 8573)
QW_NUMBER(tAttributeID, kAttrFilterDevice8574, 8574)
QW_NUMBER(tAttributeID, kAttrFilterDevice8575, 8575)
// clang-format on
