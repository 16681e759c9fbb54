#include "services/remote_store.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "services/services.h"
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

class HeldBackTest : public RemoteStoreTest {
 protected:
  /// Sends each request once its previous one is answered, and returns their errors.
  std::vector<std::string> SendInTurn(RemoteStore& store, const std::vector<StoreRequest>& requests) {
    std::vector<std::string> errors;
    for (const StoreRequest& request : requests) {
      const std::size_t given = errors.size();
      EXPECT_TRUE(store.Send(request, [&](StoreAnswer answer) { errors.push_back(answer.error); }));
      RunFramesUntil([&] { return errors.size() > given; }, "answer");
    }
    return errors;
  }
};

TEST_F(HeldBackTest, AnAnswerThatTheGameCannotUseHoldsTheHostBack) {
  const StoreAnswer too_many{.rows = std::vector<DBObject>(RemoteStore::kMostRows + 1, DBObject{})};
  const StoreRequest time = StoreRequest::Call(kUtcTimeFunction);
  const StoreRequest save = StoreRequest::Save(kGameScoreClass, {{"score_value", 5}});
  const struct {
    std::string body;
    StoreRequest request;
    std::string error;
  } kCases[] = {
      {WriteAnswer(too_many), time, "the answer holds more than 1200 rows"},
      {"<html>elsewhere</html>", time, "the answer is malformed"},
  };
  for (const auto& [body, request, error] : kCases) {
    const AnsweringServer server(AnsweringServer::Response(200, body));
    RemoteStore store(server.Address(), "");
    const std::vector<std::string> errors = SendInTurn(store, {request, time});
    EXPECT_EQ(errors.at(0), error);
    EXPECT_EQ(errors.at(1), error + " (not sent again yet)");
    EXPECT_EQ(server.Requests(), 1) << error;
  }
}

// A refusal holds back its kind with the store's own reason, whatever the others answer: a store that is full, or that
// saves without the id of the row, still answers reads, and the game would save again at once.
TEST_F(HeldBackTest, ARefusalHoldsBackItsKindWithTheStoresReason) {
  const std::string full = "a player may keep at most 1000 rows of GameScore_Android";
  const std::string no_room = "the store is full, at 1 MB; it takes nothing more until rows are deleted";
  const std::string no_id = "the store saved the row but gave no id for it";
  const struct {
    int status;
    std::string body;
    std::string error;
    std::string found;  ///< What a read is answered, from the same server.
  } kCases[] = {
      {400, WriteAnswer(StoreAnswer::Failure(full)), full, full},
      {507, WriteAnswer(StoreAnswer::Failure(no_room)), no_room, no_room},
      {200, WriteAnswer({}), no_id, ""},
  };
  for (const auto& [status, body, error, found] : kCases) {
    const AnsweringServer server(AnsweringServer::Response(status, body));
    RemoteStore store(server.Address(), "");
    const StoreRequest save = StoreRequest::Save(kGameScoreClass, {{"score_value", 5}});
    const StoreRequest other = StoreRequest::Save(kGameScoreClass, {{"score_value", 6}});
    const int held_back = Services::s_store.held_back;
    const std::vector<std::string> errors =
        SendInTurn(store, {save, other, StoreRequest::Find(Query(kGameScoreClass)), save});
    const std::string held = error + " (not sent again yet)";
    EXPECT_THAT(errors, testing::ElementsAre(error, held, found, held)) << status;
    EXPECT_EQ(server.Requests(), 2) << status;
    EXPECT_EQ(Services::s_store.held_back - held_back, 2) << status;
  }
}

// A failure is logged once while it lasts; a case in the same process is a new start, so its first failure is logged
// even if the case before ended with the same one. Run twice, the second finds what the first left behind.
class FirstFailureTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(FirstFailureTest, TheFirstFailureOfACaseIsLogged) {
  std::vector<std::string> warnings;
  SetLogSink([&warnings](LogLevel level, std::string_view text) {
    if (level == LogLevel::kWarning) warnings.emplace_back(text);
  });
  RemoteStore::Report("no route to host");
  RemoteStore::Report("no route to host");
  SetLogSink({});
  EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Twice, FirstFailureTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora
