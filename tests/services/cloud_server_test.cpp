#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/platform/stores.h"
#include "services/cloud_process.h"
#include "services/host_paths.h"
#include "services/services.h"
#include "services/wire_format.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using testing::HasSubstr;

class CloudServerTest : public WorldTest {
 protected:
  CloudServerTest() { WriteContent("settings/services.json", kServiceSettings); }

  template <class Answer>
  Answer Await(const std::function<void(std::function<void(Answer)>)>& send) {
    std::optional<Answer> answer;
    send([&](Answer given) { answer = std::move(given); });
    // Far longer than the server on this machine takes to answer.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; !answer; usleep(500)) {
      if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("no answer in 30 s");
      RunFrames();
    }
    return *answer;
  }
  StoreAnswer Ask(const StoreRequest& request) {
    return Await<StoreAnswer>([&](auto done) { ASSERT_TRUE(Services::Store().Send(request, done)); });
  }
  WebAnswer Fetch(const WebRequest& request) {
    return Await<WebAnswer>([&](auto done) { SendWebRequest(request, done); });
  }

  const StoreRequest m_save = StoreRequest::Save(kPlayerInfoClass, {{"player_name", "Ann"}});
  const StoreRequest m_count = StoreRequest::Count(Query(kPlayerInfoClass));
};

TEST_F(CloudServerTest, OnlyATrustedCertificateForTheRightHostWillDo) {
  // A host that failed is left alone for a while, so each refusal is of a host of its own.
  const CloudProcess server;
  const CloudProcess another;
  const CloudProcess impostor("DNS:elsewhere.test");
  Services::Start({server.Address(), server.Certificate()});
  EXPECT_TRUE(Ask(m_save).Succeeded());
  EXPECT_EQ(Ask(m_count).value, DBValue(1));
  for (const ServiceOptions& options :
       {ServiceOptions{another.Address()}, ServiceOptions{server.Address(), impostor.Certificate()},
        ServiceOptions{impostor.Address(), impostor.Certificate()}}) {
    Services::Start(options);
    EXPECT_THAT(Ask(m_save).error, HasSubstr("certificate"));
  }
  EXPECT_THROW(Services::Start({"http://127.0.0.1:1"}), std::runtime_error);
}

TEST_F(CloudServerTest, ABadRequestGetsAnErrorAndChangesNothing) {
  const CloudProcess server;
  const auto post = [&](std::string body, std::string id = "vantora") {
    return Fetch({server.Address() + kStorePath, body, {kApplicationHeader + (": " + id)}, server.Certificate()});
  };
  EXPECT_EQ(post(WriteRequest(m_save), "another").status, 403);
  EXPECT_EQ(post(WriteRequest(m_save).substr(0, 40)).status, 400);
  EXPECT_EQ(post(R"({"operation": "kSave", "query": 3})").status, 400);
  EXPECT_EQ(post(std::string(400000, '[') + std::string(400000, ']')).status, 400);
  EXPECT_EQ(post(WriteRequest(StoreRequest::Save(kLiveEventsClass, {}))).status, 400);
  EXPECT_FALSE(post(WriteRequest(m_save) + std::string(2 << 20, ' ')).Succeeded());
  EXPECT_EQ(ReadAnswer(post(WriteRequest(m_count)).body).value, DBValue(0));
}

TEST_F(CloudServerTest, ItAnswersProbesAndLogsHits) {
  const CloudProcess server;
  WebRequest request{.authority_file = server.Certificate(), .size_limit = 39};
  for (const char* path : {kProbePaths[0], kProbePaths[1], "/collect?payload_data&ec=a%0Ab"}) {
    request.address = server.Address() + path;
    EXPECT_THAT(Fetch(request).body, testing::StartsWith("GIF")) << path;
  }
  EXPECT_THAT(server.Output(), testing::EndsWith("/collect?payload_data&ec=a%0Ab\n"));
  request.size_limit = 10;
  EXPECT_EQ(Fetch(request).error, "the answer is too long");
}

TEST_F(CloudServerTest, ADamagedLocalStoreIsSetAside) {
  const TemporaryFolder data;
  const std::string file = data.Write("cloud.db", std::string(5000, 'x'));
  Stores::Open(data.Path());
  Services::Start({});
  EXPECT_TRUE(Ask(m_save).Succeeded());
  EXPECT_EQ(Resources::ReadFile(file + ".damaged-1"), std::string(5000, 'x'));
  Services::Stop();
  Stores::Close();
}

}  // namespace

}  // namespace vantora
