#include "engine/render/shader.h"

#include <algorithm>
#include <span>

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/render/gpu_program.h"
#include "engine/render/texture.h"

namespace vantora {
namespace {

/// Takes the `#pragma` and `#include` lines out of a shader's text and acts on them.
class ShaderReader {
 public:
  explicit ShaderReader(Shader& shader) : m_shader(shader) {}

  void Read(std::string_view text, const std::string& file) {
    int number = 0;
    for (const std::string_view line : Split(text, '\n')) {
      ++number;
      Words words = Split(Trim(line), ' ');
      // Runs of spaces leave empty words, which would upset the counts below.
      std::erase(words, "");
      try {
        if (words.size() == 2 && words[0] == "#include") {
          Include(ReplaceAll(words[1], "\"", ""));
          // So that the compiler's complaints count lines as the file does.
          m_shader.source += fmt::format("#line {}\n", number + 1);
        } else if (words.size() >= 3 && words[0] == "#pragma") {
          Apply(words[1], std::span(words).subspan(2));
          m_shader.source += '\n';
        } else {
          m_shader.source.append(line) += '\n';
        }
      } catch (const std::invalid_argument& fault) {
        throw ContentError(fmt::format("{}:{}: {}", file, number, fault.what()));
      }
    }
  }

 private:
  using Words = std::vector<std::string_view>;

  template <class T>
  static T Require(std::optional<T> value, std::string_view word) {
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" makes no sense here", word));
    return *value;
  }
  template <class E>
  static void Choose(E& setting, std::string_view word) {
    setting = Require(ParseEnum<E>(word), word);
  }

  void Include(const std::string& name) {
    if (std::ranges::count(m_included, name)) return;
    // Noted before the file is read, so files that include each other end the recursion.
    m_included.push_back(name);
    const std::string file = Resources::Locate(Shader::kFolder, name, {""});
    if (file.empty()) throw std::invalid_argument("there is no " + name);
    m_shader.source += "#line 1\n";
    Read(Resources::ReadFile(file), file);
  }

  // `Read` passes at least one word, so `words[0]` exists in every branch.
  void Apply(std::string_view pragma, std::span<const std::string_view> words) {
    if (pragma == "queue") return Choose(m_shader.queue, words[0]);
    if (pragma == "blend") return Choose(m_shader.blend, words[0]);
    if (pragma == "cull") return Choose(m_shader.cull, words[0]);
    if (pragma == "depth") {
      m_shader.depth_bias = words.back() == "Biased";
      return Choose(m_shader.depth, words[0]);
    }
    if (pragma == "passes") {
      m_shader.pass_count = Require(ParseNumber<int>(words[0]), words[0]);
    } else if (pragma == "keywords") {
      for (const std::string_view word : words) AddKeyword(word);
    } else if (pragma == "tag") {
      for (const std::string_view value : words.subspan(1)) m_shader.tags.emplace_back(words[0], value);
    } else if (pragma == "default" && words.size() <= 5) {
      Vec4 value;
      // Word 0 is the name, so words 1 to 4 fill x to w. A fifth number makes six words, which the
      // condition above sends to the error.
      for (std::size_t i = 1; i < words.size(); ++i) value[i - 1] = Require(ParseNumber<float>(words[i]), words[i]);
      m_shader.defaults.SetVector(ShaderName(words[0]), value);
    } else {
      throw std::invalid_argument(fmt::format("unknown or malformed pragma \"{}\"", pragma));
    }
  }

  void AddKeyword(std::string_view name) {
    const Keywords::Set bit = Keywords::Bit(ShaderName(name));
    // The mask tells whether the keyword is listed already, so naming it twice gives one entry.
    if (!(m_shader.keyword_mask & bit)) m_shader.keywords.push_back({std::string(name), bit});
    m_shader.keyword_mask |= bit;
  }

  Shader& m_shader;
  std::vector<std::string> m_included;
};

}  // namespace

std::unique_ptr<Shader> Shader::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".shader"});
  return file.empty() ? nullptr : Parse(Resources::ReadFile(file), file);
}

std::unique_ptr<Shader> Shader::Parse(std::string_view text, const std::string& file) {
  auto shader = std::make_unique<Shader>();
  ShaderReader(*shader).Read(text, file);
  return shader;
}

std::string_view Shader::Tag(std::string_view name) const {
  for (const auto& [tag, value] : tags) {
    if (tag == name) return value;
  }
  return {};
}

bool Shader::Replaces(const Shader& other, std::string_view tag) const {
  // Without the tag `other` gives an empty value, which no tag read from a file has, so it is not
  // replaced.
  const std::string_view value = other.Tag(tag);
  return tag.empty() ||
         std::ranges::any_of(tags, [&](const auto& own) { return own.first == tag && own.second == value; });
}

std::string Shader::Verify() {
  for (int pass = 0; pass < pass_count; ++pass) {
    for (const Keywords::Set set : {Keywords::Set{0}, keyword_mask}) {
      // Each program lives for one turn of the loop, and the first complaint ends the check.
      if (const GpuProgram program(*this, pass, set); !program.Fault().empty()) return program.Fault();
    }
  }
  return {};
}

}  // namespace vantora
