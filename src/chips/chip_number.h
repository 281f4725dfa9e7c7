// Support chips are numbered by the drivers that use them. A call that names a chip that is not there is
// the driver's fault: it goes to the log, and the call reads and writes nothing.
#pragma once

namespace qova {

// Whether `which` is one of the `count` chips of the kind; when it is not, says so in the log.
[[nodiscard]] bool chip_number_in_range(const char* kind, int which, int count);

}  // namespace qova
