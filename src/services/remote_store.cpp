#include "services/remote_store.h"

#include <memory>

#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "services/host_paths.h"
#include "services/services.h"
#include "services/wire_format.h"

namespace vantora {
namespace {

constexpr char kMalformed[] = "the answer is malformed";
constexpr char kNoRowId[] = "the store saved the row but gave no id for it";

std::string KindOf(StoreOperation operation, const std::string& class_name) {
  return fmt::format("{} {}", NameOf(operation).substr(1), class_name);
}

/// On the request's thread. A failed answer is read too, for the reason that the host may give in it.
StoreAnswer Interpret(const WebAnswer& reply) {
  try {
    StoreAnswer answer = ReadAnswer(reply.body, RemoteStore::kMostRows);
    return reply.Succeeded() || !answer.Succeeded() ? answer : StoreAnswer::Failure(reply.error);
  } catch (const std::exception&) {
    return StoreAnswer::Failure(reply.Succeeded() ? kMalformed : reply.error);
  }
}

std::string s_last_error;  ///< What `Report` logged last.

}  // namespace

VANTORA_CLASS_STATE(RemoteStore, ClassState::StartingValues(s_last_error));

RemoteStore::RemoteStore(std::string host, std::string authority_file)
    : m_host(std::move(host)), m_authority_file(std::move(authority_file)) {}

WebRequest RemoteStore::ToHost(const std::string& path) const {
  return {.address = m_host + path,
          .headers = {fmt::format("{}: {}", kApplicationHeader, Services::Settings().application_id)},
          .authority_file = m_authority_file};
}

bool RemoteStore::Send(StoreRequest request, Done done) {
  WebRequest post = ToHost(kStorePath);
  post.body = WriteRequest(request);
  post.headers.push_back("Content-Type: application/json");
  post.size_limit = kLongestAnswer;
  // A refusal holds back what the game would only send again at once: the same operation on the same class.
  post.kind = KindOf(request.operation, request.query.class_name);
  if (request.to_save) post.held_back_with = KindOf(StoreOperation::kSave, request.query.class_name);
  const bool saves = request.operation == StoreOperation::kSave;
  // Filled on the request's thread before its answer is handed over, and read only after.
  const auto answer = std::make_shared<StoreAnswer>();
  post.digest = [answer, saves](WebAnswer& reply) {
    *answer = Interpret(reply);
    // A save without the id of its row leaves the game nothing to keep, and it would save again at once. The store
    // still answers reads, as a full one does.
    if (reply.Succeeded() && answer->Succeeded() && saves && answer->value.ToString().empty()) {
      *answer = StoreAnswer::Failure(kNoRowId);
      reply.refusal = true;
    }
    // Garbage or a flood of rows from the host is its failure as much as an error status is; the store's own reason
    // for a refusal is what the back-off keeps, for each request that it holds back to give.
    if (!answer->Succeeded() && !reply.held_back) reply.error = answer->error;
    reply.body = {};
  };
  SendWebRequest(std::move(post), [done = std::move(done), answer](const WebAnswer& reply) {
    if (reply.held_back) {
      ++Services::s_store.held_back;
    } else {
      Report(answer->error);
    }
    Services::s_store.Deliver([done, answer] { done(std::move(*answer)); });
  });
  return true;
}

void RemoteStore::Report(const std::string& error) {
  if (!error.empty() && std::exchange(s_last_error, error) != error) LogWarning("Online request failed: {}", error);
}

}  // namespace vantora
