#pragma once

/// What the class writers of accessories and Terravox banks do to a copy of a bag before it is written as
/// text: they put back the compound name that the text carries in place of its parts.

#include "qwms/classWriters/classWriters.h"
