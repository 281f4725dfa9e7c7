// The version that the listings, the information page and the snapshots give.
#pragma once

namespace qova {

constexpr const char* build_version = "1.0";

}  // namespace qova
