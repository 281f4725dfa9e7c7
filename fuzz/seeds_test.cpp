// A seed that a changed format has made invalid would leave the fuzzer at the first check of a header.
#include <gtest/gtest.h>

#include "target.h"

namespace qova {
namespace {

using FuzzSeeds = testing::TestWithParam<const FuzzTarget*>;

TEST_P(FuzzSeeds, AreValidAndSurviveBeingCutShort) {
    const FuzzTarget& target = *GetParam();
    with_target(target, [&] {
        const std::vector<Bytes> seeds = target.seeds();
        for (size_t index = 0; index < seeds.size(); ++index) {
            EXPECT_TRUE(target.run(seeds[index])) << "seed " << index + 1;
        }
        target.run(Input(seeds.front()).first(seeds.front().size() / 2));
        target.run({});
    });
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, testing::ValuesIn(fuzz_targets().begin(), fuzz_targets().end()),
                         [](const auto& instance) { return instance.param->name; });

}  // namespace
}  // namespace qova
