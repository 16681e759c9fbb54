/*
 * Fills an `AppOptions` from the command line. Plain texts are bound straight to their fields,
 * while the size and the device go through callbacks that the parse runs, which turn the text into
 * numbers or an enum or throw a `ValidationError` naming the option.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "engine/base/text.h"

namespace vantora {
namespace {

// 0 stands for every refusal, be it no number or one out of range: 240 and 8192 pass, 239 and 8193
// give 0.
int ParseSide(std::string_view text) {
  const int side = ParseNumber<int>(text).value_or(0);
  return side >= 240 && side <= 8192 ? side : 0;
}

}  // namespace

void AppOptions::AddTo(CLI::App& command) {
  const auto set_size = [this](const std::string& text) {
    // "1280x720" splits into two sides; "1280" or "1x2x3" does not, so both sides become 0 and the
    // text is refused.
    const std::vector<std::string_view> sides = Split(text, 'x');
    width = sides.size() == 2 ? ParseSide(sides[0]) : 0;
    height = sides.size() == 2 ? ParseSide(sides[1]) : 0;
    if (width == 0 || height == 0)
      throw CLI::ValidationError("--size", "write it like 1280x720, each side from 240 to 8192");
  };
  const auto set_device = [this](const std::string& name) {
    const std::optional<DeviceProfile> profile = ParseEnum<DeviceProfile>(name);
    if (!profile) throw CLI::ValidationError("--device", "it is one of tv, phone and tablet");
    device = *profile;
  };

  command.add_option("--data", data_folder, "Where progress and settings are kept")->type_name("DIR");
  command.add_option("--content", content_folder, "Baked content to use instead of the program's own")
      ->type_name("DIR");
  command.add_option_function<std::string>("--size", set_size, "The size of the picture")->type_name("WxH");
  command.add_option_function<std::string>("--device", set_device, "What to behave as; phone and tablet have touch")
      ->type_name("tv|phone|tablet");
  // CLI11 takes an empty answer from a check as acceptance and any other text as the error to
  // show.
  command.add_option("--cloud", services.cloud, "Where cloud saves and leaderboards are")
      ->type_name("local|off|https://HOST:PORT")
      ->check([](const std::string& cloud) { return ServiceOptions::CloudProblem(cloud); });
  command.add_option("--cloud-ca", services.cloud_ca, "A certificate to trust for that host")->type_name("FILE");
  command.add_option("--account", services.account, "The games service's user; by default one for each data folder")
      ->type_name("NAME");
}

}  // namespace vantora
