#include <malloc.h>

#include <cmath>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "cloud_server.h"
#include "engine/world/asset.h"
#include "services/service_settings.h"

namespace vantora {
namespace {

struct Options {
  std::string database;
  std::string certificate;
  std::string key;
  std::string address = "127.0.0.1";
  int port = 8443;
  std::string content;  ///< Empty takes the baked content beside the program's folder.
  long request_seconds = ServerLimits{}.request_time.count();
  double greeting_seconds = std::chrono::duration<double>(ServerLimits{}.greeting_time).count();
  int connections = ServerLimits{}.connections;
  int threads = ServerLimits{}.threads;
  double least_kilobytes = static_cast<double>(ServerLimits{}.least_rate) / 1024;
  double stored_megabytes = static_cast<double>(ServerLimits{}.stored_bytes >> 20);
  double daily_megabytes = static_cast<double>(ServerLimits{}.daily_bytes >> 20);
};

std::int64_t Bytes(double megabytes) { return static_cast<std::int64_t>(megabytes * (1 << 20)); }

void Serve(Options options) {
  if (options.content.empty()) options.content = Resources::BesideProgram();
  Resources::SetRoot(options.content);
  const std::string application_id = ServiceSettings::Load().application_id;
  if (application_id.empty())
    throw std::runtime_error(options.content + "/settings/services.json names no application_id");

  std::optional<CloudHost> host;
  try {
    host.emplace(options.database, options.content + "/cloud", Clock::UtcNow());
    host->Rows().CheckIntegrity();
  } catch (const SqlError& error) {
    // Left as it is: whoever runs the server decides what becomes of it.
    const char* form = error.MeansDamage() ? "{} is damaged: {}" : "{} cannot be used: {}";
    throw std::runtime_error(fmt::format(fmt::runtime(form), options.database, error.what()));
  }
  const ServerLimits limits{.connections = options.connections,
                            .greeting_time = std::chrono::milliseconds(std::lround(options.greeting_seconds * 1000)),
                            .request_time = std::chrono::seconds(options.request_seconds),
                            .least_rate = std::max<std::int64_t>(1, std::llround(options.least_kilobytes * 1024)),
                            .threads = options.threads,
                            .stored_bytes = Bytes(options.stored_megabytes),
                            .daily_bytes = Bytes(options.daily_megabytes)};
  CloudServer server(*host, application_id, options.certificate, options.key, limits);
  fmt::print("Listening on https://{}:{}\n", options.address, server.Bind(options.address, options.port));
  std::fflush(stdout);
  if (server.Connections() < options.connections) {
    fmt::print(stderr, "vantora-cloud: holds only {} connections at once, as many as its limit on open files allows\n",
               server.Connections());
  }
  server.Run();
}

}  // namespace
}  // namespace vantora

int main(int argc, char** argv) {
  // Each of the server's threads would otherwise keep a heap of its own, and what one freed of a long answer (its
  // rows, their hex, the text) stayed in it while the next long answer was built in another, and the heap's own rule
  // keeps ever longer pieces in them once one has been freed: a crowd that asks for the longest answer again and
  // again left the server holding a few times what the answers themselves take. Long pieces go back to the system as
  // they are freed, and the threads share two heaps.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  mallopt(M_ARENA_MAX, 2);
  vantora::Options options;
  CLI::App app(
      "Serves the game's object store over HTTPS, and prints the analytics that it is sent. Players do not log "
      "in, so it is for a trusted network only. See docs/online.md.");
  app.add_option("--db", options.database, "The database, which is created if need be")->required();
  app.add_option("--cert", options.certificate, "The server's certificate")->required()->check(CLI::ExistingFile);
  app.add_option("--key", options.key, "The certificate's key")->required()->check(CLI::ExistingFile);
  app.add_option("--listen", options.address, "The address to listen on; 0.0.0.0 for all")->capture_default_str();
  app.add_option("--port", options.port, "0 picks a free one")->capture_default_str()->check(CLI::Range(0, 65535));
  app.add_option(
      "--content", options.content,
      "The folder that holds cloud/ and settings/; by default the baked content beside the program's folder");
  app.add_option("--request-seconds", options.request_seconds,
                 "How long one request and its answer may take, from the connection's opening or its previous answer")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--least-kilobytes", options.least_kilobytes,
                 "The least rate in kB a second that a request's body, and its answer, must keep up, past 2 s for its "
                 "head or for the start of its answer")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--threads", options.threads, "Threads that take connections and their handshakes")
      ->capture_default_str()
      ->check(CLI::Range(1, 64));
  app.add_option("--handshake-seconds", options.greeting_seconds,
                 "How long a new connection may take for its TLS handshake and its first request line")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--connections", options.connections,
                 "How many connections it holds at once; those still in their handshake take at most 3 in 4 of them")
      ->capture_default_str()
      ->check(CLI::Range(8, 1 << 20));
  app.add_option("--store-megabytes", options.stored_megabytes,
                 "What the database's rows may take in all; past it saves are refused")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--daily-megabytes", options.daily_megabytes,
                 "What the requests that write may send from one address in a day (UTC)")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);
  try {
    vantora::Serve(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "vantora-cloud: {}\n", error.what());
    return 1;
  }
}
