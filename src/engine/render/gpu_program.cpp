/*
 * Compiles shaders into GL programs, one for each pass and set of keywords, and feeds them their
 * values. `Of` looks the program up in a map kept on the shader and builds it on a miss; building
 * compiles both stages, links them and lists the uniforms. `Use` then walks that list for a draw,
 * finds the strongest value for each uniform, and skips vectors and matrices that the program
 * already holds. Two frame hooks give memory back: one drops idle programs when a scene ends, the
 * other releases the compiler after a frame that used it.
 */
#include "engine/render/gpu_program.h"

#include <map>

#include <GLES3/gl3.h>

#include "engine/base/log.h"
#include "engine/world/clock.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

// VARYING lets one source declare its varyings once, as outputs here and inputs in the fragment
// stage. `a_model` takes locations 4 to 6, one for each row of an `Instance`. Those rows arrive as
// the matrix's columns, so a position is multiplied from the left: vec4(a_position, 1.0) *
// a_model.
constexpr std::string_view kVertexPrelude = R"(#define VERTEX
#define VARYING out
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat3x4 a_model;
)";

constexpr std::string_view kFragmentPrelude = R"(#define FRAGMENT
#define VARYING in
out vec4 o_color;
)";

struct Variants;
std::vector<Variants*> s_all_variants;

// The list holds its address from construction to destruction, which is why it cannot be copied.
struct Variants : GpuResource {
  Variants() { s_all_variants.push_back(this); }
  ~Variants() override { std::erase(s_all_variants, this); }
  Variants(const Variants&) = delete;
  Variants& operator=(const Variants&) = delete;

  // A map keeps its entries in place, so the pointer that `GpuProgram::Of` returns survives the
  // adding of others.
  std::map<std::pair<int, Keywords::Set>, GpuProgram> programs;
};

// A program drawn this recently is still in use, on the loading screen at least.
constexpr int kFramesStillInUse = 2;

// Each program takes about a megabyte of the rasteriser's, and most of a level's are drawn in no other scene: the menu
// after a flight held all of them. One that is drawn again is linked again, as in the first frame of every scene.
const bool kDropsBetweenScenes = Frame::Hook(Phase::kSceneEnded, [] {
  for (Variants* variants : s_all_variants) {
    // A program last used in frame 100 stays if the scene ends in frame 102, and goes if it ends
    // in 103.
    std::erase_if(variants->programs, [](const auto& entry) {
      // One that does not compile stays, so that its fault is logged once.
      return entry.second.Fault().empty() && Clock::FrameCount() - entry.second.UsedInFrame() > kFramesStillInUse;
    });
  }
});

bool s_compiled_in_this_frame = false;

// The compiler's own tables, some six and a half megabytes, are made for the first program that it compiles and kept
// for the next, but after the first frame of a scene a new program is rare. Made again, they cost a few milliseconds of
// the next frame that compiles.
const bool kReleasesTheCompiler = Frame::Hook(Phase::kCommit, [] {
  if (std::exchange(s_compiled_in_this_frame, false) && Gpu::Exists()) glReleaseShaderCompiler();
});

std::string SourceOf(const Shader& shader, std::string_view prelude, int pass, Keywords::Set keywords) {
  // GLSL wants #version before anything else, so the defines follow it.
  std::string source = fmt::format(
      "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n#define PASS {}\n{}", pass, prelude);
  for (const Shader::Keyword& keyword : shader.keywords) {
    if (keywords & keyword.bit) source += fmt::format("#define {}\n", keyword.name);
  }
  // Numbering starts again here, so the lines in a compile log are those of the shader's own text
  // and not of the prelude.
  return source + "#line 1\n" + shader.source;
}

template <class Reader>
std::string LogOf(GLuint object, Reader read) {
  // Starts empty in case GL writes nothing; a log longer than the buffer is cut off.
  char text[2048] = "";
  read(object, sizeof(text), nullptr, text);
  return text;
}

template <class T>
const T* First(const ValueLayers& layers, const T* (ShaderValues::*find)(std::uint64_t) const, std::uint64_t id) {
  for (const ShaderValues* layer : layers) {
    if (const T* value = layer ? (layer->*find)(id) : nullptr) return value;
  }
  return nullptr;
}

Texture* FirstTexture(const ValueLayers& layers, std::uint64_t id) {
  for (const ShaderValues* layer : layers) {
    const ShaderValues::TextureSlot* slot = layer ? layer->FindTexture(id) : nullptr;
    // A slot without a texture lets a weaker layer supply one. A slot that holds the current
    // target ends the search with null instead, which binds white.
    if (slot && slot->texture) return Gpu::CanSample(slot->texture) ? slot->texture.Get() : nullptr;
  }
  return nullptr;
}

}  // namespace

GpuProgram* GpuProgram::Of(Shader& shader, int pass, Keywords::Set keywords) {
  if (!shader.m_gpu) shader.m_gpu = std::make_unique<Variants>();
  // Keywords the shader does not know are dropped, so sets that differ only in those share a
  // program: with a mask of 011, both 101 and 001 become 001.
  keywords &= shader.keyword_mask;
  auto& programs = static_cast<Variants&>(*shader.m_gpu).programs;
  // The program is built, and so compiled, only when the key is new. A faulty one stays in the
  // map, so later draws get null without compiling or logging again.
  const auto [entry, is_new] = programs.try_emplace({pass, keywords}, shader, pass, keywords);
  GpuProgram& program = entry->second;
  if (program.m_fault.empty()) return &program;
  if (is_new) LogError("The shader \"{}\" does not compile: {}", shader.Path(), program.m_fault);
  return nullptr;
}

int GpuProgram::CountOf(const Shader& shader) {
  return shader.m_gpu ? static_cast<int>(static_cast<const Variants&>(*shader.m_gpu).programs.size()) : 0;
}

GpuProgram::GpuProgram(const Shader& shader, int pass, Keywords::Set keywords) : m_program(glCreateProgram()) {
  s_compiled_in_this_frame = true;
  Attach(GL_VERTEX_SHADER, SourceOf(shader, kVertexPrelude, pass, keywords));
  Attach(GL_FRAGMENT_SHADER, SourceOf(shader, kFragmentPrelude, pass, keywords));
  // Both stages are compiled before this check, so the fault can name errors in both.
  if (!m_fault.empty()) return;
  glLinkProgram(m_program);
  // A linked program no longer needs its stages, whose compiled forms the rasteriser would otherwise keep as long.
  GLuint stages[2] = {};
  GLsizei stage_count = 0;
  glGetAttachedShaders(m_program, 2, &stage_count, stages);
  for (int i = 0; i < stage_count; ++i) glDetachShader(m_program, stages[i]);
  GLint linked = 0;
  glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
  if (linked) {
    ListUniforms();
  } else {
    m_fault = "linking: " + LogOf(m_program, glGetProgramInfoLog);
  }
}

GpuProgram::~GpuProgram() {
  // Without a context its programs are already gone.
  if (Gpu::Exists()) glDeleteProgram(m_program);
}

void GpuProgram::Attach(unsigned stage, const std::string& source) {
  const GLuint object = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(object, 1, &text, nullptr);
  glCompileShader(object);
  GLint compiled = 0;
  glGetShaderiv(object, GL_COMPILE_STATUS, &compiled);
  if (!compiled) m_fault += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + LogOf(object, glGetShaderInfoLog);
  glAttachShader(m_program, object);
  // Just marks it for deletion while it is attached; detaching it after linking frees it.
  glDeleteShader(object);
}

void GpuProgram::ListUniforms() {
  using enum Uniform::Kind;
  // glUniform1i below acts on the current program.
  glUseProgram(m_program);
  GLint count = 0;
  glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
  int units = 0;
  for (int i = 0; i < count; ++i) {
    char text[128];
    GLint length = 0;
    GLenum type = 0;
    glGetActiveUniform(m_program, i, sizeof(text), nullptr, &length, &type, text);
    std::string_view name = text;
    Uniform uniform{kVector, 0, glGetUniformLocation(m_program, text)};
    if (type == GL_SAMPLER_2D) {
      uniform.kind = kTexture;
      // Each sampler gets a unit of its own for good, counted from 0, so `Use` need only bind
      // textures to those units.
      uniform.size = units++;
      glUniform1i(uniform.location, uniform.size);
    } else if (type == GL_FLOAT_MAT4) {
      uniform.kind = kMatrix;
    } else if (name.ends_with("_Tiling") || name.ends_with("_Texel")) {
      uniform.kind = name.ends_with("_Texel") ? kTexel : kTiling;
      // The texture's own name remains, so "Main_Texel" gets the id of "Main" and finds the same
      // slot as the sampler.
      name = name.substr(0, name.rfind('_'));
    } else {
      uniform.size = type == GL_FLOAT ? 1 : type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : 4;
    }
    uniform.id = ShaderName(name).Id();
    m_uniforms.push_back(uniform);
  }
}

void GpuProgram::Send(Uniform& uniform, Vec4 value) {
  // Linking sets uniforms to zero and `sent` starts as zero, so a first value of zero rightly
  // needs no call. The program must be current, as GL sends to that one.
  if (std::exchange(uniform.sent[0], value) == value) return;
  switch (uniform.size) {
    case 1: return glUniform1fv(uniform.location, 1, &value.x);
    case 2: return glUniform2fv(uniform.location, 1, &value.x);
    case 3: return glUniform3fv(uniform.location, 1, &value.x);
    default: return glUniform4fv(uniform.location, 1, &value.x);
  }
}

void GpuProgram::Use(const ValueLayers& values) {
  m_used_in_frame = Clock::FrameCount();
  glUseProgram(m_program);
  for (Uniform& uniform : m_uniforms) {
    switch (uniform.kind) {
      case Uniform::Kind::kVector: {
        const Vec4* value = First(values, &ShaderValues::FindVector, uniform.id);
        // A value that no layer holds is sent as a default, because the uniform would otherwise
        // keep what the last draw gave it.
        Send(uniform, value ? *value : Vec4());
        break;
      }
      case Uniform::Kind::kMatrix: {
        const Mat4* found = First(values, &ShaderValues::FindMatrix, uniform.id);
        const Mat4 value = found ? *found : Mat4();
        if (std::exchange(uniform.sent, value) != value) glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &value[0].x);
        break;
      }
      // Bound at every use, since texture units are shared by all programs, while uniforms belong
      // to one.
      case Uniform::Kind::kTexture: Gpu::BindTexture(uniform.size, FirstTexture(values, uniform.id)); break;
      case Uniform::Kind::kTiling: {
        // The strongest slot counts here even if its texture is null, so the tiling can come from
        // another layer than the texture.
        const ShaderValues::TextureSlot* slot = First(values, &ShaderValues::FindTexture, uniform.id);
        Send(uniform, slot ? slot->tiling : Vec4(1, 1, 0, 0));
        break;
      }
      case Uniform::Kind::kTexel: {
        const Texture* texture = FirstTexture(values, uniform.id);
        const Vec2 size = texture ? Vec2(texture->Width(), texture->Height()) : Vec2();
        // A texture of 256 by 128 gives (1/256, 1/128, 256, 128).
        Send(uniform, texture ? Vec4(1.f / size, size) : Vec4());
        break;
      }
    }
  }
}

}  // namespace vantora
