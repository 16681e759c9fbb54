#include "services/remote_store.h"

#include <gmock/gmock.h>

#include "services/wire_format.h"
#include "support/answering_server.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class RemoteStoreTest : public WorldTest {};

TEST_F(RemoteStoreTest, AnAnswerIsReadIntoRowsOrIntoAPlainFailure) {
  const StoreAnswer rows{.rows = {{{kObjectId, "a1"}, {"player_name", "Ann"}}}, .value = 1};
  // The most rows that the server gives, and more than the game takes.
  StoreAnswer most{.rows = std::vector<DBObject>(1000, {{"score_value", 7}})};
  StoreAnswer too_many{.rows = std::vector<DBObject>(RemoteStore::kMostRows + 1, {{"score_value", 7}})};
  const struct {
    std::string response;
    bool hold_open;
    std::string error;
    std::vector<DBObject> rows;
  } kCases[] = {
      {AnsweringServer::Response(200, WriteAnswer(rows)), false, "", rows.rows},
      {AnsweringServer::Response(200, WriteAnswer(most)), false, "", most.rows},
      {AnsweringServer::Response(200, WriteAnswer(too_many)), false, "the answer holds more than 1200 rows", {}},
      {AnsweringServer::Response(200, "<html>elsewhere</html>"), false, "the answer is malformed", {}},
      {AnsweringServer::Response(400, WriteAnswer(StoreAnswer::Failure("no such function"))),
       false,
       "no such function",
       {}},
      {AnsweringServer::Response(502, "Bad Gateway"), false, "status 502", {}},
      {"HTTP/1.1 200 OK\r\nContent-Length: 41943040\r\n\r\n{\"rows\": [", true, "the answer is too long", {}},
  };
  for (const auto& [response, hold_open, error, given_rows] : kCases) {
    const AnsweringServer server(response, hold_open);
    RemoteStore store(server.Address(), "");
    std::optional<StoreAnswer> answer;
    ASSERT_TRUE(store.Send(StoreRequest::Call(kUtcTimeFunction), [&](StoreAnswer given) { answer = given; }));
    RunFramesUntil([&] { return answer.has_value(); }, "answer");
    EXPECT_EQ(answer->error, error) << response.substr(0, 40);
    EXPECT_EQ(answer->rows.size(), given_rows.size()) << response.substr(0, 40);
    EXPECT_TRUE(answer->rows == given_rows) << response.substr(0, 40);
  }
}

TEST_F(RemoteStoreTest, GarbageOrAFloodOfRowsHoldsTheHostBack) {
  const StoreAnswer too_many{.rows = std::vector<DBObject>(RemoteStore::kMostRows + 1, DBObject{})};
  for (const std::string& body : {WriteAnswer(too_many), std::string("<html>elsewhere</html>")}) {
    const AnsweringServer server(AnsweringServer::Response(200, body));
    RemoteStore store(server.Address(), "");
    std::vector<std::string> errors;
    for (int i = 0; i < 2; ++i) {
      const std::size_t given = errors.size();
      ASSERT_TRUE(store.Send(StoreRequest::Call(kUtcTimeFunction),
                             [&](StoreAnswer answer) { errors.push_back(answer.error); }));
      RunFramesUntil([&] { return errors.size() > given; }, "answer");
    }
    EXPECT_THAT(errors.at(1), testing::EndsWith("(not sent again yet)")) << body.substr(0, 40);
    EXPECT_EQ(server.Requests(), 1) << body.substr(0, 40);
  }
}

}  // namespace
}  // namespace vantora
