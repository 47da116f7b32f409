// The rows of every table, collected as data. The constants come from the same headers.
#define QW_ROWS_AS_DATA
#include "qwkvra/rows.h"
