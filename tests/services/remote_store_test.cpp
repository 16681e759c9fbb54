#include "services/remote_store.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include "services/wire_format.h"
#include "support/answering_server.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class RemoteStoreTest : public WorldTest {};

TEST_F(RemoteStoreTest, AnAnswerIsReadIntoRowsOrIntoAPlainFailure) {
  const StoreAnswer rows{.rows = {{{kObjectId, "a1"}, {"player_name", "Ann"}}}, .value = 1};
  const struct {
    std::string response;
    bool hold_open;
    std::string error;
  } kCases[] = {
      {AnsweringServer::Response(200, WriteAnswer(rows)), false, ""},
      {AnsweringServer::Response(200, "<html>elsewhere</html>"), false, "the answer is malformed"},
      {AnsweringServer::Response(400, WriteAnswer(StoreAnswer::Failure("no such function"))), false,
       "no such function"},
      {AnsweringServer::Response(502, "Bad Gateway"), false, "status 502"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 41943040\r\n\r\n{\"rows\": [", true, "the answer is too long"},
  };
  for (const auto& [response, hold_open, error] : kCases) {
    const AnsweringServer server(response, hold_open);
    RemoteStore store(server.Address(), "");
    std::optional<StoreAnswer> answer;
    ASSERT_TRUE(store.Send(StoreRequest::Call(kUtcTimeFunction), [&](StoreAnswer given) { answer = given; }));
    while (!answer) {
      RunFrames();
      usleep(500);
    }
    EXPECT_EQ(answer->error, error) << response.substr(0, 40);
    EXPECT_EQ(answer->rows, error.empty() ? rows.rows : std::vector<DBObject>()) << response.substr(0, 40);
  }
}

}  // namespace
}  // namespace vantora
