// The check that every support chip makes of the number a call gives it.
#include "chips/chip_number.h"

#include "base/log.h"

namespace qova {

bool chip_number_in_range(const char* kind, int which, int count) {
    if (which >= 0 && which < count) return true;
    error_log_printf("%s #%d does not exist: there are %d\n", kind, which, count);
    return false;
}

}  // namespace qova
