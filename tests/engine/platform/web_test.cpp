#include "engine/platform/web.h"

#include <optional>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/math/random.h"
#include "support/answering_server.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class WebTest : public WorldTest {
 protected:
  /// Sends each request at once, then runs frames until all are answered.
  std::vector<WebAnswer> SendAll(const std::vector<WebRequest>& requests) {
    std::vector<std::optional<WebAnswer>> answers(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
      SendWebRequest(requests[i], [&answers, i](const WebAnswer& answer) { answers[i] = answer; });
    }
    RunFramesUntil([&] { return std::ranges::all_of(answers, [](const auto& answer) { return answer.has_value(); }); },
                   "answer to every request");
    std::vector<WebAnswer> given;
    for (auto& answer : answers) given.push_back(*answer);
    return given;
  }
  WebAnswer Send(const WebRequest& request) { return SendAll({request}).at(0); }
};

TEST_F(WebTest, AnAnswerLongerThanTheLimitIsRefusedWholeAndAtOnce) {
  constexpr std::size_t kLimit = 1000;
  const std::string chunk(600, 'x');
  // One states its length and then sends nothing more, so only refusing it before reading would end it in time.
  const AnsweringServer stated("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n" + chunk, true);
  // One that says nothing of its length until it ends.
  const AnsweringServer unstated("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + chunk + chunk);
  EXPECT_EQ(Send({.address = unstated.Address(), .size_limit = 2 * chunk.size()}).body, chunk + chunk);
  for (const AnsweringServer* server : {&stated, &unstated}) {
    const WebAnswer answer = Send({.address = server->Address(), .timeout = 20, .size_limit = kLimit});
    EXPECT_EQ(answer.error, "the answer is too long") << server->Address();
    EXPECT_EQ(answer.body, "");
  }
  // A failure needs only its reason, so one that goes on is refused, however much the limit allows.
  const std::string long_body(100 << 10, 'x');
  const AnsweringServer refusing(AnsweringServer::Response(400, long_body));
  const WebAnswer refused = Send({.address = refusing.Address()});
  EXPECT_EQ(refused.error, "the answer is too long");
  EXPECT_EQ(refused.status, 400);
  const AnsweringServer answering(AnsweringServer::Response(200, long_body));
  EXPECT_EQ(Send({.address = answering.Address()}).body, long_body);
}

TEST_F(WebTest, TheDigestRunsOnTheRequestsThreadAndItsWordIsFinal) {
  const AnsweringServer server(AnsweringServer::Response(200, "rows"));
  std::thread::id digested_on;
  WebRequest request{.address = server.Address()};
  request.digest = [&](WebAnswer& answer) {
    digested_on = std::this_thread::get_id();
    answer.body += " read";
  };
  EXPECT_EQ(Send(request).body, "rows read");
  EXPECT_NE(digested_on, std::this_thread::get_id());

  request.digest = [](WebAnswer& answer) { answer.error = "the answer is malformed"; };
  EXPECT_EQ(Send(request).error, "the answer is malformed");
}

/// A host that answers wrongly is asked once while it is being left alone, and every request still gets its answer;
/// another host is not held back by it.
TEST_F(WebTest, AFailingHostIsLeftAloneForAWhile) {
  const AnsweringServer good(AnsweringServer::Response(200, "fine"));
  const struct {
    const char* fault;
    std::string response;
  } kCases[] = {
      {"server error", AnsweringServer::Response(500, "")},
      {"redirection", "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {"garbage", AnsweringServer::Response(200, "\x01\x02garbage")},
  };
  for (const auto& [fault, response] : kCases) {
    const AnsweringServer bad(response);
    WebRequest request{.address = bad.Address() + "/store"};
    request.digest = [](WebAnswer& answer) {
      if (answer.body.find("garbage") != std::string::npos) answer.error = "the answer is malformed";
    };
    EXPECT_FALSE(Send(request).Succeeded()) << fault;
    const std::vector<WebAnswer> answers = SendAll({5, request});
    EXPECT_EQ(bad.Requests(), 1) << fault;
    for (const WebAnswer& answer : answers) {
      EXPECT_TRUE(answer.held_back) << fault;
      EXPECT_THAT(answer.error, testing::HasSubstr("not sent again yet")) << fault;
    }
    EXPECT_TRUE(Send({.address = good.Address()}).Succeeded()) << fault;
  }
}

/// A refusal would only come again if it were asked again at once. So requests of its kind are held back as after a
/// failure (without a kind, a request is one of its own), while other kinds to the same host still go, until the host
/// has refused two kinds in a row.
TEST_F(WebTest, ARefusalHoldsBackItsKindAndThenTheHost) {
  for (const int status : {400, 403, 404, 413}) {
    const AnsweringServer refusing(AnsweringServer::Response(status, "no"));
    const WebRequest fetch{.address = refusing.Address() + "/other?at=1"};
    EXPECT_EQ(Send(fetch).status, status);
    for (const WebAnswer& answer : SendAll({3, fetch})) {
      EXPECT_TRUE(answer.held_back) << status;
      EXPECT_EQ(answer.error, fmt::format("status {} (not sent again yet)", status));
    }
    EXPECT_EQ(refusing.Requests(), 1) << status;

    const WebRequest save{.address = refusing.Address() + "/store", .kind = "Save Scores"};
    EXPECT_EQ(Send(save).status, status);
    EXPECT_TRUE(Send(save).held_back) << status;
    EXPECT_TRUE(Send({.address = refusing.Address() + "/other?at=2"}).held_back) << status;
    EXPECT_EQ(refusing.Requests(), 2) << status;
  }
}

const WebAnswer kFailure{.error = "status 500", .status = 500};

TEST(WebBackOffTest, PausesGrowToTheCapWithJitterAndEndWithASuccess) {
  RandomSource random(7);
  WebBackOff back_off;
  double now = 0;
  double longest = 0;
  for (int failure = 0; failure < 12; ++failure) {
    back_off.Record("host:1", kFailure, now, random);
    double pause = 0;
    while (back_off.HeldBackBy("host:1", now + pause)) pause += 0.01;
    const double full = std::min(WebBackOff::kLongestPause, WebBackOff::kFirstPause * (1 << failure));
    EXPECT_GE(pause, full / 2) << failure;
    EXPECT_LE(pause, full + 0.01) << failure;
    longest = std::max(longest, pause);
    // An answer that was on its way while the host was left alone makes the pause no longer.
    back_off.Record("host:1", kFailure, now + pause / 2, random);
    EXPECT_EQ(back_off.HeldBackBy("host:1", now + pause + 0.01), nullptr) << failure;
    now += pause + 0.01;
  }
  EXPECT_GT(longest, WebBackOff::kLongestPause / 2);
  EXPECT_EQ(back_off.HeldBackBy("host:2", now), nullptr);

  back_off.Record("host:1", kFailure, now, random);
  back_off.Record("host:1", {}, now, random);
  EXPECT_EQ(back_off.HeldBackBy("host:1", now), nullptr);
  back_off.Record("host:1", kFailure, now, random);
  EXPECT_EQ(back_off.HeldBackBy("host:1", now + WebBackOff::kFirstPause + 0.01), nullptr);
}

TEST(WebBackOffTest, ARefusalPausesItsKindAsAFailureDoesAndSoDoesAHostThatRefusesAll) {
  RandomSource random(7);
  WebBackOff back_off;
  const WebAnswer refusal{.error = "full", .status = 400};
  double pause = 0;
  for (const double full : {WebBackOff::kFirstPause, 2 * WebBackOff::kFirstPause}) {
    back_off.Record("host:1", refusal, pause, random, "Save A");
    const double since = pause;
    while (back_off.HeldBackBy("host:1", pause, "Save A")) pause += 0.01;
    EXPECT_GE(pause - since, full / 2);
    EXPECT_LE(pause - since, full + 0.01);
  }
  back_off.Record("host:1", refusal, pause, random, "Save A");
  EXPECT_EQ(*back_off.HeldBackBy("host:1", pause, "Save A"), "full");
  EXPECT_EQ(back_off.HeldBackBy("host:1", pause, "Save B"), nullptr);
  EXPECT_EQ(back_off.HeldBackBy("host:2", pause, "Save A"), nullptr);
  back_off.Record("host:1", {}, pause, random, "Save B");
  EXPECT_NE(back_off.HeldBackBy("host:1", pause, "Save A"), nullptr) << "another kind's success";
  back_off.Record("host:1", {}, pause, random, "Save A");
  EXPECT_EQ(back_off.HeldBackBy("host:1", pause, "Save A"), nullptr);

  back_off.Record("host:1", {.error = "status 429", .status = 429}, pause, random, "Save A");
  EXPECT_NE(back_off.HeldBackBy("host:1", pause, "Save B"), nullptr);

  // A host that refuses one kind and then another, with no success between, refuses everything.
  const double later = pause + 2 * WebBackOff::kLongestPause;
  back_off.Record("host:2", refusal, later, random, "Save A");
  back_off.Record("host:2", {}, later, random, "Find B");
  back_off.Record("host:2", refusal, later, random, "Save A");
  EXPECT_EQ(back_off.HeldBackBy("host:2", later, "Save B"), nullptr);
  back_off.Record("host:2", refusal, later, random, "Save B");
  EXPECT_EQ(*back_off.HeldBackBy("host:2", later, "Find C"), "full");
}

// A store that is full, or that saves without giving the row's id, still answers reads, and each of them succeeds.
// Saves are held back all the same, and longer after each refusal, as after a failure of the host.
TEST(WebBackOffTest, ARefusalOfOneKindIsNotEndedByTheSuccessOfAnother) {
  const WebAnswer kRefusals[] = {{.error = "full", .status = 400},
                                 {.error = "the store is full", .status = 507},
                                 {.error = "no id", .status = 200, .refusal = true}};
  for (const WebAnswer& refusal : kRefusals) {
    RandomSource random(7);
    WebBackOff back_off;
    double now = 0;
    for (int failure = 0; failure < 8; ++failure) {
      back_off.Record("host:1", refusal, now, random, "Save A");
      back_off.Record("host:1", {}, now, random, "Find B");
      EXPECT_EQ(back_off.HeldBackBy("host:1", now, "Find B"), nullptr) << refusal.status;
      double pause = 0;
      while (back_off.HeldBackBy("host:1", now + pause, "Save A")) pause += 0.01;
      const double full = std::min(WebBackOff::kLongestPause, WebBackOff::kFirstPause * (1 << failure));
      EXPECT_GE(pause, full / 2) << refusal.status << " " << failure;
      EXPECT_LE(pause, full + 0.01) << refusal.status << " " << failure;
      now += pause + 0.01;
    }
    back_off.Record("host:1", {}, now, random, "Save A");
    EXPECT_EQ(back_off.HeldBackBy("host:1", now, "Save A"), nullptr) << refusal.status;
  }
}

TEST(WebBackOffTest, AHostThatSaysHowLongItNeedsIsGivenThatButNoMoreThanTheLongestPause) {
  RandomSource random(7);
  for (const auto& [asked, held] : {std::pair{3.0, 3.0}, {1e6, WebBackOff::kLongestPause}}) {
    WebBackOff back_off;
    back_off.Record("host:1", {.error = "status 503", .status = 503, .retry_after = asked}, 0, random);
    EXPECT_NE(back_off.HeldBackBy("host:1", held - 0.01), nullptr) << asked;
    EXPECT_EQ(back_off.HeldBackBy("host:1", held + 0.01), nullptr) << asked;
  }
}

TEST(WebBackOffTest, ItHoldsSomethingBackJustWhileAHostOrAKindIsLeftAlone) {
  RandomSource random(7);
  WebBackOff back_off;
  EXPECT_FALSE(back_off.HoldsAnyBack(0));
  const std::pair<WebAnswer, std::string> failures[] = {{kFailure, ""}, {{.error = "full", .status = 400}, "Save A"}};
  for (const auto& [answer, kind] : failures) {
    back_off.Record("host:1", answer, 0, random, kind);
    double end = 0;
    while (back_off.HeldBackBy("host:1", end, kind)) end += 0.01;
    EXPECT_TRUE(back_off.HoldsAnyBack(end - 0.01)) << kind;
    EXPECT_FALSE(back_off.HoldsAnyBack(end)) << kind;
    back_off.Record("host:1", {}, 0, random, kind);
    EXPECT_FALSE(back_off.HoldsAnyBack(0)) << kind;
  }
}

TEST(WebBackOffTest, TheSameSeedGivesTheSamePauses) {
  const auto pauses = [](std::uint64_t seed) {
    RandomSource random(seed);
    WebBackOff back_off;
    std::vector<int> hundredths;
    double now = 0;
    for (int failure = 0; failure < 6; ++failure) {
      back_off.Record("host:1", kFailure, now, random);
      int pause = 0;
      while (back_off.HeldBackBy("host:1", now + pause / 100.0)) ++pause;
      hundredths.push_back(pause);
      now += pause / 100.0;
    }
    return hundredths;
  };
  EXPECT_EQ(pauses(3), pauses(3));
  EXPECT_NE(pauses(3), pauses(4));
}

// The pauses after failures are drawn from a source that each case starts afresh, so a case's back-off is the same
// whatever ran before it. Run twice, the second finds what the first left behind.
class JitterTest : public testing::TestWithParam<int> {};

TEST_P(JitterTest, EachCaseDrawsFromTheStart) {
  RandomSource fresh;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WebJitter().Value(), fresh.Value()) << i;
}

INSTANTIATE_TEST_SUITE_P(Twice, JitterTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora
