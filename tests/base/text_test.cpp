// Formatting and taking apart text, and the mailbox for messages.
#include "base/text.h"

#include <gmock/gmock.h>

#include "base/message.h"

namespace qova {
namespace {

TEST(Text, SplitSkipsEmptyFields) {
    EXPECT_THAT(split(";a;;b c;", ";"), testing::ElementsAre("a", "b c"));
    EXPECT_THAT(split("a", ";"), testing::ElementsAre("a"));
    EXPECT_THAT(split(";;", ";"), testing::IsEmpty());
}

TEST(Message, TheNewestIsCollectedOnceAndCutToTheLongestText) {
    ui_show_message("first");
    ui_show_message_secs(5, "%0300d", 7);
    const auto message = take_posted_message();
    ASSERT_TRUE(message);
    // "Could not save " and a file name of 255 bytes.
    EXPECT_EQ(message->text, std::string(270, '0'));
    EXPECT_EQ(message->seconds, 5);
    EXPECT_FALSE(take_posted_message());
}

}  // namespace
}  // namespace qova
