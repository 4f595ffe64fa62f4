#include "server/clientservice/ClientServiceMsgType.h"
#include "server/clientservice/ClientService.h"

#include <gtest/gtest.h>

using namespace Corvane::Zandrel;

// The facade's readers and the client's message-id enum name the same messages, in the same order.
TEST(ClientServiceMsgIdTest, ReadersMatchTheClientMessageIds)
{
    const auto readers = ClientService::Messages();
    const auto types = ClientServiceMsgTypes();
    ASSERT_EQ(readers.size(), types.size());
    for (size_t i = 0; i < readers.size(); ++i) {
        EXPECT_EQ(readers[i].name, types[i].name);
        EXPECT_EQ(readers[i].id, uint16_t(types[i].value)) << readers[i].name;
    }
}
