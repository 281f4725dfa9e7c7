// The options that belong to no one folder, and what their callbacks make of a value.
#include "app/core_options.h"

#include <gtest/gtest.h>

#include <set>

#include "options/registry.h"
#include "options/run_options.h"

namespace qova {
namespace {

// Registers core_option_table() in a fresh registry, parses a command line through it and looks at
// what lands in run_options. It also walks the rows of the table to see that their names do not
// clash.
TEST(CoreOptions, VectorOptionsReachBothEndsOfTheirScales) {
    rc_struct registry;
    ASSERT_TRUE(rc_register_option(registry, core_option_table()));
    EXPECT_EQ(run_options.beam, 0x10000);
    EXPECT_EQ(run_options.flicker, 0);

    // The beam is held as a multiple of 0x10000: 16 becomes 16 * 0x10000 = 0x100000, while flicker
    // stays as typed.
    const char* words[] = {"qova", "-beam", "16", "-flicker", "100"};
    ASSERT_TRUE(rc_parse_commadline(registry, words, command_line_priority));
    EXPECT_EQ(run_options.beam, 0x100000);
    EXPECT_EQ(run_options.flicker, 100);
}

TEST(CoreOptions, NoOptionHidesAnotherOfTheSameName) {
    std::set<std::string_view> names;
    for (const rc_entry* option : rc_rows(core_option_table())) {
        // Long and short names go into one set, so a short name equal to another option's long
        // name fails too.
        for (const std::string_view name : {option->name, option->shortname}) {
            EXPECT_TRUE(name.empty() || names.insert(name).second) << name;
        }
    }
}

}  // namespace
}  // namespace qova
