// Every table of status codes, one header an area; tables.cpp collects their rows. No include guard:
// it is included once as constants and once as data.
#include "qwkvra/status/conversions.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/numbers.h"
#include "qwkvra/status/platform.h"
#include "qwkvra/status/support.h"
