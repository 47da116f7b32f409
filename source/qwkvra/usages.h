#pragma once

/// The usages of report items, each with the label that introduces the item's value in a report. The
/// rows lie in one header an area under qwkvra/usages/, which the build lists.

#include "qwkvra/usages/all.h"
