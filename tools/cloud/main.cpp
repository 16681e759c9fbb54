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
};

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
  CloudServer server(*host, application_id, options.certificate, options.key,
                     {.request_time = std::chrono::seconds(options.request_seconds)});
  fmt::print("Listening on https://{}:{}\n", options.address, server.Bind(options.address, options.port));
  std::fflush(stdout);
  server.Run();
}

}  // namespace
}  // namespace vantora

int main(int argc, char** argv) {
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
  CLI11_PARSE(app, argc, argv);
  try {
    vantora::Serve(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "vantora-cloud: {}\n", error.what());
    return 1;
  }
}
